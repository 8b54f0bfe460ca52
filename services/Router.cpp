#include "services/Router.h"

#include "services/Server.h"

#include <algorithm>
#include <cctype>

namespace rondix::services {
namespace {

// Splits on "/" keeping empty segments, so "/a//b" and "/a/" never match a route written without them.
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> out;
  if (path.empty() || path.front() != '/') return out;
  path.remove_prefix(1);
  for (;;) {
    size_t slash = path.find('/');
    out.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return out;
}

bool Match(std::string_view pattern, const std::vector<std::string_view>& segments, Params* params) {
  auto wanted = Segments(pattern);
  if (wanted.size() != segments.size() || segments.empty()) return false;
  Params captured;
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (wanted[i] == "{}") {
      captured.emplace_back(segments[i]);
    } else if (wanted[i] != segments[i]) {
      return false;
    }
  }
  if (params) *params = std::move(captured);
  return true;
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

void Dispatch(const std::vector<Route>& routes, const httplib::Request& request, httplib::Response& response) {
  auto segments = Segments(request.path);
  std::string allow;
  for (const Route& route : routes) {
    Params params;
    if (!Match(route.pattern, segments, &params)) continue;
    bool head = request.method == "HEAD" && std::string_view(route.method) == "GET";
    if (request.method != route.method && !head) {
      allow += allow.empty() ? route.method : std::string(", ") + route.method;
      continue;
    }
    if (request.body.size() > route.maxBody) return Reject(response, 413, "body too large");
    return route.handler(request, response, params);
  }
  if (allow.empty()) return Reject(response, 404, "no such path");
  response.set_header("Allow", allow);
  Reject(response, 405, "method not allowed");
}

void Reject(httplib::Response& response, int status, std::string_view reason) {
  response.status = status;
  response.set_content(std::string(reason) + "\n", "text/plain");
}

bool RequireKey(const httplib::Request& request, httplib::Response& response, const char* header,
                const std::string& expected) {
  std::string value = request.get_header_value(header);
  if (value.empty()) {
    Reject(response, 401, std::string("missing ") + header);
    return false;
  }
  if (!expected.empty() && value != expected) {
    Reject(response, 403, std::string("wrong ") + header);
    return false;
  }
  return true;
}

bool RequireAppKey(const httplib::Request& request, httplib::Response& response, const char* header,
                   const std::string& expected, const Keys& keys) {
  if (keys.appKeyOptional && request.get_header_value(header).empty()) return true;
  return RequireKey(request, response, header, expected);
}

bool RequireHeaders(const httplib::Request& request, httplib::Response& response,
                    std::initializer_list<const char*> headers) {
  for (const char* header : headers) {
    if (request.get_header_value(header).empty()) {
      Reject(response, 400, std::string("missing ") + header);
      return false;
    }
  }
  return true;
}

bool RequireJsonBody(const httplib::Request& request, httplib::Response& response) {
  std::string value = request.get_header_value("Content-Type");
  std::string_view type = value;
  type = type.substr(0, type.find(';'));
  while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
  if (EqualsNoCase(type, "application/json")) return true;
  Reject(response, 415, "the body must be application/json");
  return false;
}

}  // namespace rondix::services
