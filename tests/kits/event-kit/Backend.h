#pragma once
// A backend on loopback that records what it is sent and answers each path as the test says: a status and a
// body, a stall until released, or a connection cut half-way.
#include "tests/support/LoopbackServer.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace rondix::test {

class Backend {
 public:
  struct Received {
    std::string path;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // in arrival order, as the server keeps them
    std::string Header(const std::string& name) const {
      for (const auto& [n, v] : headers)
        if (n == name) return v;
      return "<none>";
    }
    bool Has(const std::string& name) const { return Header(name) != "<none>"; }
  };
  enum class Mode { Answer, Stall, Cut };
  struct Reply {
    Mode mode = Mode::Answer;
    int status = 200;
    std::string body = "{}";
    std::string contentType = "application/json";  // the server compresses text for a client that accepts it
  };

  Backend() {
    server.server.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Reply reply;
      {
        std::lock_guard lock(_mutex);
        Received r{req.path, req.body, {}};
        for (const auto& [n, v] : req.headers) r.headers.emplace_back(n, v);
        _received.push_back(std::move(r));
        if (auto it = _replies.find(req.path); it != _replies.end()) reply = it->second;
      }
      ++_count;
      if (reply.mode == Mode::Stall) {
        std::unique_lock lock(_mutex);
        _open.wait(lock, [&] { return _released; });
        return;
      }
      if (reply.mode == Mode::Cut) {
        res.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
      }
      res.status = reply.status;
      res.set_content(reply.body, reply.contentType);
    });
  }
  ~Backend() { ReleaseStalls(); }

  void Set(const std::string& path, Reply reply) {
    std::lock_guard lock(_mutex);
    _replies[path] = std::move(reply);
  }
  void ReleaseStalls() {
    std::lock_guard lock(_mutex);
    _released = true;
    _open.notify_all();
  }
  int Count() const { return _count.load(); }
  std::vector<Received> All() const {
    std::lock_guard lock(_mutex);
    return _received;
  }
  Received At(size_t i) const {
    std::lock_guard lock(_mutex);
    return _received.at(i);
  }
  void Clear() {
    std::lock_guard lock(_mutex);
    _received.clear();
    _count = 0;
  }
  std::string Url(const std::string& path) const { return server.Url(path); }

  LoopbackServer server;

 private:
  mutable std::mutex _mutex;
  std::condition_variable _open;
  bool _released = false;
  std::vector<Received> _received;
  std::map<std::string, Reply> _replies;
  std::atomic<int> _count{0};
};

}  // namespace rondix::test
