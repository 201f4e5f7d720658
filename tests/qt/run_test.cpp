// fw::qt::Run end to end, in a separate program: how a run ends on Quit and
// on an exception, and what the person is told.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace {

struct Outcome {
  int status = -1;
  QStringList lines;
};

Outcome RunProbe(const char* mode) {
  QProcess probe;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  probe.setProcessEnvironment(env);
  probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  probe.start(QStringLiteral(QX_RUN_PROBE), {QString::fromLatin1(mode)});
  EXPECT_TRUE(probe.waitForFinished(-1));
  EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << mode;
  Outcome out;
  out.status = probe.exitCode();
  out.lines = QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  return out;
}

TEST(QtRun, AnExceptionFromAHandlerIsReportedAndEndsWithFailure) {
  const Outcome out = RunProbe("handler-throws");
  EXPECT_EQ(out.status, 1);
  ASSERT_EQ(out.lines.size(), 2) << out.lines.join('|').toStdString();
  EXPECT_TRUE(out.lines[0].startsWith("box Probe Program|")) << out.lines[0].toStdString();
  EXPECT_TRUE(out.lines[0].contains("probe failure"));
  EXPECT_TRUE(out.lines[0].contains("ProbeWindow.cmdGo"));
  EXPECT_EQ(out.lines[1], "run returned 1");
}

TEST(QtRun, AnExceptionFromStartUpIsReportedAndTheLoopIsNotEntered) {
  const Outcome out = RunProbe("startup-throws");
  EXPECT_EQ(out.status, 1);
  ASSERT_EQ(out.lines.size(), 2) << out.lines.join('|').toStdString();
  EXPECT_TRUE(out.lines[0].contains("broken start"));
  EXPECT_TRUE(out.lines[0].contains("start-up"));
  EXPECT_EQ(out.lines[1], "run returned 1");
}

TEST(QtRun, QuitEndsTheRunWithItsCode) {
  struct Row {
    const char* mode;
    int status;
    QStringList lines;
  };
  const Row rows[] = {
      // The loop is never entered: its pending timer would have said so.
      {"quit-in-startup", 3, {"run returned 3"}},
      // The handler runs to its end before the loop ends.
      {"quit-in-handler", 4, {"after quit", "run returned 4"}},
      {"msgbox-then-quit", 0, {"box Probe Program|hello world|buttons 1", "run returned 0"}},
      // A failure after Quit still shows, and fails the run.
      {"quit-then-throw", 1, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    const Outcome out = RunProbe(row.mode);
    EXPECT_EQ(out.status, row.status);
    if (!row.lines.isEmpty()) {
      EXPECT_EQ(out.lines, row.lines) << out.lines.join('|').toStdString();
    }
  }
  const Outcome out = RunProbe("quit-then-throw");
  ASSERT_EQ(out.lines.size(), 2);
  EXPECT_TRUE(out.lines[0].contains("late failure"));
}

}  // namespace
