// The users service: anonymous and e-mail accounts, provider links, consent, and token refresh. Requests about
// the current user carry its access token, as it stands, in "Authorization".
#include "services/Router.h"
#include "services/Server.h"
#include "services/Users.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace rondix::services {
namespace {

using nlohmann::json;

// The bound the routes below give Dispatch: a body of 16385 bytes is answered 413 and reaches no
// handler.
constexpr size_t MaxBody = 16 * 1024;

// The body as a JSON object, or an answer of 415 or 400.
std::optional<json> Body(const httplib::Request& request, httplib::Response& response) {
  if (!RequireJsonBody(request, response)) return std::nullopt;
  // With exceptions off, malformed text gives a discarded value, which is not an object. An empty
  // body, broken JSON and a JSON array therefore all end in the same 400.
  json body = json::parse(request.body, nullptr, false);
  if (!body.is_object()) {
    Reject(response, 400, "the body must be a JSON object");
    return std::nullopt;
  }
  return body;
}

// A non-empty string member. Absent, of another type and empty all give nullopt, so callers need
// one test for a required field and cannot tell the three apart.
std::optional<std::string> Text(const json& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
  return it->get<std::string>();
}

// A boolean, or its text: the server-driven screens send "true" and "false".
std::optional<bool> Flag(const json& body, const char* key) {
  // "false" gives a present false, while 1, "TRUE" or a missing key gives nullopt. Callers that
  // pass the optional on keep "not said" apart from "refused".
  auto it = body.find(key);
  if (it == body.end()) return std::nullopt;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_string() && (*it == "true" || *it == "false")) return *it == "true";
  return std::nullopt;
}

// Checks the shape only: one '@' with text on both sides, no blanks or line breaks, at most 254
// bytes. "a@b" passes; "@b" fails because at is 0, "a@" because at + 1 equals the size 2, and
// "a@b@c" on the second '@'.
bool LooksLikeMail(const std::string& text) {
  auto at = text.find('@');
  return at != std::string::npos && at > 0 && at + 1 < text.size() && text.find('@', at + 1) == std::string::npos &&
         text.size() <= 254 && text.find_first_of(" \t\r\n") == std::string::npos;
}

// The answer shared by registrations and log-ins. RegisterAnonymous adds its credentials to it,
// and Refresh sends just the access token's two fields under the same names.
json SessionJson(const Session& s) {
  return {{"user_instance_id", s.userId},
          {"refresh_token", s.refreshToken},
          {"access_token", s.accessToken},
          {"access_token_expiration_time", s.expiresAt}};
}

void Answer(httplib::Response& response, const json& body) {
  response.status = 200;
  response.set_content(body.dump(), "application/json");
}

// The client's app key and platform, as every registration and log-in sends them.
bool RequireClient(const Keys& keys, const json& body, httplib::Response& response) {
  // The body's app_key is compared with keys.appId, not keys.appKey, and an empty appId accepts
  // any non-empty value. installation_id is only checked for presence here; RegisterAnonymous
  // relies on that check when it reads the field again.
  auto appKey = Text(body, "app_key");
  auto device = Text(body, "device_type");
  if (!appKey || !device || !Text(body, "installation_id")) {
    Reject(response, 400, "app_key, device_type and installation_id are required");
    return false;
  }
  if (!keys.appId.empty() && *appKey != keys.appId) {
    Reject(response, 403, "wrong app_key");
    return false;
  }
  if (*device != "android" && *device != "ios") {
    Reject(response, 400, "device_type must be android or ios");
    return false;
  }
  return true;
}

// The user the access token belongs to, or nullopt with the 401 already sent. The whole header
// value is taken as the token, so a "Bearer " prefix would be looked up as part of it.
std::optional<std::string> RequireUser(Users& users, const httplib::Request& request, httplib::Response& response) {
  std::string token = request.get_header_value("Authorization");
  auto user = token.empty() ? std::nullopt : users.Authorize(token);
  if (!user) Reject(response, 401, token.empty() ? "missing Authorization" : "the access token is not valid");
  return user;
}

