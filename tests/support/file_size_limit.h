#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace semitest::testing {

// Runs `body` in a forked child whose files may grow to `bytes` at most (a
// full disk that binds every user, root included; SIGXFSZ ignored, so writes
// fail as on a full disk) and returns the text it returns, passed back
// through a pipe; nullopt when the child did not end normally.
inline std::optional<std::string> WithFileSizeLimit(rlim_t bytes,
                                                    const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string report = body();
    _exit(write(pipeEnds[1], report.data(), report.size()) < 0 ? 99 : 0);
  }
  close(pipeEnds[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return report;
}

}  // namespace semitest::testing
