#pragma once
// A private virtual X server for a test or a benchmark: started with the
// screen size asked for, its display name in `name` (empty when it could not
// start), stopped when the object goes.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

class Xvfb {
 public:
  Xvfb(int w, int h) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 3);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
    std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawnp(&pid, "Xvfb", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    char number[16] = {};
    FILE* f = fdopen(fds[0], "r");
    if (rc == 0 && f && std::fgets(number, sizeof number, f)) name = std::string(":") + std::to_string(std::atoi(number));
    if (f) std::fclose(f);
    if (rc != 0) pid = 0;
  }
  ~Xvfb() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  pid_t pid = 0;
  std::string name;
};
