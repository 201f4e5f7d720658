// The program on the desktops people have: a dark desktop theme, and a
// session that offers both Wayland and X11. The last two tests start the
// program in desktop sessions of their own and skip where this machine lacks
// what such a session needs.
#include "framework/qt/desktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPalette>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "tests/qtapp/program_runs.h"
#include "tests/support/virtual_display.h"

namespace {

// WCAG's contrast ratio: 1 (none) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// As a dark desktop theme hands it to Qt programs.
QPalette DarkPalette() {
  QPalette dark(QColor(50, 50, 50));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    dark.setColor(role, QColor(240, 240, 240));
  }
  dark.setColor(QPalette::Window, QColor(50, 50, 50));
  dark.setColor(QPalette::Base, QColor(36, 36, 36));
  return dark;
}

TEST(DarkDesktop, BothWindowsAndTheirBoxesKeepTheLightLook) {
  const QPalette light = fw::qt::LightPalette();
  // A theme's colours fill in only what the program's palette leaves unset.
  EXPECT_EQ(light.resolve(DarkPalette()), light);

  QApplication::setPalette(DarkPalette());
  QtRun run;
  auto expect_readable = [&](const char* window_class, const char* label_name) {
    SCOPED_TRACE(label_name);
    const QWidget* top = run.Top(window_class);
    ASSERT_NE(top, nullptr);
    const QColor background = top->palette().color(QPalette::Window);
    EXPECT_EQ(background, light.color(QPalette::Window));
    const auto* label = qobject_cast<const QLabel*>(run.Widget(label_name));
    ASSERT_NE(label, nullptr);
    EXPECT_GE(Contrast(label->palette().color(QPalette::WindowText), background), 7.0);
  };
  expect_readable("frmAbout", "frmAbout.lblLanguage");
  run.Do(Press("frmAbout.cmdOK"));
  expect_readable("frmCameraMain", "frmCameraMain.lblNearFoc");
  ASSERT_FALSE(run.Shown("frmCameraMain.lblNearFoc").isEmpty());
  const QMessageBox box;
  EXPECT_EQ(box.palette(), light);
}

bool Installed(const char* program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

bool HasQtPlugin(const char* path) {
  return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + '/' + path);
}

// The program's own environment for a start outside the test's offscreen
// platform, in a settings folder of the test's.
QProcessEnvironment DesktopEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "GTK_THEME", "DISPLAY", "WAYLAND_DISPLAY",
                           "XDG_SESSION_TYPE", "QT_WAYLAND_DISABLE_WINDOWDECORATION"}) {
    env.remove(name);
  }
  // Under the sanitizers: D-Bus and GLib, which Qt uses on a desktop, leave
  // memory at exit that is theirs; the program's own leaks are looked for in
  // the offscreen runs.
  env.insert("ASAN_OPTIONS", QStringList({env.value("ASAN_OPTIONS"), "detect_leaks=0"}).join(':'));
  return env;
}

struct FirstFrames {
  QStringList lines;
  QImage settings, main, box;
};

