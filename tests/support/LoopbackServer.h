#pragma once
// A real HTTP server on 127.0.0.1 with a port of its own, for tests of everything that talks to a backend.
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace rondix::test {

class LoopbackServer {
 public:
  LoopbackServer() {
    port = server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    Release();
    server.stop();
    _thread.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  // A handler that calls Hang() stalls until the test releases it (or the server is destroyed).
  void Hang() {
    std::unique_lock lock(_mutex);
    _released.wait(lock, [&] { return _free; });
  }
  void Release() {
    std::lock_guard lock(_mutex);
    _free = true;
    _released.notify_all();
  }

  httplib::Server server;
  int port = 0;

 private:
  std::thread _thread;
  std::mutex _mutex;
  std::condition_variable _released;
  bool _free = false;
};

}  // namespace rondix::test
