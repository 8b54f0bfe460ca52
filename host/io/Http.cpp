/*
 * Runs HTTP requests on one worker thread through libcurl's multi interface and delivers results
 * on the main thread. Send checks a request, then HttpClient::Start builds a Transfer and queues
 * it under _mutex; Work performs it, follows redirects and has Finish turn its end into an
 * Outcome. Post puts that on the host's queue, where the matching HttpOperation is filled in and
 * its callback run. A queued transfer belongs to the worker, operations and _live to the main
 * thread, and only the id links them. BeginWork and EndWork bracket each entry of _live.
 */
#include "host/io/Http.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace host::io {
namespace fs = std::filesystem;

namespace {

// The sizes are compared first, since std::equal reads as many characters of b as a has. The casts
// matter because std::tolower is undefined for the negative values a plain char may hold.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsTokenChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Send runs this before anything else, so a bad header raises ArgumentError instead of giving a
// failed operation. A line break in a value would end the header early and let the rest pass for
// further headers.
void CheckHeader(const std::string& name, const std::string& value) {
  if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
    throw ArgumentError(fmt::format("The header name \"{}\" is not a valid token", name));
  // The explicit length of 3 keeps the NUL in the set; without it the view would end before the
  // NUL.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
    throw ArgumentError(fmt::format("The value of header {} holds a line break", name));
}

// Empty unless the URL is absolute http or https.
std::string UrlProblem(const std::string& url) {
  CURLU* parsed = curl_url();
  std::string problem;
  // With this flag libcurl also parses schemes it cannot fetch, so they reach the more precise
  // message below.
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    problem = fmt::format("\"{}\" is not a valid URL", url);
  } else {
    char* scheme = nullptr;
    curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
    std::string s = scheme ? scheme : "";
    curl_free(scheme);
    if (s != "http" && s != "https") problem = fmt::format("Only http and https URLs are fetched, not \"{}\"", url);
  }
  curl_url_cleanup(parsed);
  return problem;
}

struct UrlParts {
  std::string scheme, origin;  // origin: scheme://host:port, the port filled in when the URL leaves it out
};

