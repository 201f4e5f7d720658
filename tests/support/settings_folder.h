// A settings folder of a test's own. While one lives, XDG_CONFIG_HOME names a
// new folder that only this user may enter, so nothing the test runs reads or
// writes a person's own settings, whatever the environment held. At its end
// XDG_CONFIG_HOME and HOME are back as they were, whatever the test set or
// unset meanwhile, and the folder is gone. Lifetimes nest: the last one made
// ends first.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temporary_folder.h"

class PrivateSettingsFolder {
 public:
  // Throws std::runtime_error when no folder can be made.
  PrivateSettingsFolder();
  ~PrivateSettingsFolder();
  PrivateSettingsFolder(const PrivateSettingsFolder&) = delete;
  PrivateSettingsFolder& operator=(const PrivateSettingsFolder&) = delete;

  // Absolute: the program ignores a relative XDG_CONFIG_HOME.
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  std::optional<std::string> saved_xdg_;
  std::optional<std::string> saved_home_;
  TemporaryFolder folder_;
};