// Turns the outcome of a change to an account into a status; `taken` is the caller's text for the
// 409. NoUser can still arise after RequireUser accepted the token, since the lookup and the
// change are two separate calls.
void ChangeAnswer(Users::Change change, httplib::Response& response, const char* taken) {
  switch (change) {
    case Users::Change::Done:
      response.status = 200;
      return;
    case Users::Change::Taken:
      return Reject(response, 409, taken);
    case Users::Change::NoUser:
      return Reject(response, 401, "no such user");
  }
}

// Holds pointers only, so the keys and the Users must outlive the routes. Server::Impl declares
// them before its route tables, and members are destroyed in reverse order. Request threads share
// this one object, so anything mutable added here would need its own locking.
struct UserRoutesState {
  const Keys* keys;
  Users* users;

  void RegisterAnonymous(const httplib::Request& request, httplib::Response& response) {
    auto body = Body(request, response);
    // Both checks have answered the request when they fail, so the handler just leaves. The order
    // matters: RequireClient must not be given an empty optional.
    if (!body || !RequireClient(*keys, *body, response)) return;
    auto made = users->RegisterAnonymous(*Text(*body, "installation_id"));
    // The generated name and password go out with the session, as LoginAnonymous asks for both
    // later.
    json out = SessionJson(made.session);
    out["anonymous_username"] = made.username;
    out["anonymous_password"] = made.password;
    Answer(response, out);
  }

  void LoginAnonymous(const httplib::Request& request, httplib::Response& response) {
    auto body = Body(request, response);
    if (!body || !RequireClient(*keys, *body, response)) return;
    auto username = Text(*body, "username"), password = Text(*body, "password");
    if (!username || !password) return Reject(response, 400, "username and password are required");
    auto session = users->LoginAnonymous(*username, *password);
    if (!session) return Reject(response, 401, "wrong username or password");
    Answer(response, SessionJson(*session));
  }

  void RegisterMail(const httplib::Request& request, httplib::Response& response) {
    auto body = Body(request, response);
    if (!body || !RequireClient(*keys, *body, response)) return;
    auto email = Text(*body, "email");
    if (!email || !LooksLikeMail(*email)) return Reject(response, 400, "a valid email is required");
    // The password may be missing and is passed on as nullopt. Terms not mentioned count as not
    // accepted for a new account, whereas AddMail and LinkProvider pass the missing flag on as it
    // is.
    auto session = users->RegisterMail(*email, Text(*body, "password"), Flag(*body, "accept_terms").value_or(false));
    if (!session) return Reject(response, 409, "this email is already registered");
    Answer(response, SessionJson(*session));
  }

  void LoginMail(const httplib::Request& request, httplib::Response& response) {
    auto body = Body(request, response);
    if (!body || !RequireClient(*keys, *body, response)) return;
    auto email = Text(*body, "email"), password = Text(*body, "password");
    if (!email || !password) return Reject(response, 400, "email and password are required");
    auto session = users->LoginMail(*email, *password);
    // The same answer for an unknown address, so the service does not tell which addresses exist.
    if (!session) return Reject(response, 401, "wrong email or password");
    Answer(response, SessionJson(*session));
  }

  void AddMail(const httplib::Request& request, httplib::Response& response) {
    // The token is checked before the body, so a request that fails both gets 401 rather than 415
    // or 400.
    auto user = RequireUser(*users, request, response);
    if (!user) return;
    auto body = Body(request, response);
    if (!body) return;
    auto email = Text(*body, "email");
    if (!email || !LooksLikeMail(*email)) return Reject(response, 400, "a valid email is required");
    ChangeAnswer(users->AddMail(*user, *email, Text(*body, "password"), Flag(*body, "accept_terms")), response,
                 "this email is already registered");
  }

