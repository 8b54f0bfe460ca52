/*
 * Request handlers record what they received before they choose an answer, so requests that fail
 * are counted too. Entries are looked up anew for each request under the mutex that Put and
 * SetMode also take, so a test can change a mode between two requests. The redirect route applies
 * Missing, Busy and Stall itself; Cut passes through it and shows only when the bytes are served.
 */
#pragma once
// A file service on loopback: GET v1/file/<id>/redirect answers with a redirect to /bytes/<id>, and any other
// path it was given answers with its bytes. Each entry can instead misbehave the ways a real server does.
#include "tests/support/LoopbackServer.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace rondix::test {

class FileServer {
 public:
  enum class Mode { Serve, Missing, Busy, Stall, Cut };
  struct Received {
    std::string path;
    httplib::Headers headers;
    // Names match whatever their case, because httplib::Headers compares them that way.
    std::string Header(const std::string& name) const {
      auto it = headers.find(name);
      return it == headers.end() ? std::string("<absent>") : it->second;
    }
  };

  FileServer() {
    loopback.server.Get(R"(/v1/file/([^/]*)/redirect)", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      if (!Misbehave(req.matches[1], res)) res.set_redirect("/bytes/" + std::string(req.matches[1]));
    });
    loopback.server.Get(R"(/bytes/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      ServeBytes(req.matches[1], res);
    });
    loopback.server.Get(R"(/images/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      std::string key = "images/" + std::string(req.matches[1]);
      if (!Misbehave(key, res)) ServeBytes(key, res);
    });
  }

  // `key` is a file id, or "images/<name>" for a plain address.
  void Put(const std::string& key, std::string bytes, Mode mode = Mode::Serve) {
    std::lock_guard lock(_mutex);
    _entries[key] = {std::move(bytes), mode};
  }
  void SetMode(const std::string& key, Mode mode) {
    std::lock_guard lock(_mutex);
    // For an unknown key this creates an entry without bytes, which in Serve mode answers 200 with
    // an empty body.
    _entries[key].mode = mode;
  }
  std::string Base() const { return loopback.Url("/"); }
  std::string ImageUrl(const std::string& name) const { return loopback.Url("/images/" + name); }
  std::vector<Received> Requests() {
    std::lock_guard lock(_mutex);
    return _received;
  }
  size_t Count(const std::string& pathPrefix) {
    std::lock_guard lock(_mutex);
    size_t n = 0;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // /v1/file/f1 would also count /v1/file/f10/redirect.
    for (const auto& r : _received) n += r.path.rfind(pathPrefix, 0) == 0;
    return n;
  }

  LoopbackServer loopback;

 private:
  struct Entry {
    std::string bytes;
    // Find returns a default Entry for a key nobody put, so an unknown key answers 404.
    Mode mode = Mode::Missing;
  };
  // Returns a copy, so the lock is free again before the answer is written. Holding it through a
  // stall would block the other handlers and the test's own calls.
  Entry Find(const std::string& key) {
    std::lock_guard lock(_mutex);
    auto it = _entries.find(key);
    return it == _entries.end() ? Entry{} : it->second;
  }
  void Record(const httplib::Request& req) {
    std::lock_guard lock(_mutex);
    _received.push_back({req.path, req.headers});
  }
  bool Misbehave(const std::string& key, httplib::Response& res) {
    switch (Find(key).mode) {
      case Mode::Missing:
        res.status = 404;
        res.set_content("no such file", "text/plain");
        return true;
      case Mode::Busy:
        res.status = 503;
        res.set_content("try later", "text/plain");
        return true;
      case Mode::Stall:
        loopback.Hang();
        return true;
      default:
        return false;
    }
  }
  void ServeBytes(const std::string& key, httplib::Response& res) {
    Entry e = Find(key);
    if (e.mode != Mode::Cut) {
      res.set_content(e.bytes, "application/octet-stream");
      return;
    }
    // Half the promised body, then the connection closes.
    res.set_content_provider(e.bytes.size(), "application/octet-stream",
                             [bytes = e.bytes](size_t offset, size_t, httplib::DataSink& sink) {
                               // The provider is called again with the offset reached so far. For
                               // 4000 promised bytes the first call sends 2000, and the second, at
                               // offset 2000, returns false, which ends the transfer short.
                               if (offset > 0) return false;
                               sink.write(bytes.data(), bytes.size() / 2);
                               return true;
                             });
  }

  std::mutex _mutex;
  std::map<std::string, Entry> _entries;
  std::vector<Received> _received;
};

}  // namespace rondix::test
