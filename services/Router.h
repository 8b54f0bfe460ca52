#pragma once
// The route table and the checks every endpoint shares. Private to the services library.
#include <httplib.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rondix::services {

class Content;
class Users;
struct Keys;

// The path segments a route's "{}" placeholders captured, in order.
using Params = std::vector<std::string>;
using Handler = std::function<void(const httplib::Request&, httplib::Response&, const Params&)>;

struct Route {
  const char* method;
  const char* pattern;  // "/v1/file/{}/redirect": each "{}" captures one whole segment
  size_t maxBody;       // a longer body is answered 413
  Handler handler;
};

// Answers 404 for a path no route has, 405 (with "Allow") for a known path under another method, 413 for a
// body over the route's bound; otherwise the route's handler answers.
void Dispatch(const std::vector<Route>& routes, const httplib::Request& request, httplib::Response& response);

// Each check answers the request itself and returns false when it fails.
void Reject(httplib::Response& response, int status, std::string_view reason);
// 401 when the header is absent or empty, 403 when it differs from a non-empty expected key.
bool RequireKey(const httplib::Request& request, httplib::Response& response, const char* header,
                const std::string& expected);
// RequireKey for an app key or token, which `keys` may make optional (the China distribution's backend).
bool RequireAppKey(const httplib::Request& request, httplib::Response& response, const char* header,
                   const std::string& expected, const Keys& keys);
// 400 for the first header that is absent or empty.
bool RequireHeaders(const httplib::Request& request, httplib::Response& response,
                    std::initializer_list<const char*> headers);
// 415 unless the body is declared as JSON.
bool RequireJsonBody(const httplib::Request& request, httplib::Response& response);

// ASCII letters compared without regard to case, as header names are.
bool EqualsNoCase(std::string_view a, std::string_view b);

std::vector<Route> FileRoutes(const Content& content, const Keys& keys);
std::vector<Route> ConfigRoutes(const Content& content, const Keys& keys);
std::vector<Route> EventRoutes(const Keys& keys);
std::vector<Route> TrackingRoutes(const Keys& keys);
std::vector<Route> UserRoutes(const Keys& keys, Users& users);
std::vector<Route> ScreensRoutes(const Content& content, const Keys& keys);

}  // namespace rondix::services