std::optional<UrlParts> Parts(std::string_view url) {
  CURLU* parsed = curl_url();
  std::optional<UrlParts> parts;
  if (curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(parsed, CURLUPART_HOST, &host, 0);
    curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
    if (scheme && host) {
      std::string lowerHost = host;
      std::transform(lowerHost.begin(), lowerHost.end(), lowerHost.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      parts = UrlParts{scheme, fmt::format("{}://{}:{}", scheme, lowerHost, port ? port : "")};
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(parsed);
  return parts;
}

// Redirect statuses after which the method and its body are sent again; after the others the next request is a
// bodiless GET, as every client does for POST.
bool KeepsMethod(long status) { return status == 307 || status == 308; }

}  // namespace

// The bound counts bytes of the body, not of the output, where an escaped byte takes up to four
// characters. A line feed becomes \x0a, so one body cannot spread over several log lines.
std::string QuotedForLog(std::string_view body) {
  std::string out = "\"";
  for (char c : body.substr(0, LoggedBodyBytes)) {
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\')
      out.append(1, '\\').append(1, c);
    else if (u < 0x20 || u >= 0x7F)
      out += fmt::format("\\x{:02x}", u);
    else
      out += c;
  }
  out += '"';
  if (body.size() > LoggedBodyBytes) out += fmt::format(" and {} bytes more", body.size() - LoggedBodyBytes);
  return out;
}

// Judges a single hop and gives the reason against it, or an empty string when it may be followed.
std::string RedirectRefusal(std::string_view from, std::string_view to, bool carriesBody) {
  auto source = Parts(from), target = Parts(to);
  if (!source || !target) return fmt::format("A redirect to \"{}\" names no valid URL", to);
  if (target->scheme != "http" && target->scheme != "https")
    return fmt::format("A redirect to \"{}\" leaves http and https", to);
  if (source->scheme == "https" && target->scheme == "http")
    return fmt::format("A redirect from https to \"{}\" would send the request unencrypted", to);
  if (carriesBody && source->origin != target->origin)
    return fmt::format("A redirect to \"{}\" would carry the request's body to another host", to);
  return {};
}

// Owns the worker thread and every transfer under way. Made on the first request, destroyed with the host.
class HttpClient {
 public:
  HttpClient() : _queue(&Host::Current().Queue()) {
    static std::once_flag once;
    // libcurl's global set-up is for the whole process, while a client belongs to one host, so a
    // later client must not repeat it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
    // Started last, in the constructor's body, where _multi is set and the members declared after
    // _worker already exist; Work uses them at once.
    _worker = std::thread([this] { Work(); });
  }

  ~HttpClient() {
    {
      std::lock_guard lock(_mutex);
      _stop = true;
    }
    curl_multi_wakeup(_multi);
    _worker.join();
    for (auto& [id, op] : _live) {
      op->_result = HttpResult::ConnectionError;
      op->_error = "The host stopped";
      // The caller's pointer can keep an operation alive after the client is gone, and _abort
      // captures the client, so it is cleared. The callback is dropped without being called.
      op->_abort = nullptr;
      op->_onDone = nullptr;
      _queue->EndWork();
    }
    curl_multi_cleanup(_multi);
  }

  // Main thread. The transfer is built completely before it is pushed to _incoming; from then on
  // it is the worker's, and this side keeps only its id.
  std::shared_ptr<HttpOperation> Start(HttpRequest request, HttpCallback onDone,
                                       const std::map<std::string, int>& routes) {
    auto op = std::make_shared<HttpOperation>();
    op->_url = request.url;
    op->_onDone = std::move(onDone);
    auto transfer = std::make_unique<Transfer>();
    transfer->id = _nextId++;
    transfer->maxBody =
        request.maxBodyBytes.value_or(request.downloadTo ? MaxAnswerBytesToFile : MaxAnswerBytesInMemory);
    transfer->downloadTo = request.downloadTo;
    transfer->parseJson = request.parseJson;
    // The request has lost its body from here on; Configure reads only the timeout from it.
    transfer->requestBody = std::move(request.body);
    transfer->method = request.method;
    transfer->callerHeaders = request.headers;
    transfer->url = request.url;
    Configure(*transfer, request, routes);
    uint64_t id = transfer->id;
    op->_abort = [this, id] { Forget(id); };
    _live.emplace(id, op);
    _queue->BeginWork();
    {
      std::lock_guard lock(_mutex);
      _incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(_multi);
    return op;
  }

  // Every request under way ends now as a ConnectionError, callbacks delivered through the queue.
  void FailAll(const std::string& why) {
    // The map is emptied first, so a result the worker has already posted finds no entry and is
    // dropped. Callbacks are posted and not called, so none of them runs while other requests are
    // still being failed.
    auto live = std::move(_live);
    _live.clear();
    for (auto& [id, op] : live) {
      Cancel(id);
      op->_result = HttpResult::ConnectionError;
      op->_error = why;
      op->_abort = nullptr;
      _queue->EndWork();
      _queue->Post([op = op] { Deliver(*op); });
    }
  }

  bool Wait(double seconds) {
    std::unique_lock lock(_mutex);
    // A result posted before this call and not yet taken by the main thread ends the wait at once.
    return _resultReady.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return _undelivered > 0; });
  }

  size_t UnderWay() const { return _live.size(); }

  // A request that never started: done on return, its callback on the next frame.
  static std::shared_ptr<HttpOperation> FailAtOnce(std::string url, std::string why, HttpCallback onDone) {
    auto op = std::make_shared<HttpOperation>();
    op->_url = std::move(url);
    op->_result = HttpResult::ConnectionError;
    op->_error = std::move(why);
    op->_onDone = std::move(onDone);
    if (op->_onDone) Host::Current().Queue().Post([op] { Deliver(*op); });
    return op;
  }

  static void Deliver(HttpOperation& op) {
    // Taken out before the call, so that what the callback captured is freed when it returns and
    // not when the operation goes.
    if (auto callback = std::move(op._onDone)) callback(op);
  }

 private:
  // Must stay at one address while its handle lives: libcurl holds pointers to it, to errorBuffer
  // and to the bytes of requestBody. Moving the unique_ptr between lists leaves the object where
  // it is.
  struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_slist* connectTo = nullptr;
    std::string requestBody, noProxy;
    HttpMethod method = HttpMethod::Get;
    HttpHeaders callerHeaders;
    std::string url;       // of the request under way, after the redirects so far
    bool foreign = false;  // a redirect left the first origin: the caller's headers stay behind
    std::optional<std::chrono::steady_clock::time_point> deadline;  // of the whole exchange, redirects included
    int redirects = 0;
    size_t maxBody = 0;
    size_t received = 0;
    std::optional<fs::path> downloadTo;
    std::optional<JsonLimits> parseJson;
    fs::path partial;
    int fd = -1;
    std::string body;
    HttpHeaders responseHeaders;
    HttpResult failure = HttpResult::InProgress;  // set when taking the body in failed
    std::string failureText;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The handle goes before the lists it refers to. A descriptor still open here means the
    // download was not completed, so its partial file is removed.
    ~Transfer() {
      if (easy) curl_easy_cleanup(easy);
      curl_slist_free_all(headers);
      curl_slist_free_all(connectTo);
      if (fd >= 0) {
        ::close(fd);
        ::unlink(partial.c_str());
      }
    }
  };

  // What crosses from the worker to the main thread: plain values under the transfer's id, so that
  // the worker never touches an HttpOperation.
  struct Outcome {
    uint64_t id;
    HttpResult result;
    long status;
    HttpHeaders headers;
    std::string body, error;
    std::shared_ptr<const Json> json;
    std::string jsonError;
  };

  // Runs on the main thread, before the worker knows the transfer. The options set here outlast a
  // redirect, because the same handle is used again; Aim sets those that change with each hop, and
  // Redirect shortens the timeout.
  void Configure(Transfer& t, const HttpRequest& request, const std::map<std::string, int>& routes) {
    t.easy = curl_easy_init();
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, not by the library, which would send the caller's keys to any host named.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // A timeout of zero or less becomes 0, which libcurl takes as no limit; the deadline then
    // stays unset too.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0.0, request.timeoutSeconds) * 1000.0));
    if (request.timeoutSeconds > 0)
      t.deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                          std::chrono::duration<double>(request.timeoutSeconds));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpClient::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpClient::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    Aim(t);

    for (const auto& [host, port] : routes) {
      std::string entry = fmt::format("{}::127.0.0.1:{}", host, port);
      t.connectTo = curl_slist_append(t.connectTo, entry.c_str());
      t.noProxy += (t.noProxy.empty() ? "" : ",") + host;
    }
    if (t.connectTo) {
      curl_easy_setopt(e, CURLOPT_CONNECT_TO, t.connectTo);
      curl_easy_setopt(e, CURLOPT_NOPROXY, t.noProxy.c_str());
    }
  }

  // The address, method, body and headers of the next request of a transfer: the first, or one after a redirect.
  static void Aim(Transfer& t) {
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    // The handle is idle whenever this runs, either before its first request or after Work took it
    // out of _multi, so the old list can be freed before the new one is set.
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
    if (!t.foreign) {
      for (const auto& [name, value] : t.callerHeaders) {
        // "Name;" is how an empty value is sent.
        std::string line = name;
        if (value.empty())
          line += ';';
        else
          line.append(": ").append(value);
        t.headers = curl_slist_append(t.headers, line.c_str());
      }
    }
    // A name with nothing after the colon removes a header that libcurl would add itself, here the
    // Expect: 100-continue that can hold a larger body back.
    t.headers = curl_slist_append(t.headers, "Expect:");
    // A body goes with exactly the content type the caller names, and none when it names none.
    bool typed = !t.foreign && std::any_of(t.callerHeaders.begin(), t.callerHeaders.end(),
                                           [](const auto& h) { return EqualIgnoringCase(h.first, "Content-Type"); });
    if (!typed) t.headers = curl_slist_append(t.headers, "Content-Type:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    // POST and PUT count as sending a body even when it is empty; GET and DELETE only when there
    // is one.
    bool sendsBody = t.method == HttpMethod::Post || t.method == HttpMethod::Put || !t.requestBody.empty();
    static constexpr const char* Verbs[] = {"GET", "POST", "PUT", "DELETE"};
    if (t.method == HttpMethod::Get && !sendsBody) {
      // Puts a handle that last sent a POST back to a plain GET and clears the verb set for an
      // earlier hop.
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, static_cast<char*>(nullptr));
      return;
    }
    if (sendsBody) {
      // libcurl keeps this pointer and copies nothing, so requestBody must not change while the
      // request runs. The explicit size lets a body hold NUL bytes.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.requestBody.data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.requestBody.size()));
    }
    // Setting the body already makes the request a POST, so that needs no override. Other verbs
    // are looked up by the enum's value, so the table must keep the enum's order.
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST,
                     t.method == HttpMethod::Post ? nullptr : const_cast<char*>(Verbs[static_cast<int>(t.method)]));
  }

  // Worker thread. After a redirect answer: aims the transfer at its target and gives true, or gives false with
  // the transfer's failure set. Up to five redirects, as browsers allow far more and no service of ours needs one.
  static bool Redirect(Transfer& t, long status) {
    char* location = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
    // libcurl resolves a relative Location against the current URL. The text belongs to the
    // handle, so it is copied before the handle is used again.
    std::string target = location ? location : "";
    // Set in advance so that each early return below reports a failure; it goes back to InProgress
    // once the redirect is accepted.
    t.failure = HttpResult::ConnectionError;
    // The fifth redirect is still followed; the sixth ends the transfer.
    if (++t.redirects > MaxRedirects) {
      t.failureText = fmt::format("More than {} redirects", MaxRedirects);
      return false;
    }
    // A POST goes on as a GET without its body after 301, 302 or 303. PUT and DELETE keep their
    // method after 301 and 302 and turn into a GET only after 303.
    if (!KeepsMethod(status) && t.method == HttpMethod::Post) {
      t.method = HttpMethod::Get;
      t.requestBody.clear();
    }
    if (status == 303) {
      t.method = HttpMethod::Get;
      t.requestBody.clear();
    }
    // Worked out after the method may have changed: a POST that became a GET carries nothing and
    // may go to another host.
    bool carriesBody = t.method == HttpMethod::Post || t.method == HttpMethod::Put || !t.requestBody.empty();
    if (std::string refusal = RedirectRefusal(t.url, target, carriesBody); !refusal.empty()) {
      t.failureText = refusal;
      return false;
    }
    if (t.deadline) {
      // Each hop gets what is left of the total: a 10 second request redirected after 4 seconds
      // gets 6000 ms. With nothing left it must fail here, because a timeout of 0 would mean no
      // limit.
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*t.deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        t.failureText = "The request timed out between redirects";
        return false;
      }
      curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    }
    // RedirectRefusal has already parsed both URLs, so both optionals hold a value. Once set,
    // foreign is never cleared: a chain that returns to the first origin still goes without the
    // caller's headers.
    auto from = Parts(t.url), to = Parts(target);
    if (from->origin != to->origin) t.foreign = true;
    t.url = target;
    t.failure = HttpResult::InProgress;
    t.responseHeaders.clear();
    t.body.clear();
    t.received = 0;
    Aim(t);
    return true;
  }

  static constexpr int MaxRedirects = 5;

  static long Status(const Transfer& t) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
  }

  static std::optional<std::string_view> Header(const Transfer& t, std::string_view name) {
    for (const auto& [key, value] : t.responseHeaders)
      if (EqualIgnoringCase(key, name)) return value;
    return std::nullopt;
  }

  // An answer such as 304, or a 301 without a Location, is not followed and is handled like any
  // other answer.
  static bool IsRedirect(const Transfer& t, long status) {
    return (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) &&
           Header(t, "Location").has_value();
  }

  // Records the reason and frees the body taken so far. The callbacks then return 0, which makes
  // libcurl stop the transfer.
  static bool Refuse(Transfer& t, std::string why) {
    t.failure = HttpResult::DataProcessingError;
    t.failureText = std::move(why);
    t.body.clear();
    t.body.shrink_to_fit();
    return false;
  }

  // libcurl calls this once for each header line, including the status line and the blank line at
  // the end.
  static size_t OnHeader(char* data, size_t, size_t n, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
      t.responseHeaders.clear();  // a new answer: after a redirect or an interim status
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      t.responseHeaders.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    } else if (line.empty()) {
      // The headers are complete: an answer that announces more than its bound is refused before any of it comes.
      long status = Status(t);
      auto length = Header(t, "Content-Length");
      uint64_t announced = 0;
      // A length that is missing or not a number is left to the running count in OnBody, which
      // also cuts the body of an error answer short.
      if (status >= 200 && status < 300 && length &&
          std::from_chars(length->data(), length->data() + length->size(), announced).ec == std::errc{} &&
          announced > t.maxBody) {
        Refuse(t, fmt::format("The answer announces {} bytes, over the {} allowed", announced, t.maxBody));
        return 0;
      }
    }
    return n;
  }

  static size_t OnBody(char* data, size_t, size_t n, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    long status = Status(t);
    if (IsRedirect(t, status)) return n;  // what a redirect says besides its target is not kept
    if (status >= 400) {
      // Keeps the start of an error's body and drops the rest, yet claims all n bytes, so the
      // transfer ends normally and Finish can report the status. The inner min keeps the
      // subtraction from wrapping.
      t.body.append(data, std::min(n, MaxErrorBodyBytes - std::min(MaxErrorBodyBytes, t.body.size())));
      return n;
    }
    // received never exceeds maxBody, so this subtraction cannot wrap, while received + n could.
    // With a bound of 100 and 90 received, 10 more bytes pass and 11 are refused.
    if (n > t.maxBody - t.received) {
      Refuse(t, fmt::format("The answer's body is over the {} bytes allowed", t.maxBody));
      return 0;
    }
    t.received += n;
    if (!t.downloadTo) {
      // Grown by doubling up to the bound, never past it: a refused answer costs no more than its bound.
      if (t.body.capacity() < t.body.size() + n)
        t.body.reserve(std::min(t.maxBody, std::max(t.body.size() + n, t.body.capacity() * 2)));
      t.body.append(data, n);
      return n;
    }
    // The file is made with the first bytes of the body, so an answer refused by its headers
    // leaves nothing on disk.
    if (t.fd < 0 && !OpenPartial(t)) return 0;
    for (size_t done = 0; done < n;) {
      ssize_t w = ::write(t.fd, data + done, n - done);
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        t.failure = HttpResult::DataProcessingError;
        t.failureText = fmt::format("Cannot write {}: {}", t.partial.string(), std::strerror(errno));
        return 0;
      }
      done += static_cast<size_t>(w);
    }
    return n;
  }

  static bool OpenPartial(Transfer& t) {
    std::error_code ec;
    fs::create_directories(t.downloadTo->parent_path(), ec);
    t.partial = *t.downloadTo;
    t.partial += fmt::format(".part-{}-{}", ::getpid(), t.id);
    t.fd = ::open(t.partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (t.fd >= 0) return true;
    t.failure = HttpResult::DataProcessingError;
    t.failureText = fmt::format("Cannot write {}: {}", t.partial.string(), std::strerror(errno));
    return false;
  }

  // Worker thread: the end of one transfer, sorted into a result.
  Outcome Finish(Transfer& t, CURLcode code) {
    Outcome o{t.id, HttpResult::Success, 0, std::move(t.responseHeaders), std::move(t.body), {}, {}, {}};
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &o.status);
    // The transfer's own failure comes first: when a callback stopped it, libcurl's code says only
    // that writing failed.
    if (t.failure != HttpResult::InProgress) {
      o.result = t.failure;
      o.error = t.failureText;
    } else if (code != CURLE_OK) {
      o.result = HttpResult::ConnectionError;
      o.error =
          t.errorBuffer[0] ? fmt::format("{}: {}", curl_easy_strerror(code), t.errorBuffer) : curl_easy_strerror(code);
    } else if (o.status >= 400) {
      o.result = HttpResult::ProtocolError;
      o.error = fmt::format("HTTP {}", o.status);
    } else if (t.downloadTo) {
      // An answer with an empty body never opened the partial file, so it is made here and the
      // target still comes to exist.
      if (t.fd < 0 && !OpenPartial(t)) {
        o.result = HttpResult::DataProcessingError;
        o.error = t.failureText;
      } else {
        bool written = ::fsync(t.fd) == 0 && ::close(t.fd) == 0;
        t.fd = -1;
        if (!written || ::rename(t.partial.c_str(), t.downloadTo->c_str()) != 0) {
          o.result = HttpResult::DataProcessingError;
          o.error = fmt::format("Cannot write {}: {}", t.downloadTo->string(), std::strerror(errno));
          ::unlink(t.partial.c_str());
        }
      }
    } else if (t.parseJson) {
      try {
        // Parsed on the worker, so a large answer does not hold up a frame. Text that does not
        // parse leaves the result at Success, with json null and the reason in jsonError.
        o.json = std::make_shared<const Json>(ParseJson(o.body, *t.parseJson));
      } catch (const std::exception& e) {
        o.jsonError = e.what();
      }
    }
    return o;
  }

  void Work() {
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> running;
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> incoming;
      std::vector<uint64_t> cancelled;
      {
        std::lock_guard lock(_mutex);
        if (_stop) break;
        incoming.swap(_incoming);
        cancelled.swap(_cancelled);
      }
      // Added before the cancellations are looked at: a request started and aborted between two
      // rounds is in both lists, and its id must be found in running.
      for (auto& t : incoming) {
        curl_multi_add_handle(_multi, t->easy);
        running.emplace(t->id, std::move(t));
      }
      for (uint64_t id : cancelled) {
        if (auto it = running.find(id); it != running.end()) {
          curl_multi_remove_handle(_multi, it->second->easy);
          running.erase(it);
        }
      }
      int active = 0;
      curl_multi_perform(_multi, &active);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
        // Copied now, because the message is no longer valid once its handle is removed.
        CURLcode code = message->data.result;
        curl_multi_remove_handle(_multi, t->easy);
        if (long status = Status(*t);
            code == CURLE_OK && t->failure == HttpResult::InProgress && IsRedirect(*t, status)) {
          if (Redirect(*t, status)) {
            curl_multi_add_handle(_multi, t->easy);
            continue;
          }
        }
        Outcome outcome = Finish(*t, code);
        running.erase(t->id);
        Post(std::move(outcome));
      }
      // Sleeps until a socket is ready, a second has passed or another thread calls
      // curl_multi_wakeup. A wake-up sent just before the sleep is not lost; it ends the sleep at
      // once.
      curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
    }
    // Handles have to leave _multi before they are cleaned up, which happens as running goes out
    // of scope.
    for (auto& [id, t] : running) curl_multi_remove_handle(_multi, t->easy);
  }

  void Post(Outcome outcome) {
    // Counted and queued under one lock: a driver that saw the count must find the result in the queue at its
    // next frame, or it would run frames at full speed while the answer is still on its way.
    std::lock_guard lock(_mutex);
    ++_undelivered;
    _resultReady.notify_all();
    // The queue must run this later and not inside Post: _mutex is held here and the function
    // locks it again.
    _queue->Post([this, o = std::move(outcome)]() mutable {
      {
        std::lock_guard lock(_mutex);
        --_undelivered;
      }
      auto it = _live.find(o.id);
      if (it == _live.end()) return;  // aborted or failed meanwhile
      // The entry is erased and the work ended before the callback runs, so a callback that sends
      // again or reads HttpRequestsUnderWay no longer counts this request.
      auto op = it->second;
      _live.erase(it);
      op->_status = o.status;
      op->_responseHeaders = std::move(o.headers);
      op->_body = std::move(o.body);
      op->_error = std::move(o.error);
      op->_json = std::move(o.json);
      op->_jsonError = std::move(o.jsonError);
      op->_result = o.result;
      op->_abort = nullptr;
      _queue->EndWork();
      Deliver(*op);
    });
  }

  void Cancel(uint64_t id) {
    {
      std::lock_guard lock(_mutex);
      _cancelled.push_back(id);
    }
    curl_multi_wakeup(_multi);
  }

  // Reached through _abort on the main thread. With the entry gone, a result posted meanwhile is
  // ignored.
  void Forget(uint64_t id) {
    auto it = _live.find(id);
    if (it == _live.end()) return;
    it->second->_onDone = nullptr;
    _live.erase(it);
    _queue->EndWork();
    Cancel(id);
  }

  MainThreadQueue* _queue;
  CURLM* _multi = nullptr;
  std::thread _worker;
  uint64_t _nextId = 1;
  std::unordered_map<uint64_t, std::shared_ptr<HttpOperation>> _live;  // main thread

  std::mutex _mutex;  // guards what follows
  std::condition_variable _resultReady;
  std::vector<std::unique_ptr<Transfer>> _incoming;
  std::vector<uint64_t> _cancelled;
  size_t _undelivered = 0;
  bool _stop = false;
};

