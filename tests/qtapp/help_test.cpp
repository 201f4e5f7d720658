// Help on the real program, with the desktop's opener played by stand-ins:
// one that has no viewer for the document and says so by its exit status,
// and one that keeps running because it has started a viewer.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/qtapp/program_runs.h"

namespace {

using std::chrono::milliseconds;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RealProgram, HelpSaysWhenTheOpenerDidNotOpenTheDocument) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string given = dir.filePath(QStringLiteral("given")).toStdString();
  QtRun run(QtRun::Dismiss::Mouse);
  run.Do(Press("frmAbout.cmdOK"));

  run.Backend().SetOpener(
      fw::Opener{{"/bin/sh", "-c", "printf %s \"$1\" > '" + given + "'; exit 3", "opener"}, milliseconds(5000)});
  const Outcome failed = run.Do(Press("frmCameraMain.cmdhelp"));
  EXPECT_EQ(failed.boxes, std::vector<std::string>{"The help document Quendrix322.pdf could not be found or opened."});
  const std::string document = ReadAll(given);
  EXPECT_EQ(document.substr(0, 1), "/");
  EXPECT_EQ(document.substr(document.size() - 16), "/Quendrix322.pdf");

  const std::string pid_file = dir.filePath(QStringLiteral("viewer.pid")).toStdString();
  run.Backend().SetOpener(
      fw::Opener{{"/bin/sh", "-c", "echo $$ > '" + pid_file + "'; exec sleep 30 </dev/null >/dev/null 2>&1", "opener"},
                 milliseconds(200)});
  const Outcome opened = run.Do(Press("frmCameraMain.cmdhelp"));
  EXPECT_TRUE(opened.boxes.empty());
  std::string pid;
  for (int i = 0; i < 500 && pid.empty(); ++i) {
    pid = ReadAll(pid_file);
    if (pid.empty()) std::this_thread::sleep_for(milliseconds(10));
  }
  ASSERT_FALSE(pid.empty());
  ::kill(static_cast<pid_t>(std::stol(pid)), SIGTERM);
}

}  // namespace
