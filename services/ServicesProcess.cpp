/*
 * Runs the services as a child process and holds on to it through a pipe on its standard input.
 * Spawn builds the arguments, starts the child, reads one line from its standard output and takes
 * the port from it; Origin later rebuilds the address from that port. Stop closes the pipe,
 * signals the child and reaps it, and both the destructor and a failed start go through it.
 */
#include "services/ServicesProcess.h"

#include "host/core/Errors.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <vector>

namespace rondix::services {
namespace {

constexpr std::string_view OriginPrefix = "http://127.0.0.1:";

// The first line the child prints, or empty when it closes its output or the time runs out.
std::string ReadLine(int fd, double timeoutSeconds) {
  // One deadline covers the whole line, so a child that prints slowly cannot stretch the wait byte
  // by byte.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  std::string line;
  while (line.size() < 256) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
    char c;
    if (read(fd, &c, 1) != 1) return {};
    if (c == '\n') return line;
    line += c;
  }
  return {};
}

}  // namespace

std::unique_ptr<ServicesProcess> ServicesProcess::Spawn(const std::filesystem::path& program,
                                                        const std::filesystem::path& content, const Keys& keys,
                                                        double timeoutSeconds, const std::filesystem::path& data) {
  std::vector<std::string> args{program.string(), "--content", content.string(), "--port", "0", "--stop-on-eof"};
  if (!data.empty()) args.insert(args.end(), {"--data", data.string()});
  for (auto [option, value] : {std::pair{"--app-key", &keys.appKey}, std::pair{"--app-id", &keys.appId},
                               std::pair{"--app-token", &keys.appToken}}) {
    if (!value->empty()) args.insert(args.end(), {option, *value});
  }
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int in[2], out[2];
  // Without O_CLOEXEC the child would inherit the write end of its own standard input and never
  // see it close. The copies dup2 makes below do not carry the flag.
  if (pipe2(in, O_CLOEXEC) != 0) throw host::IoError("services: cannot make a pipe");
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    throw host::IoError("services: cannot make a pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  pid_t pid = 0;
  int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copies. With out[1] still open here, ReadLine would not see the end of
  // output when the child exits early.
  close(in[0]);
  close(out[1]);
  if (failed != 0) {
    close(in[1]);
    close(out[0]);
    throw host::IoError(fmt::format("services: cannot start {}", program.string()));
  }

  // From here the object owns the pid and in[1], so leaving by an exception also stops the child.
  std::unique_ptr<ServicesProcess> process(new ServicesProcess(pid, in[1]));
  std::string line = ReadLine(out[0], timeoutSeconds);
  close(out[0]);
  int port = 0;
  // With 40123 after the prefix, port becomes 40123; without digits it stays 0, which counts as a
  // failed start.
  if (line.starts_with(OriginPrefix)) {
    std::string_view digits = std::string_view(line).substr(OriginPrefix.size());
    std::from_chars(digits.data(), digits.data() + digits.size(), port);
  }
  if (port <= 0) {
    int code = process->Stop();
    throw host::IoError(fmt::format("services: {} did not start (exit code {})", program.string(), code));
  }
  process->_port = port;
  return process;
}

ServicesProcess::~ServicesProcess() { Stop(); }

std::string ServicesProcess::Origin() const { return fmt::format("{}{}", OriginPrefix, _port); }

int ServicesProcess::Stop() {
  if (_stopped) return _exitCode;
  // Once waitpid has reaped the child its pid may be reused, so a second kill could hit another
  // process.
  _stopped = true;
  close(_stdin);
  kill(_pid, SIGTERM);
  int status = 0;
  while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
  }
  _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return _exitCode;
}

}  // namespace rondix::services