FirstFrames RunFirstFrames(const QProcessEnvironment& env, const QString& folder) {
  QProcess run;
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  run.start(QStringLiteral(QX_FIRST_FRAMES), {folder});
  EXPECT_TRUE(run.waitForFinished(60000));
  EXPECT_EQ(run.exitCode(), 0);
  FirstFrames out;
  out.lines = QString::fromUtf8(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  out.settings = QImage(folder + "/settings.png");
  out.main = QImage(folder + "/main.png");
  out.box = QImage(folder + "/box.png");
  return out;
}

TEST(DarkDesktop, FirstFramesUnderAGtkDarkThemeAreTheLightOnes) {
  const VirtualDisplay display;
  if (display.Name().isEmpty() || !HasQtPlugin("platformthemes/libqgtk3.so")) {
    GTEST_SKIP() << "needs Xvfb and Qt's GTK platform theme (qt6-gtk-platformtheme); scripts/setup installs "
                    "both, so CI runs this";
  }
  const PrivateSettingsFolder settings;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(QDir(folder.path()).mkpath("plain") && QDir(folder.path()).mkpath("dark"));
  QProcessEnvironment env = DesktopEnvironment();
  env.insert("DISPLAY", display.Name());
  const FirstFrames plain = RunFirstFrames(env, folder.filePath("plain"));
  env.insert("QT_QPA_PLATFORMTHEME", "gtk3");
  env.insert("GTK_THEME", "Adwaita:dark");
  const FirstFrames dark = RunFirstFrames(env, folder.filePath("dark"));

  // The theme was there, and dark.
  ASSERT_TRUE(dark.lines.contains("desktop window colour #323232")) << dark.lines.join('|').toStdString();
  ASSERT_FALSE(plain.settings.isNull());
  ASSERT_FALSE(plain.main.isNull());
  EXPECT_TRUE(dark.settings == plain.settings);
  EXPECT_TRUE(dark.main == plain.main);
  // The theme's own button text and size differ in the box, not its colours.
  ASSERT_FALSE(dark.box.isNull());
  EXPECT_EQ(dark.box.pixelColor(1, 1), plain.box.pixelColor(1, 1));
  EXPECT_EQ(dark.box.pixelColor(1, 1), fw::qt::LightPalette().color(QPalette::Window));
}

// Xvfb and a headless weston side by side, as a Wayland desktop offers both.
class BothDisplays {
 public:
  BothDisplays() {
    runtime_.setAutoRemove(true);
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = DesktopEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime_.path());
    weston_.setProcessEnvironment(env);
    weston_.setStandardOutputFile(QProcess::nullDevice());
    weston_.setStandardErrorFile(QProcess::nullDevice());
    weston_.start("weston", {"--backend=headless-backend.so", "--socket=quendrix-test", "--idle-time=0", "--width=1280",
                             "--height=1024"});
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(runtime_.filePath("quendrix-test")) && waited.elapsed() < 10000) {
      QThread::msleep(20);
    }
  }
  ~BothDisplays() {
    weston_.terminate();
    if (!weston_.waitForFinished(5000)) weston_.kill();
  }
  bool Ready() const { return !x_.Name().isEmpty() && QFileInfo::exists(runtime_.filePath("quendrix-test")); }
  const QString& Display() const { return x_.Name(); }
  // The session's environment: Wayland's with or without the X display.
  QProcessEnvironment Environment(bool with_x) const {
    QProcessEnvironment env = DesktopEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime_.path());
    env.insert("WAYLAND_DISPLAY", "quendrix-test");
    env.insert("XDG_SESSION_TYPE", "wayland");
    if (with_x) env.insert("DISPLAY", x_.Name());
    return env;
  }

 private:
  VirtualDisplay x_;
  QTemporaryDir runtime_;
  QProcess weston_;
};

TEST(WaylandSession, TheWindowsAreOnXAndWithoutXHaveNoQtTitleBar) {
  if (!Installed("Xvfb") || !Installed("weston") || !Installed("xwininfo") ||
      !HasQtPlugin("platforms/libqwayland-generic.so")) {
    GTEST_SKIP() << "needs Xvfb, xwininfo, weston and Qt's Wayland platform (qt6-wayland); without them the "
                    "platform choice is covered by the table test of fw::qt::ChoosePlatform";
  }
  const PrivateSettingsFolder settings;
  const BothDisplays session;
  ASSERT_TRUE(session.Ready());

  // The program itself, as a person starts it: its settings window shows on
  // the X display.
  QProcess program;
  program.setProcessEnvironment(session.Environment(true));
  program.start(QStringLiteral(QX_QUENDRIX), {});
  ASSERT_TRUE(program.waitForStarted());
  bool found = false;
  QElapsedTimer waited;
  waited.start();
  while (!found && program.state() == QProcess::Running && waited.elapsed() < 20000) {
    QProcess xwininfo;
    xwininfo.setStandardOutputFile(QProcess::nullDevice());
    xwininfo.setStandardErrorFile(QProcess::nullDevice());
    xwininfo.start("xwininfo", {"-display", session.Display(), "-name", "Velmora Quendrix"});
    found = xwininfo.waitForFinished(5000) && xwininfo.exitStatus() == QProcess::NormalExit && xwininfo.exitCode() == 0;
    if (!found) QThread::msleep(100);
  }
  program.kill();
  program.waitForFinished();
  EXPECT_TRUE(found);

  // Wayland alone: Qt's own choice, and no title bar of Qt's. Read as soon
  // as it is printed: this Qt's Wayland platform at times never ends its
  // event thread when the program ends.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QProcess wayland_only;
  wayland_only.setProcessEnvironment(session.Environment(false));
  wayland_only.setStandardErrorFile(QProcess::nullDevice());
  wayland_only.start(QStringLiteral(QX_FIRST_FRAMES), {folder.path()});
  ASSERT_TRUE(wayland_only.waitForStarted());
  QStringList lines;
  waited.restart();
  while (!lines.contains("platform wayland") && waited.elapsed() < 20000 &&
         (wayland_only.state() == QProcess::Running || wayland_only.bytesAvailable() > 0)) {
    wayland_only.waitForReadyRead(100);
    while (wayland_only.canReadLine()) lines << QString::fromUtf8(wayland_only.readLine()).trimmed();
  }
  if (!wayland_only.waitForFinished(2000)) wayland_only.kill();
  wayland_only.waitForFinished();
  EXPECT_TRUE(lines.contains("platform wayland")) << lines.join('|').toStdString();
  // Qt's own title bar offers a maximise button that ends the program.
  EXPECT_TRUE(lines.contains("title bar 0")) << lines.join('|').toStdString();
}

}  // namespace
