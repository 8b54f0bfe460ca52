#pragma once
// The stand-in as a child process: the application's default, so nothing of it shares the application's
// threads or memory. The child stops when this object goes, and also when the parent dies (its standard
// input closes).
#include "services/Server.h"

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace rondix::services {

class ServicesProcess {
 public:
  // Runs `program --content DIR --port 0 --stop-on-eof` with the keys (and `--data` when given) and reads the
  // origin it prints.
  // Raises IoError when it cannot be started or prints no origin within `timeoutSeconds`.
  static std::unique_ptr<ServicesProcess> Spawn(const std::filesystem::path& program,
                                                const std::filesystem::path& content, const Keys& keys = {},
                                                double timeoutSeconds = 10, const std::filesystem::path& data = {});
  ~ServicesProcess();
  ServicesProcess(const ServicesProcess&) = delete;
  ServicesProcess& operator=(const ServicesProcess&) = delete;

  int Port() const { return _port; }
  std::string Origin() const;

  // Asks the child to stop (SIGTERM), waits for it and gives its exit code; -1 when a signal ended it.
  int Stop();

 private:
  ServicesProcess(pid_t pid, int stdinFd) : _pid(pid), _stdin(stdinFd) {}
  pid_t _pid;
  int _stdin;
  int _port = 0;
  bool _stopped = false;
  int _exitCode = 0;
};

}  // namespace rondix::services
