// The desktop's opener, run in a grandchild and watched by a child of its
// own, so the program waits for one short-lived process and the viewer is
// left to the system once the watch is over.
#include "framework/opener.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace fw {
namespace {

constexpr char kOpened = 0;
constexpr char kNotOpened = 1;
// The status of a child whose exec failed, as the shells use it.
constexpr int kCannotRun = 127;

long long NowMs() {
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Runs in the forked watcher, where only async-signal-safe calls are sound:
// everything it needs was prepared before the fork. The verdict goes to the
// program as one byte on `verdict`, so that it arrives whatever the program
// does with SIGCHLD.
[[noreturn]] void Watch(char* const* argv, long long patience_ms, int null_fd, int verdict) {
  const auto tell = [verdict](char answer) {
    while (::write(verdict, &answer, 1) < 0 && errno == EINTR) {
    }
    ::_exit(0);
  };
  // A program started with SIGCHLD ignored passes that on, and then the
  // opener's exit status would be gone before the watcher could ask for it.
  struct sigaction dflt {};
  dflt.sa_handler = SIG_DFL;
  ::sigemptyset(&dflt.sa_mask);
  ::sigaction(SIGCHLD, &dflt, nullptr);
  const pid_t opener = ::fork();
  if (opener < 0) tell(kNotOpened);
  if (opener == 0) {
    // Nothing to read, and nobody to read what it says: its output would
    // mix with the program's, or block on a pipe that nobody empties. The
    // program's own descriptors (its display connection, its files) are not
    // the viewer's business.
    ::dup2(null_fd, STDIN_FILENO);
    ::dup2(null_fd, STDOUT_FILENO);
    ::dup2(null_fd, STDERR_FILENO);
    // Kept across the exec also where /dev/null came as one of the three.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) ::fcntl(fd, F_SETFD, 0);
    ::close_range(3, ~0U, 0);
    ::execvp(argv[0], argv);
    ::_exit(kCannotRun);
  }
  const long long deadline = NowMs() + patience_ms;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(opener, &status, WNOHANG);
    if (done == opener) tell(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kOpened : kNotOpened);
    if (done < 0 && errno != EINTR) tell(kNotOpened);
    if (NowMs() >= deadline) tell(kOpened);
    const timespec pause{0, 5 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
}

}  // namespace

bool OpenDocument(const std::string& path, const Opener& opener) {
  struct stat st;
  if (path.empty() || opener.command.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return false;
  }
  std::error_code ec;
  std::vector<std::string> args = opener.command;
  args.push_back(std::filesystem::absolute(path, ec).string());
  if (ec) return false;
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const int null_fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null_fd < 0) return false;
  int verdict[2];
  if (::pipe2(verdict, O_CLOEXEC) != 0) {
    ::close(null_fd);
    return false;
  }
  const pid_t watcher = ::fork();
  if (watcher == 0) {
    ::close(verdict[0]);
    Watch(argv.data(), opener.patience.count(), null_fd, verdict[1]);
  }
  ::close(null_fd);
  ::close(verdict[1]);
  char answer = kNotOpened;
  ssize_t got = 0;
  if (watcher > 0) {
    while ((got = ::read(verdict[0], &answer, 1)) < 0 && errno == EINTR) {
    }
    // Reaped here unless SIGCHLD is ignored, when the system has done it.
    while (::waitpid(watcher, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(verdict[0]);
  return got == 1 && answer == kOpened;
}

}  // namespace fw
