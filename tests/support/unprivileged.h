// For tests of permission errors: root passes every permission check, and CI runs as root, so such
// a check runs in a child process that has dropped to the "nobody" user.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kelvaro::testing {

// The result of a check run without privileges, or why it could not be run that way.
struct UnprivilegedRun {
  std::optional<std::string> result;
  std::string whyNot;  // set when result is empty: the message for GTEST_SKIP
};

// The user the checks run as when the test runs as root.
inline std::optional<std::pair<uid_t, gid_t>> UnprivilegedIds() {
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr || nobody->pw_uid == 0) return std::nullopt;
  return std::pair{nobody->pw_uid, nobody->pw_gid};
}

// Hands `path` to the unprivileged user, so that the check can reach what the test made for it.
// Does nothing when the test does not run as root.
inline void GiveToUnprivileged(const std::filesystem::path& path) {
  if (::geteuid() != 0) return;
  if (const auto ids = UnprivilegedIds()) (void)::chown(path.c_str(), ids->first, ids->second);
}

// Runs `check` as a user without privileges and returns its text. Without root it runs here, as
// the user already has none; as root it runs in a child that drops to "nobody" first.
inline UnprivilegedRun RunUnprivileged(const std::function<std::string()>& check) {
  if (::geteuid() != 0) return {check(), ""};
  const auto ids = UnprivilegedIds();
  if (!ids) return {std::nullopt, "running as root and there is no user 'nobody' to drop to"};
  int fds[2];
  if (::pipe(fds) != 0) return {std::nullopt, std::string("pipe: ") + std::strerror(errno)};
  const pid_t pid = ::fork();
  if (pid < 0) return {std::nullopt, std::string("fork: ") + std::strerror(errno)};
  if (pid == 0) {
    ::close(fds[0]);
    // A first byte of 1 says the drop failed and the rest is why; 0 that the check ran.
    std::string reply;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(ids->second, ids->second, ids->second) != 0 ||
        ::setresuid(ids->first, ids->first, ids->first) != 0) {
      reply = std::string("\1cannot drop root privileges: ") + std::strerror(errno);
    } else {
      reply = '\0' + check();
    }
    for (size_t done = 0; done < reply.size();) {
      const ssize_t n = ::write(fds[1], reply.data() + done, reply.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string reply;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    reply.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (reply.empty()) return {std::nullopt, "the unprivileged child process ended without a reply"};
  if (reply[0] == '\1') return {std::nullopt, reply.substr(1)};
  return {reply.substr(1), ""};
}

}  // namespace kelvaro::testing
