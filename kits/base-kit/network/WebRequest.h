#pragma once
// One HTTP exchange as the kits see it: built whole (method, address, headers, body, how the answer is
// taken in), sent once, then read. A retry builds a new one. Main thread only.
#include "host/io/Http.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace QUV::Kit::BaseKit::Network {

class WebRequest {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  WebRequest(host::io::HttpMethod method, std::string url);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  static std::unique_ptr<WebRequest> Get(std::string url);
  static std::unique_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

  void SetRequestHeader(std::string name, std::string value);
  void SetBody(std::string body) { _request.body = std::move(body); }
  // Without a response handler the answer's body is not kept.
  void SetKeepResponse(bool keep) { _keepResponse = keep; }
  bool HasResponseHandler() const { return _keepResponse || _request.downloadTo.has_value(); }
  // The answer's body goes to this file instead of memory.
  void SetDownloadFile(std::filesystem::path path) { _request.downloadTo = std::move(path); }
  // The most the answer may hold; unset, the HTTP layer's bound for where it goes.
  void SetMaxBodyBytes(size_t bytes) { _request.maxBodyBytes = bytes; }
  // The answer is parsed as JSON as it arrives, off the main thread; ParsedJson() then only hands it over.
  void SetParseJson(bool parse);
  bool ParsesJson() const { return _request.parseJson.has_value(); }

  const std::string& Url() const { return _request.url; }
  const std::string& Body() const { return _request.body; }
  const host::io::HttpHeaders& Headers() const { return _request.headers; }

  void SendWebRequest();
  bool IsDone() const;
  Result GetResult() const;
  long ResponseCode() const;
  std::string Error() const;
  // The answer's body as text; empty without a response handler.
  std::string Text() const;
  // The answer's body as JSON: parsed on arrival when asked for, else now. FormatError when it is not JSON.
  std::shared_ptr<const host::io::Json> ParsedJson() const;
  std::optional<std::string> ResponseHeader(std::string_view name) const;
  void Abort();
  // Ends the exchange and forgets the answer.
  void Dispose();

 private:
  host::io::HttpRequest _request;
  std::shared_ptr<host::io::HttpOperation> _operation;
  bool _keepResponse = true;
  bool _disposed = false;
};

}  // namespace QUV::Kit::BaseKit::Network
