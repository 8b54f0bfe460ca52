/*
 * Wraps one engine HTTP operation, which exists only once SendWebRequest has run. The setters fill
 * the request description before that, and the readers afterwards answer from the operation, or
 * with a neutral value while there is none. Dispose blocks any later send and stops an exchange
 * still under way.
 */
#include "kits/base-kit/network/WebRequest.h"

#include "host/core/Errors.h"

#include <nlohmann/json.hpp>

namespace QUV::Kit::BaseKit::Network {

WebRequest::WebRequest(host::io::HttpMethod method, std::string url) {
  _request.method = method;
  _request.url = std::move(url);
  _request.timeoutSeconds = 0;  // the wrapper keeps time, to the frame
}

WebRequest::~WebRequest() { Dispose(); }

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_unique<WebRequest>(host::io::HttpMethod::Get, std::move(url));
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  auto r = std::make_unique<WebRequest>(host::io::HttpMethod::Post, std::move(url));
  r->SetBody(std::move(body));
  r->SetRequestHeader("Content-Type", std::move(contentType));
  return r;
}

// Names are compared exactly, case included; setting the same name again replaces its value in
// place, so the list holds one entry per spelling.
void WebRequest::SetRequestHeader(std::string name, std::string value) {
  for (auto& [n, v] : _request.headers)
    if (n == name) {
      v = std::move(value);
      return;
    }
  _request.headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SendWebRequest() {
  // A second call does nothing, so sending again takes a new object.
  if (_operation || _disposed) return;
  _operation = host::io::Send(_request);
}

bool WebRequest::IsDone() const { return _operation && _operation->Done(); }

WebRequest::Result WebRequest::GetResult() const {
  // A request not yet sent reads as in progress, so a caller cannot take it for a failure.
  if (!_operation) return Result::InProgress;
  switch (_operation->Result()) {
    case host::io::HttpResult::InProgress:
      return Result::InProgress;
    case host::io::HttpResult::Success:
      return Result::Success;
    case host::io::HttpResult::ConnectionError:
      return Result::ConnectionError;
    case host::io::HttpResult::ProtocolError:
      return Result::ProtocolError;
    case host::io::HttpResult::DataProcessingError:
      return Result::DataProcessingError;
  }
  // Reached only by a value outside the listed ones, which then counts as a failure.
  return Result::ConnectionError;
}

// Zero means that nothing was sent yet.
long WebRequest::ResponseCode() const { return _operation ? _operation->StatusCode() : 0; }

std::string WebRequest::Error() const {
  if (!_operation) return {};
  // For a protocol error the text is made from the status code: 404 gives "HTTP/1.1 404".
  if (_operation->Result() == host::io::HttpResult::ProtocolError)
    return "HTTP/1.1 " + std::to_string(_operation->StatusCode());
  return _operation->Error();
}

std::string WebRequest::Text() const {
  if (!_operation || !_keepResponse) return {};
  return _operation->Body();
}

void WebRequest::SetParseJson(bool parse) {
  if (parse)
    _request.parseJson = host::io::JsonLimits{};
  else
    _request.parseJson.reset();
}

std::shared_ptr<const host::io::Json> WebRequest::ParsedJson() const {
  if (_operation && _keepResponse) {
    if (_operation->ParsedJson()) return _operation->ParsedJson();
    // A failed parse on arrival is raised here, when the caller asks for the record, instead of
    // parsing the same text again.
    if (!_operation->JsonError().empty()) throw host::FormatError(_operation->JsonError());
  }
  // Nothing is stored, so each call that gets here parses the text anew.
  return std::make_shared<const host::io::Json>(host::io::ParseJson(Text()));
}

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
  if (!_operation) return std::nullopt;
  auto v = _operation->ResponseHeader(name);
  // The value is copied into a string of its own, so it does not depend on the operation's
  // lifetime.
  return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
}

void WebRequest::Abort() {
  if (_operation && !_operation->Done()) _operation->Abort();
}

void WebRequest::Dispose() {
  // The destructor calls this too, so a second call must be harmless.
  if (_disposed) return;
  _disposed = true;
  if (_operation && !_operation->Done()) _operation->Abort();
}

}  // namespace QUV::Kit::BaseKit::Network
