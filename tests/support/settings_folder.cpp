#include "tests/support/settings_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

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

// A test that failed half-way may leave a folder read-only, and then its
// contents cannot be removed (except by root).
void MakeRemovable(const fs::path& folder) {
  std::error_code ec;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code unknown;
    if (fs::is_directory(it->symlink_status(unknown))) MakeRemovable(it->path());
  }
}

}  // namespace

PrivateSettingsFolder::PrivateSettingsFolder()
    : saved_xdg_(Variable("XDG_CONFIG_HOME")), saved_home_(Variable("HOME")) {
  std::string pattern = (fs::absolute(fs::temp_directory_path()) / "quendrix-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot make a settings folder " + pattern + ": " + std::strerror(errno));
  }
  path_ = pattern;
  ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
}

PrivateSettingsFolder::~PrivateSettingsFolder() {
  Restore("XDG_CONFIG_HOME", saved_xdg_);
  Restore("HOME", saved_home_);
  std::error_code ec;
  fs::remove_all(path_, ec);
  if (ec) {
    MakeRemovable(path_);
    fs::remove_all(path_, ec);
  }
}
