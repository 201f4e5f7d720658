// The desktop's opener, played by stand-ins: its verdict, how long it is
// waited for, what it is given, and that a viewer it starts is left alone.
#include "framework/opener.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/temporary_folder.h"

namespace fw {
namespace {
namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

class OpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document_ = dir_ / "doc.pdf";
    std::ofstream(document_) << "%PDF-1.4\n";
  }
  static Opener Shell(const std::string& script, milliseconds patience) {
    return Opener{{"/bin/sh", "-c", script, "opener"}, patience};
  }
  std::string ReadRaw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  const TemporaryFolder folder_{"qx-opener-"};
  const fs::path dir_ = folder_.Path();
  fs::path document_;
};

// Each answer comes as soon as the opener ends, long before the patience.
TEST_F(OpenerTest, AnOpenerThatEndsGivesItsVerdictAtOnce) {
  struct Case {
    const char* what;
    std::vector<std::string> command;
    bool opened;
  } cases[] = {
      {"hands the document on and exits", {"/bin/sh", "-c", "exit 0"}, true},
      {"has no application for it", {"/bin/sh", "-c", "exit 3"}, false},
      {"is killed", {"/bin/sh", "-c", "kill -KILL $$"}, false},
      {"kills the one watching it", {"/bin/sh", "-c", "kill -KILL $PPID"}, false},
      {"cannot be started", {(dir_ / "no-such-opener").string()}, false},
  };
  const auto open_files = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
  };
  const auto files_before = open_files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = steady_clock::now();
    EXPECT_EQ(OpenDocument(document_.string(), Opener{c.command, milliseconds(10000)}), c.opened);
    EXPECT_LT(steady_clock::now() - start, milliseconds(5000));
    EXPECT_EQ(open_files(), files_before);
  }
}

// Some launchers start the program with SIGCHLD ignored, and then the system
// reaps children at once: the verdict must not depend on their exit status
// still being there.
TEST_F(OpenerTest, TheVerdictHoldsWithSigchldIgnored) {
  struct sigaction ignore {};
  struct sigaction saved {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGCHLD, &ignore, &saved), 0);
  const bool opened = OpenDocument(document_.string(), Shell("exit 0", milliseconds(10000)));
  const bool failed = OpenDocument(document_.string(), Shell("exit 3", milliseconds(10000)));
  ::sigaction(SIGCHLD, &saved, nullptr);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(failed);
}

// The opener reads nothing of the program's and writes nothing into its
// output: an opener that says a lot neither blocks on an output that nobody
// reads nor mixes its text into the program's.
TEST_F(OpenerTest, TheOpenerGetsDevNullForItsStandardStreams) {
  const fs::path out = dir_ / "streams";
  int unread[2];
  ASSERT_EQ(::pipe(unread), 0);
  const int saved[2] = {::dup(STDOUT_FILENO), ::dup(STDERR_FILENO)};
  ::dup2(unread[1], STDOUT_FILENO);
  ::dup2(unread[1], STDERR_FILENO);
  const auto start = steady_clock::now();
  const bool opened = OpenDocument(
      document_.string(), Shell("echo $(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2) > '" + out.string() +
                                    "'; head -c 1048576 /dev/zero; head -c 1048576 /dev/zero >&2; exit 0",
                                milliseconds(10000)));
  const auto took = steady_clock::now() - start;
  for (int fd : {STDOUT_FILENO, STDERR_FILENO}) ::dup2(saved[fd - 1], fd);
  ::close(saved[0]);
  ::close(saved[1]);
  ::close(unread[1]);
  char byte;
  const ssize_t arrived = ::read(unread[0], &byte, 1);
  ::close(unread[0]);
  EXPECT_TRUE(opened);
  EXPECT_LT(took, milliseconds(5000));
  EXPECT_EQ(arrived, 0) << "the opener wrote into the program's output";
  EXPECT_EQ(ReadRaw(out), "/dev/null /dev/null /dev/null\n");
}

// Still running when the wait is over: it has started a viewer and waits for
// it. The viewer is no child of the program, so no zombie is left behind.
TEST_F(OpenerTest, AnOpenerStillRunningAfterTheWaitHasOpenedTheDocument) {
  const fs::path pid_file = dir_ / "viewer.pid";
  const auto start = steady_clock::now();
  EXPECT_TRUE(OpenDocument(
      document_.string(),
      Shell("echo $$ > '" + pid_file.string() + "'; exec sleep 30 </dev/null >/dev/null 2>&1", milliseconds(300))));
  const auto waited = steady_clock::now() - start;
  EXPECT_GE(waited, milliseconds(300));
  EXPECT_LT(waited, milliseconds(3000));

  std::string pid_text;
  for (int i = 0; i < 500 && pid_text.empty(); ++i) {
    pid_text = ReadRaw(pid_file);
    if (pid_text.empty()) std::this_thread::sleep_for(milliseconds(10));
  }
  ASSERT_FALSE(pid_text.empty());
  const pid_t viewer = static_cast<pid_t>(std::stol(pid_text));
  EXPECT_EQ(::kill(viewer, 0), 0) << "the viewer no longer runs";
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  ::kill(viewer, SIGTERM);
}

// The document's absolute path, byte for byte, also from a folder whose name
// is not UTF-8; no opener runs for what is not a regular file.
TEST_F(OpenerTest, TheOpenerGetsTheAbsolutePathOfARegularFileOnly) {
  const fs::path odd = dir_ / "Hilfe-\xff\xfe";
  fs::create_directories(odd);
  std::ofstream(odd / "doc.pdf") << "%PDF-1.4\n";
  const fs::path out = dir_ / "argument";
  const Opener tell = Shell("printf %s \"$1\" > '" + out.string() + "'", milliseconds(10000));
  EXPECT_TRUE(OpenDocument((odd / "doc.pdf").string(), tell));
  EXPECT_EQ(ReadRaw(out), (odd / "doc.pdf").string());

  ASSERT_EQ(::mkfifo((dir_ / "pipe.pdf").c_str(), 0600), 0);
  fs::remove(out);
  for (const fs::path& p : {dir_ / "pipe.pdf", dir_ / "missing.pdf", odd}) {
    EXPECT_FALSE(OpenDocument(p.string(), tell)) << p;
  }
  EXPECT_FALSE(OpenDocument("", tell));
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace fw
