#include "services/Server.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "services/Content.h"
#include "services/RequestLog.h"
#include "services/Router.h"
#include "services/Users.h"

#include <fmt/format.h>

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace rondix::services {
namespace {

// A hostile path must not break the one-line-per-request log.
std::string Printable(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      out += fmt::format("\\x{:02x}", c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

struct Server::Impl {
  Options options;
  Content content;
  RequestLog log;
  Users users;
  std::vector<Route> routes;
  Keys chinaKeys;  // the routes below hold its address
  std::vector<Route> chinaRoutes;
  httplib::Server http;
  std::thread thread;
  std::atomic<bool> loopEnded{false};
  int port = 0;

  explicit Impl(Options o)
      : options(std::move(o)),
        content(options.content, options.screens),
        log(options.keptRequests, options.keptBytes),
        users(options.data, options.now ? options.now : SystemSeconds, options.accessTokenSeconds) {
    chinaKeys = options.keys;
    chinaKeys.appKeyOptional = true;
    Build(options.keys, routes);
    Build(chinaKeys, chinaRoutes);
    for (const auto& [path, fault] : options.faults) Prepare(fault);
  }

  void Build(const Keys& keys, std::vector<Route>& into) {
    for (auto family : {FileRoutes(content, keys), ConfigRoutes(content, keys), EventRoutes(keys), TrackingRoutes(keys),
                        UserRoutes(keys, users), ScreensRoutes(content, keys)}) {
      for (Route& route : family) into.push_back(std::move(route));
    }
  }

  void Serve(const httplib::Request& request, httplib::Response& response) {
    // A China build's request is answered as the worldwide one would be, at the path without the prefix, but
    // by routes whose keys its builds do not carry.
    std::string_view path = request.path;
    const bool china =
        path.starts_with(ChinaPath) && (path.size() == ChinaPath.size() || path[ChinaPath.size()] == '/');
    std::optional<httplib::Request> stripped;
    if (china) {
      stripped = request;
      stripped->path = request.path.substr(ChinaPath.size());
    }
    const httplib::Request& asked = china ? *stripped : request;
    if (auto fault = FaultFor(options.faults, asked.path))
      Misbehave(*fault, response);
    else
      Dispatch(china ? chinaRoutes : routes, asked, response);
    ReceivedRequest received{request.method, request.path, {}, request.body, response.status};
    for (auto& [name, value] : request.headers) {
      // The server adds these itself; they say nothing about the client.
      if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT")
        received.headers.emplace_back(name, value);
    }
    log.Add(std::move(received));
  }
};

std::string ReceivedRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsNoCase(key, name)) return value;
  }
  return {};
}

Server::Server(Options options) : _impl(std::make_unique<Impl>(std::move(options))) {
  auto& http = _impl->http;
  int threads = std::max(1, _impl->options.threads);
  http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http.set_payload_max_length(_impl->options.maxBodyBytes);
  http.set_keep_alive_timeout(2);
  // The library's default shares the port with any other listener (SO_REUSEPORT), which would let a stale
  // server answer in place of this one; a port in use must fail to bind instead.
  http.set_socket_options([](int socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  // Every path and method reaches Dispatch, which alone decides what exists.
  auto serve = [impl = _impl.get()](const httplib::Request& request, httplib::Response& response) {
    impl->Serve(request, response);
  };
  const char* any = "[\\s\\S]*";
  http.Get(any, serve).Post(any, serve).Put(any, serve).Patch(any, serve).Delete(any, serve).Options(any, serve);
  http.set_exception_handler(
      [](const httplib::Request& request, httplib::Response& response, const std::exception_ptr& e) {
        host::log::EscapedError(fmt::format("services {} {}", request.method, request.path), e);
        Reject(response, 500, "internal error");
      });
  http.set_logger([](const httplib::Request& request, const httplib::Response& response) {
    host::log::Debug("services: {} {} {} -> {}", request.method, Printable(request.path), request.body.size(),
                     response.status);
  });
}

Server::~Server() { Stop(); }

void Server::Start() {
  if (_impl->thread.joinable()) throw host::InvalidOperation("services: already started");
  auto& http = _impl->http;
  int port = _impl->options.port;
  bool bound = port == 0 ? (port = http.bind_to_any_port("127.0.0.1")) > 0 : http.bind_to_port("127.0.0.1", port);
  if (!bound) throw host::IoError(fmt::format("services: cannot listen on 127.0.0.1:{}", _impl->options.port));
  _impl->port = port;
  // Connections made from now on wait in the listen queue until the loop accepts them.
  _impl->thread = std::thread([impl = _impl.get()] {
    impl->http.listen_after_bind();
    impl->loopEnded = true;
  });
  // stop() is lost on a loop that has not begun yet, so Stop() may only come once it runs.
  while (!http.is_running() && !_impl->loopEnded) std::this_thread::yield();
}

void Server::Stop() {
  if (!_impl->thread.joinable()) return;
  _impl->http.stop();
  _impl->thread.join();
}

int Server::Port() const { return _impl->port; }
std::string Server::Origin() const { return fmt::format("http://127.0.0.1:{}", _impl->port); }
std::vector<ReceivedRequest> Server::Received() const { return _impl->log.Snapshot(); }
void Server::ClearReceived() { _impl->log.Clear(); }

std::unique_ptr<Server> StartInProcess(const std::filesystem::path& contentDir, Keys keys,
                                       const std::filesystem::path& dataDir) {
  Options options;
  options.content = contentDir;
  options.data = dataDir;
  options.keys = std::move(keys);
  auto server = std::make_unique<Server>(std::move(options));
  server->Start();
  return server;
}

}  // namespace rondix::services
