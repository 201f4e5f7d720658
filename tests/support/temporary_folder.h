// A folder of a test's own: new, empty and open to this user alone while one
// lives, and gone with all it holds at its end, even where the test left a
// part of it read-only.
#pragma once

#include <filesystem>
#include <string>

class TemporaryFolder {
 public:
  // The folder's name starts with `prefix`, bytes as given (a test may want
  // a name that is not UTF-8). Throws std::runtime_error when no folder can
  // be made.
  explicit TemporaryFolder(const std::string& prefix = "quendrix-test-");
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Absolute, in the system's temporary folder.
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
