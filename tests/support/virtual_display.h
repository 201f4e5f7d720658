// An X display of a test's own: Xvfb on a display number the server picks
// itself, so tests that run at the same time never race for one. Ended with
// the object.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

class VirtualDisplay {
 public:
  VirtualDisplay() {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) return;
    xvfb_.setStandardErrorFile(QProcess::nullDevice());
    xvfb_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (xvfb_.waitForReadyRead(10000)) name_ = ":" + QString::fromLatin1(xvfb_.readLine()).trimmed();
  }
  ~VirtualDisplay() {
    xvfb_.terminate();
    if (!xvfb_.waitForFinished(5000)) xvfb_.kill();
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", or empty when Xvfb is missing or did not start.
  const QString& Name() const { return name_; }

 private:
  QProcess xvfb_;
  QString name_;
};
