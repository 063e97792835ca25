#pragma once
// A real FTP server (testftpd.py over pyftpdlib) on port 21 of 127.0.0.1 for
// tests and benchmarks, inside a network namespace of this process's own, so
// parallel test processes never meet and no traffic leaves the machine.
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace testftp {

// Moves this process into a fresh network namespace with its loopback up.
// Returns an empty string on success, else why it could not.
inline std::string isolate() {
  if (unshare(CLONE_NEWNET) != 0) return std::string("unshare(CLONE_NEWNET): ") + std::strerror(errno);
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return "socket failed";
  ifreq ifr{};
  std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
  bool ok = ioctl(fd, SIOCGIFFLAGS, &ifr) == 0;
  ifr.ifr_flags |= IFF_UP | IFF_RUNNING;
  ok = ok && ioctl(fd, SIOCSIFFLAGS, &ifr) == 0;
  close(fd);
  return ok ? std::string() : std::string("cannot bring lo up: ") + std::strerror(errno);
}

class Server {
 public:
  // Starts the FTP server serving `root` with extra switches of testftpd.py.
  // Returns an empty string once it listens, else what went wrong.
  std::string start(const std::string& root, const std::vector<std::string>& switches = {}) {
    std::vector<std::string> args = {NETPULL_PYTHON, NETPULL_TESTFTPD, "--root", root};
    args.insert(args.end(), switches.begin(), switches.end());
    return launch(args, root + "/../ftpd.log");
  }
  // Starts any script of ours that prints "ready" once it listens.
  std::string launch(std::vector<std::string> args, const std::string& log) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return "pipe failed";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    int rc = posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (rc != 0) {
      close(out[0]);
      pid_ = -1;
      return std::string("cannot start the server: ") + std::strerror(rc);
    }
    char line[16] = {};
    FILE* f = fdopen(out[0], "r");
    bool ready = f && std::fgets(line, sizeof line, f) && std::strncmp(line, "ready", 5) == 0;
    if (f) std::fclose(f);
    if (!ready) {
      stop();
      return "the server did not start (see " + log + ")";
    }
    return {};
  }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  ~Server() { stop(); }

 private:
  pid_t pid_ = -1;
};

}  // namespace testftp
