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

namespace fw {
namespace {
namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

class OpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qx-opener-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    document_ = dir_ / "doc.pdf";
    std::ofstream(document_) << "%PDF-1.4\n";
  }
  void TearDown() override { fs::remove_all(dir_); }
  static Opener Shell(const std::string& script, milliseconds patience) {
    return Opener{{"/bin/sh", "-c", script, "opener"}, patience};
  }
  std::string ReadRaw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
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
      {"cannot be started", {(dir_ / "no-such-opener").string()}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = steady_clock::now();
    EXPECT_EQ(OpenDocument(document_.string(), Opener{c.command, milliseconds(10000)}), c.opened);
    EXPECT_LT(steady_clock::now() - start, milliseconds(5000));
  }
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