namespace {

// One for each host. The client is made by the first request that passes the checks in Send, so
// merely asking about the network starts no thread.
struct HttpState {
  bool reachable = true;
  std::map<std::string, int> routes;
  std::unique_ptr<HttpClient> client;  // last member: goes first, while the rest is intact
  HttpClient& Client() {
    if (!client) client = std::make_unique<HttpClient>();
    return *client;
  }
};

HttpState& State() { return Host::Current().Slot<HttpState>(); }

}  // namespace

// A request aborted while under way never gets its callback. Forget drops the pointer held in
// _live, so the caller's own must keep the operation alive until this returns.
void HttpOperation::Abort() {
  if (Done()) return;
  _result = HttpResult::ConnectionError;
  _error = "The request was aborted";
  if (auto abort = std::move(_abort)) abort();
  _onDone = nullptr;
}

std::optional<std::string_view> HttpOperation::ResponseHeader(std::string_view name) const {
  for (const auto& [key, value] : _responseHeaders)
    if (EqualIgnoringCase(key, name)) return value;
  return std::nullopt;
}

std::shared_ptr<HttpOperation> Send(HttpRequest request, HttpCallback onDone) {
  for (const auto& [name, value] : request.headers) CheckHeader(name, value);
  HttpState& state = State();
  // A bad URL or an unreachable network gives an operation that has already failed, so callers
  // learn of it through the usual callback.
  if (std::string problem = UrlProblem(request.url); !problem.empty())
    return HttpClient::FailAtOnce(std::move(request.url), std::move(problem), std::move(onDone));
  if (!state.reachable)
    return HttpClient::FailAtOnce(std::move(request.url), "The network is unreachable", std::move(onDone));
  return state.Client().Start(std::move(request), std::move(onDone), state.routes);
}

void SetNetworkReachable(bool reachable) {
  HttpState& state = State();
  state.reachable = reachable;
  // Becoming reachable again restarts nothing; it only lets later calls to Send through.
  if (!reachable && state.client) state.client->FailAll("The network became unreachable");
}

bool NetworkReachable() { return State().reachable; }

// Port 0 removes the route. Routes are copied into a transfer when it starts, so a change does not
// reach requests under way.
void SetOriginRoute(const std::string& host, int port) {
  if (port < 0 || port > 65535) throw ArgumentError(fmt::format("Port {} is out of range", port));
  if (port == 0)
    State().routes.erase(host);
  else
    State().routes[host] = port;
}

bool WaitForHttpResult(double seconds) {
  HttpState& state = State();
  // Without a client no request has been started, so this gives false at once instead of sleeping.
  return state.client && state.client->Wait(seconds);
}

size_t HttpRequestsUnderWay() {
  HttpState& state = State();
  // An answer that has arrived still counts until the main thread has taken it from the queue.
  return state.client ? state.client->UnderWay() : 0;
}

}  // namespace host::io
