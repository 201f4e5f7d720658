// The platform the program asks Qt for, the variables it sets only while Qt
// starts, and its light palette.
#include "framework/qt/desktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMetaEnum>
#include <QPalette>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStyle>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/virtual_display.h"

namespace {

TEST(Desktop, ThePlatformIsXcbWhereThePersonChoseNoneAndThereIsAnXDisplay) {
  struct Row {
    const char* chosen;
    const char* display;
    std::string platform;
  };
  const Row rows[] = {
      {nullptr, ":0", "xcb"},
      // Qt takes an empty choice for none.
      {"", ":1", "xcb"},
      {"wayland", ":0", ""},
      {"offscreen", ":0", ""},
      {"xcb", nullptr, ""},
      // No X display: Qt's own choice (Wayland where a session offers it).
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(fw::qt::ChoosePlatform(row.chosen, row.display), row.platform)
        << (row.chosen ? row.chosen : "(unset)") << " / " << (row.display ? row.display : "(unset)");
  }
}

std::optional<std::string> Get(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(Desktop, AStartupVariableIsSetOnlyWhereThePersonGaveNoneAndGoesAgain) {
  const char* name = "QX_DESKTOP_TEST_VARIABLE";
  unsetenv(name);
  {
    fw::qt::StartupVariable variable(name, "1");
    EXPECT_EQ(Get(name), "1");
    variable.Restore();
    EXPECT_EQ(Get(name), std::nullopt);
    // Restored once only: the person's value set since stays.
    setenv(name, "mine", 1);
  }
  EXPECT_EQ(Get(name), "mine");
  {
    fw::qt::StartupVariable variable(name, "1");
    EXPECT_EQ(Get(name), "mine");
  }
  EXPECT_EQ(Get(name), "mine");
  setenv(name, "", 1);
  {
    fw::qt::StartupVariable variable(name, "1");
    EXPECT_EQ(Get(name), "1");
  }
  EXPECT_EQ(Get(name), std::nullopt);
  {
    fw::qt::StartupVariable variable(name, "");
    EXPECT_EQ(Get(name), std::nullopt);
  }
}

// The probe's lines, in the environment given.
QStringList ProbeEnvironment(const QProcessEnvironment& env) {
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.setStandardErrorFile(QProcess::nullDevice());
  probe.start(QStringLiteral(QX_RUN_PROBE), {"environment"});
  EXPECT_TRUE(probe.waitForFinished(60000));
  EXPECT_EQ(probe.exitCode(), 0);
  return QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Qt reads them while it starts; the programs started later (the desktop's
// opener) get the person's own.
TEST(Desktop, TheVariablesForQtAreGoneOnceTheProgramHasStarted) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_WAYLAND_DISABLE_WINDOWDECORATION");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  EXPECT_EQ(ProbeEnvironment(env),
            QStringList({"start-up: on offscreen, QT_QPA_PLATFORM offscreen, QT_WAYLAND_DISABLE_WINDOWDECORATION 1",
                         "after start-up: on offscreen, QT_QPA_PLATFORM offscreen, "
                         "QT_WAYLAND_DISABLE_WINDOWDECORATION (unset)",
                         "run returned 0"}));
  env.insert("QT_WAYLAND_DISABLE_WINDOWDECORATION", "0");
  EXPECT_EQ(ProbeEnvironment(env).value(1),
            "after start-up: on offscreen, QT_QPA_PLATFORM offscreen, QT_WAYLAND_DISABLE_WINDOWDECORATION 0");

  const VirtualDisplay display;
  if (display.Name().isEmpty()) {
    GTEST_SKIP() << "no Xvfb for the start on X11 (scripts/setup installs it, so CI runs this)";
  }
  env.remove("QT_QPA_PLATFORM");
  env.insert("DISPLAY", display.Name());
  // Under the sanitizers: D-Bus, which Qt uses on X11, leaves memory at exit
  // that is its own; the program's own leaks are looked for offscreen.
  env.insert("ASAN_OPTIONS", QStringList({env.value("ASAN_OPTIONS"), "detect_leaks=0"}).join(':'));
  EXPECT_EQ(ProbeEnvironment(env).value(0),
            "start-up: on xcb, QT_QPA_PLATFORM (unset), QT_WAYLAND_DISABLE_WINDOWDECORATION 0");
}

// What the windows have always been drawn with on a desktop without a theme
// (this run's offscreen platform has none): the frames stay as they were.
TEST(Desktop, TheLightPaletteIsQtsOwnWithoutATheme) {
  const QPalette light = fw::qt::LightPalette();
  const QPalette qt = QApplication::style()->standardPalette();
  const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
  for (int group = 0; group < QPalette::NColorGroups; ++group) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto g = QPalette::ColorGroup(group);
      const auto r = QPalette::ColorRole(role);
      EXPECT_EQ(light.brush(g, r), qt.brush(g, r)) << "group " << group << " " << roles.valueToKey(role);
    }
  }
  // Every colour is the palette's own: a theme's fill none of them in.
  QPalette theme;
  for (int group = 0; group < QPalette::NColorGroups; ++group) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      theme.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role), QColor(0x12, 0x34, 0x56));
    }
  }
  EXPECT_EQ(light.resolve(theme), light);
}

}  // namespace
