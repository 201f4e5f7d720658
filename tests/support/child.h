// A part of a test run in a child process of its own: for what must not
// touch the test program itself (a dropped privilege, a mount namespace, a
// signal's disposition, a resource limit). The child says what it saw as
// text; the test checks that text and how the child ended.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <functional>
#include <optional>
#include <string>

struct ChildOutcome {
  // As waitpid gives it.
  int status = 0;
  std::string said;
  bool EndedWell() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// Runs `body` in a forked child and gives what it returned. An exception
// that escapes `body` is said as "exception: ..." with exit status 1.
inline ChildOutcome RunInChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return {-1, "no pipe"};
  const pid_t pid = ::fork();
  if (pid < 0) return {-1, "no fork"};
  if (pid == 0) {
    ::close(fds[0]);
    std::string said;
    int code = 0;
    try {
      said = body();
    } catch (const std::exception& e) {
      said = std::string("exception: ") + e.what();
      code = 1;
    }
    for (size_t done = 0; done < said.size();) {
      const ssize_t n = ::write(fds[1], said.data() + done, said.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(code);
  }
  ::close(fds[1]);
  ChildOutcome outcome;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    outcome.said.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  while (::waitpid(pid, &outcome.status, 0) < 0 && errno == EINTR) {
  }
  return outcome;
}

struct User {
  uid_t uid;
  gid_t gid;
  std::string home;
};

// The user "nobody" of the password database, if there is one.
inline std::optional<User> Nobody() {
  const passwd* entry = ::getpwnam("nobody");
  if (!entry) return std::nullopt;
  return User{entry->pw_uid, entry->pw_gid, entry->pw_dir ? entry->pw_dir : ""};
}

// In a child run as root: becomes `uid` and `gid`, without root's other
// groups; false when that failed.
inline bool BecomeUser(uid_t uid, gid_t gid) {
  return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 && ::geteuid() == uid;
}
