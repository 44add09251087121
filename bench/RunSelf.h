// Starts this program again as a fresh process, for the benchmarks whose figure is what a
// player's one cold run pays.
#pragma once

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Runs /proc/self/exe with this process's environment plus `extraEnv` ("NAME=value"), waits
// for it and returns what it wrote to its standard output (empty when it could not be
// spawned); nullopt when no pipe could be made. `beforeSpawn` runs just before the spawn,
// after every allocation, for a figure that counts from the process's start.
inline std::optional<std::string> runSelf(const std::vector<std::string>& extraEnv,
                                          const std::function<void()>& beforeSpawn = {}) {
  int fd[2];
  if (pipe(fd) != 0) return std::nullopt;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fd[1], 1);
  posix_spawn_file_actions_addclose(&fa, fd[0]);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, nullptr};
  pid_t pid = 0;
  if (beforeSpawn) beforeSpawn();
  const int rc = posix_spawn(&pid, "/proc/self/exe", &fa, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&fa);
  close(fd[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) out.append(buf, std::size_t(n));
  close(fd[0]);
  int status = 0;
  if (rc == 0) waitpid(pid, &status, 0);
  return out;
}

}  // namespace bench
