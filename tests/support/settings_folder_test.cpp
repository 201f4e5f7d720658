// The settings folder of a test's own: private while it lives, gone at its
// end, and the environment back as it was whatever the test did to it.
#include "tests/support/settings_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {
namespace fs = std::filesystem;

std::optional<std::string> Variable(const char* name) {
  const char* value = ::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void Put(const char* name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

TEST(PrivateSettingsFolderTest, IsPrivateWhileItLivesAndLeavesNothingChangedBehind) {
  const PrivateSettingsFolder outer;  // for the environment of the tests after this one
  const std::optional<std::string> unset;
  const struct {
    std::optional<std::string> xdg, home;
  } before[] = {{"/somewhere/config", "/home/someone"}, {unset, "/home/someone"}, {"", unset}, {unset, unset}};
  for (const auto& b : before) {
    SCOPED_TRACE(std::string("XDG_CONFIG_HOME ") + b.xdg.value_or("unset") + ", HOME " + b.home.value_or("unset"));
    Put("XDG_CONFIG_HOME", b.xdg);
    Put("HOME", b.home);
    fs::path made;
    {
      const PrivateSettingsFolder settings;
      made = settings.Path();
      EXPECT_TRUE(made.is_absolute());
      EXPECT_EQ(Variable("XDG_CONFIG_HOME"), made.string());
      EXPECT_EQ(Variable("HOME"), b.home);
      EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all);
      EXPECT_TRUE(fs::is_empty(made));
      {
        const PrivateSettingsFolder inner;
        EXPECT_NE(inner.Path(), made);
        EXPECT_EQ(Variable("XDG_CONFIG_HOME"), inner.Path().string());
      }
      EXPECT_EQ(Variable("XDG_CONFIG_HOME"), made.string());
      // What a test may leave: a settings file in a folder it made read-only,
      // and the environment changed.
      fs::create_directories(made / "VelmoraSoftware");
      std::ofstream(made / "VelmoraSoftware" / "QuendrixINI.txt") << "feet\n";
      fs::permissions(made / "VelmoraSoftware", fs::perms::owner_read | fs::perms::owner_exec);
      ::setenv("HOME", (made / "home").c_str(), 1);
      ::unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(made)));
    EXPECT_EQ(Variable("XDG_CONFIG_HOME"), b.xdg);
    EXPECT_EQ(Variable("HOME"), b.home);
  }
}

}  // namespace
