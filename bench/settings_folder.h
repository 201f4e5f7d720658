// A settings folder of the benchmarks' own: a new folder under $TMPDIR (else
// /tmp) becomes XDG_CONFIG_HOME for the process, so no benchmark ever writes a
// person's own settings, and it is removed at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

class BenchSettingsFolder {
 public:
  BenchSettingsFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "quendrix-bench-XXXXXX").string();
    if (mkdtemp(folder.data())) {
      path_ = folder;
      setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
  }
  ~BenchSettingsFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchSettingsFolder(const BenchSettingsFolder&) = delete;
  BenchSettingsFolder& operator=(const BenchSettingsFolder&) = delete;

  bool Made() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
};
