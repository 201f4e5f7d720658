/*
 * Saves XDG_CONFIG_HOME and HOME, points XDG_CONFIG_HOME at the member folder, and at the end puts
 * both back as they were saved.
 */
#include "tests/support/settings_folder.h"

#include <stdlib.h>

namespace {

// An unset variable gives an empty optional, so unset and set-to-empty ("") stay apart and each is
// restored as it was.
std::optional<std::string> Variable(const char* name) {
  const char* value = ::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

}  // namespace

PrivateSettingsFolder::PrivateSettingsFolder()
    : saved_xdg_(Variable("XDG_CONFIG_HOME")), saved_home_(Variable("HOME")) {
  ::setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
}

PrivateSettingsFolder::~PrivateSettingsFolder() {
  Restore("XDG_CONFIG_HOME", saved_xdg_);
  Restore("HOME", saved_home_);
  // The folder goes after, with the member that holds it.
}