  void LinkProvider(const httplib::Request& request, httplib::Response& response, const std::string& provider) {
    // Comes before the token check: an unknown provider is a path that does not exist, so it is
    // 404 even without Authorization.
    if (provider != "apple" && provider != "facebook") return Reject(response, 404, "no such provider");
    auto user = RequireUser(*users, request, response);
    if (!user) return;
    auto body = Body(request, response);
    if (!body) return;
    auto token = Text(*body, "token");
    if (!token) return Reject(response, 400, "token is required");
    ChangeAnswer(users->LinkProvider(*user, provider, *token, Flag(*body, "accept_terms")), response,
                 "this identity belongs to another user");
  }

  void AcceptTerms(const httplib::Request& request, httplib::Response& response) {
    auto user = RequireUser(*users, request, response);
    if (!user) return;
    auto body = Body(request, response);
    if (!body) return;
    users->SetAcceptTerms(*user, Flag(*body, "accept_terms"));
    response.status = 200;
  }

  // Asks for no Authorization, because the access token may already have expired; the refresh
  // token in the body is enough. The answer leaves out refresh_token and user_instance_id.
  void Refresh(const httplib::Request& request, httplib::Response& response) {
    auto body = Body(request, response);
    if (!body) return;
    auto token = Text(*body, "refresh_token");
    if (!token) return Reject(response, 400, "refresh_token is required");
    auto session = users->Refresh(*token);
    if (!session) return Reject(response, 401, "the refresh token is not valid");
    Answer(response, {{"access_token", session->accessToken}, {"access_token_expiration_time", session->expiresAt}});
  }

  void MyEmail(const httplib::Request& request, httplib::Response& response) {
    auto user = RequireUser(*users, request, response);
    if (!user) return;
    auto email = users->Email(*user);
    // 404 here means a valid user without an address; a bad token has already been answered 401.
    if (!email) return Reject(response, 404, "this user has no email");
    Answer(response, {{"email", email->first}, {"need_to_confirm", email->second}});
  }
};

}  // namespace

std::vector<Route> UserRoutes(const Keys& keys, Users& users) {
  // Each handler copies the shared_ptr, so the state lives until the last route that uses it is
  // gone.
  auto state = std::make_shared<UserRoutesState>(UserRoutesState{&keys, &users});
  // Adapts a member function to the Handler signature and drops the path parameters, which
  // LinkProvider alone needs.
  auto on = [state](void (UserRoutesState::*handler)(const httplib::Request&, httplib::Response&)) {
    return [state, handler](const httplib::Request& request, httplib::Response& response, const Params&) {
      ((*state).*handler)(request, response);
    };
  };
  // Paths are written without ChinaPath, which Serve strips before Dispatch. The bound of 0 on
  // "/me/email" means that a request with any body gets 413.
  return {
      {"POST", "/user/anonymous/register", MaxBody, on(&UserRoutesState::RegisterAnonymous)},
      {"POST", "/user/anonymous/login", MaxBody, on(&UserRoutesState::LoginAnonymous)},
      {"POST", "/user/mail/register", MaxBody, on(&UserRoutesState::RegisterMail)},
      {"POST", "/user/mail/login", MaxBody, on(&UserRoutesState::LoginMail)},
      {"POST", "/user/me/mail/add", MaxBody, on(&UserRoutesState::AddMail)},
      {"POST", "/user/me/provider/{}/add", MaxBody,
       [state](const httplib::Request& request, httplib::Response& response, const Params& params) {
         // params[0] exists because the pattern has exactly one "{}"; changing the pattern means
         // changing this index too.
         state->LinkProvider(request, response, params[0]);
       }},
      {"POST", "/user/me/accept-terms/update", MaxBody, on(&UserRoutesState::AcceptTerms)},
      {"POST", "/token/refresh", MaxBody, on(&UserRoutesState::Refresh)},
      {"GET", "/me/email", 0, on(&UserRoutesState::MyEmail)},
  };
}

}  // namespace rondix::services
