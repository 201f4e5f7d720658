// The desktop's opener, run in a grandchild and watched by a child of its
// own, so the program waits for one short-lived process and the viewer is
// left to the system once the watch is over.
#include "framework/opener.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace fw {
namespace {

constexpr int kOpened = 0;
constexpr int kNotOpened = 1;
// The status of a child whose exec failed, as the shells use it.
constexpr int kCannotRun = 127;

long long NowMs() {
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Runs in the forked watcher, where only async-signal-safe calls are sound:
// everything it needs was prepared before the fork.
[[noreturn]] void Watch(char* const* argv, long long patience_ms) {
  const pid_t opener = ::fork();
  if (opener < 0) ::_exit(kNotOpened);
  if (opener == 0) {
    // The program's own descriptors (its display connection, its files) are
    // not the viewer's business.
    ::close_range(3, ~0U, 0);
    ::execvp(argv[0], argv);
    ::_exit(kCannotRun);
  }
  const long long deadline = NowMs() + patience_ms;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(opener, &status, WNOHANG);
    if (done == opener) ::_exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kOpened : kNotOpened);
    if (done < 0 && errno != EINTR) ::_exit(kNotOpened);
    if (NowMs() >= deadline) ::_exit(kOpened);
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

  const pid_t watcher = ::fork();
  if (watcher < 0) return false;
  if (watcher == 0) Watch(argv.data(), opener.patience.count());
  int status = 0;
  while (::waitpid(watcher, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == kOpened;
}

}  // namespace fw
