#pragma once
// HTTP that never blocks a frame: transfers run on one worker thread, results come back through the host's
// main-thread queue. Process-wide settings (reachability, routes) live in a slot of the running host.
#include "host/io/Json.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host::io {

enum class HttpMethod { Get, Post, Put, Delete };

enum class HttpResult {
  InProgress,
  Success,
  ConnectionError,      // no answer: unreachable, refused, time-out, too many redirects, aborted, bad URL
  ProtocolError,        // the server answered with a status of 400 or more
  DataProcessingError,  // the answer could not be taken in: a body over the bound, a file that cannot be written
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// What an answer held in memory may hold unless its caller knows better: configurations, tokens and replies to
// event batches are a few kilobytes, and a wider bound only lets a server spend the device's memory.
inline constexpr size_t MaxAnswerBytesInMemory = size_t{8} << 20;
// What an answer written to a file may hold unless its caller knows better: the cache it lands in is the bound.
inline constexpr size_t MaxAnswerBytesToFile = size_t{256} << 20;
// The body of an error answer is kept for the caller to read the server's reason; past this it is cut.
inline constexpr size_t MaxErrorBodyBytes = size_t{16} << 10;

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url{};
  HttpHeaders headers{};  // sent in this order; names and values with CR or LF are refused
  std::string body{};
  double timeoutSeconds = 30;  // for the whole exchange; 0 for none
  // When set, a successful body goes to this file (replaced whole once complete) instead of memory.
  std::optional<std::filesystem::path> downloadTo{};
  // Refused as soon as the answer announces more or streams past it (after decompression); unset, one of the
  // bounds above by where the body goes.
  std::optional<size_t> maxBodyBytes{};
  // When set, a successful answer held in memory is also parsed as JSON within these limits on the transfer
  // thread: an answer of megabytes takes a second to parse, which the main thread would spend in one frame.
  std::optional<JsonLimits> parseJson{};
};

// One request. Main thread only.
class HttpOperation {
 public:
  bool Done() const { return _result != HttpResult::InProgress; }
  HttpResult Result() const { return _result; }
  long StatusCode() const { return _status; }  // 0 when no answer came
  // The first header of that name, ignoring case.
  std::optional<std::string_view> ResponseHeader(std::string_view name) const;
  // The answer's body; for a download, empty unless the server answered with an error status. Empty when the
  // answer was over its bound; an error answer's first MaxErrorBodyBytes.
  const std::string& Body() const { return _body; }
  const std::string& Error() const { return _error; }  // why it failed, in words
  const std::string& Url() const { return _url; }
  // The body as parsed on the transfer thread when the request asked for it; null when it was not asked for,
  // the answer failed, or the body is not JSON within the limits (the reason then in JsonError).
  const std::shared_ptr<const Json>& ParsedJson() const { return _json; }
  const std::string& JsonError() const { return _jsonError; }
  // Ends the request at once as a ConnectionError; its callback is not called.
  void Abort();

 private:
  friend class HttpClient;
  std::string _url;
  HttpResult _result = HttpResult::InProgress;
  long _status = 0;
  HttpHeaders _responseHeaders;
  std::string _body;
  std::string _error;
  std::shared_ptr<const Json> _json;
  std::string _jsonError;
  std::function<void(HttpOperation&)> _onDone;
  std::function<void()> _abort;
};

using HttpCallback = std::function<void(HttpOperation&)>;

// An answer's body as it may go to the log: in double quotes, at most LoggedBodyBytes of it, every byte outside
// printable ASCII (a line break that would forge a log line, a terminal's escape) and every quote or backslash
// written as an escape, and the count of bytes left out.
std::string QuotedForLog(std::string_view body);
inline constexpr size_t LoggedBodyBytes = 200;

// Redirects are followed up to five times. The caller's headers go only to the origin (scheme, host, port) they were
// meant for; a redirect from https to http, or one that would carry a body to another origin, ends the request as a
// ConnectionError. The reason, or empty when a redirect may be followed.
std::string RedirectRefusal(std::string_view from, std::string_view to, bool carriesBody);

// Main thread. Starts the request and returns at once. The callback (optional) runs once from the main-thread queue
// when it ends, never inside Send. A request that cannot start (offline, not http or https, a malformed URL) is
// Done on return as a ConnectionError. ArgumentError for headers with CR, LF or a bad name.
std::shared_ptr<HttpOperation> Send(HttpRequest request, HttpCallback onDone = {});

// Main thread. While unreachable, every request fails at once, and those under way fail as ConnectionError.
void SetNetworkReachable(bool reachable);
bool NetworkReachable();

// Main thread. Connections to `host` (any port) go to 127.0.0.1:`port`, never through a proxy, so that addresses
// naming a fixed origin stay valid whatever port the local services got. Port 0 removes the route.
void SetOriginRoute(const std::string& host, int port);

// Main thread. Blocks until a result is waiting in the main-thread queue or `seconds` pass; true when one is.
// For drivers on a simulated clock, which must not outrun real transfers.
bool WaitForHttpResult(double seconds);

// Requests started and not yet delivered.
size_t HttpRequestsUnderWay();

}  // namespace host::io
