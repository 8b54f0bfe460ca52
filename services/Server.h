#pragma once
// The local stand-in for every backend the application talks to: files by id, remote configuration, A/B
// tests, the session ping, analytics events, the tracking endpoints and the users service, over real HTTP on
// 127.0.0.1.
// It serves only its content folder, bounds what it reads and keeps, and remembers recent requests so
// tests can see what a client sent.
#include "services/Faults.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rondix::services {

// The keys clients must present. An empty key accepts any non-empty header value.
struct Keys {
  std::string appKey;    // "X-App-Key" of events, remote configuration and A/B tests
  std::string appId;     // "X-App-Key-Backend" of files, "X-Server-App-Key" of the ping
  std::string appToken;  // "X-App-Key" of files, "X-APP-TOKEN" of the tracking endpoints
  // The China distribution's backend: its builds hold no app key or token, so an absent one is accepted (a
  // given one must still be right). The server answers so under ChinaPath.
  bool appKeyOptional = false;
};

// Where the server stands for the China distribution's backends: every path again under this prefix.
inline constexpr std::string_view ChinaPath = "/cn";

struct Options {
  std::filesystem::path content;  // files/, remote-config.json, abtests.json
  std::filesystem::path screens;  // a folder served, zipped, as the screen configuration in place of the content's
  int port = 0;                   // 0: any free port
  Keys keys;
  int threads = 16;                // an idle kept-alive connection holds one for a while
  size_t keptRequests = 256;       // the most recent requests kept for Received()
  size_t keptBytes = 16u << 20;    // and at most this many body bytes among them
  size_t maxBodyBytes = 1u << 20;  // the largest body read, for any path
  std::filesystem::path data;      // the users service's users.json; empty: users live in memory only
  int64_t accessTokenSeconds = 3600;
  std::function<int64_t()> now;  // Unix seconds for token expiry; empty: the system clock
  // Misbehaving on purpose, for tests of the application: a request whose path a key matches is answered as
  // its fault says.
  FaultTable faults;
};

// One request as it arrived, with the status it was answered with.
struct ReceivedRequest {
  std::string method;
  std::string path;  // decoded, without the query
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int status = 0;

  // The first value of a header, matched without regard to case; empty when absent.
  std::string Header(std::string_view name) const;
};

class Server {
 public:
  // Reads the content folder's configuration; raises FormatError or IoError when it is unusable.
  explicit Server(Options options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds 127.0.0.1 and serves on background threads; raises IoError when the port cannot be bound. Once.
  void Start();
  // Stops serving and waits for the request threads. Safe to call twice.
  void Stop();

  int Port() const;
  std::string Origin() const;  // "http://127.0.0.1:<port>"

  // Any thread.
  std::vector<ReceivedRequest> Received() const;
  void ClearReceived();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

// The server the application runs inside its own process, started and bound to a free port.
std::unique_ptr<Server> StartInProcess(const std::filesystem::path& contentDir, Keys keys = {},
                                       const std::filesystem::path& dataDir = {});

}  // namespace rondix::services
