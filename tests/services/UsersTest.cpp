#include "host/io/Files.h"
#include "tests/services/ServicesFixture.h"

#include <nlohmann/json.hpp>

using namespace rondix::services;
using namespace rondix::services::test;
using nlohmann::json;

namespace {

struct UsersService : ServicesTest {
  int64_t now = 1'700'000'000;

  Server& StartUsers() {
    client.reset();
    server.reset();
    Options options;
    options.data = dir / "data";
    options.now = [this] { return now; };
    return Start(std::move(options));
  }
  json Client() const { return {{"app_key", "app-id"}, {"device_type", "android"}, {"installation_id", "i-1"}}; }
  std::pair<int, json> Post(const std::string& path, const json& body, const std::string& token = {}) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", token);
    auto result = client->Post(path, headers, body.dump(), "application/json");
    return {StatusOf(result), result && !result->body.empty() ? json::parse(result->body, nullptr, false) : json()};
  }
  int GetEmail(const std::string& token, json* out = nullptr) {
    auto result = client->Get("/me/email", httplib::Headers{{"Authorization", token}});
    if (out && result) *out = json::parse(result->body, nullptr, false);
    return StatusOf(result);
  }
};

}  // namespace

TEST_F(UsersService, AccountsSurviveARestartWithOnlyHashesOnDisk) {
  StartUsers();
  auto [status, anonymous] = Post("/user/anonymous/register", Client());
  ASSERT_EQ(status, 200);
  for (const char* key :
       {"user_instance_id", "access_token", "refresh_token", "anonymous_username", "anonymous_password"})
    EXPECT_FALSE(anonymous[key].get<std::string>().empty()) << key;
  EXPECT_EQ(anonymous["access_token_expiration_time"], now + 3600);
  json mail = Client();
  mail["email"] = "eve@example.com";
  mail["password"] = "correct horse";
  mail["accept_terms"] = true;
  ASSERT_EQ(Post("/user/mail/register", mail).first, 200);
  EXPECT_EQ(Post("/user/mail/register", mail).first, 409);

  std::string onDisk = host::io::ReadFile(dir / "data/users.json");
  for (const std::string& secret :
       {anonymous["anonymous_password"].get<std::string>(), std::string("correct horse"),
        anonymous["refresh_token"].get<std::string>(), anonymous["access_token"].get<std::string>()})
    EXPECT_EQ(onDisk.find(secret), std::string::npos);
  EXPECT_NE(onDisk.find("$argon2id$"), std::string::npos);

  StartUsers();
  json login = Client();
  login["username"] = anonymous["anonymous_username"];
  login["password"] = anonymous["anonymous_password"];
  auto [again, session] = Post("/user/anonymous/login", login);
  ASSERT_EQ(again, 200);
  EXPECT_EQ(session["user_instance_id"], anonymous["user_instance_id"]);
  // Access tokens do not outlive the service; the refresh token does.
  EXPECT_EQ(GetEmail(anonymous["access_token"]), 401);
  auto [refreshed, token] = Post("/token/refresh", {{"refresh_token", anonymous["refresh_token"]}});
  ASSERT_EQ(refreshed, 200);
  EXPECT_EQ(GetEmail(token["access_token"]), 404);  // no e-mail yet

  mail["password"] = "wrong";
  EXPECT_EQ(Post("/user/mail/login", mail).first, 401);
  mail["email"] = "nobody@example.com";
  EXPECT_EQ(Post("/user/mail/login", mail).first, 401);
  mail["email"] = "EVE@example.com";
  mail["password"] = "correct horse";
  EXPECT_EQ(Post("/user/mail/login", mail).first, 200);
}

TEST_F(UsersService, RequestsAboutTheCurrentUserNeedAValidUnexpiredToken) {
  StartUsers();
  auto [status, user] = Post("/user/anonymous/register", Client());
  ASSERT_EQ(status, 200);
  std::string token = user["access_token"];
  struct Case {
    const char* path;
    json body;
    int status;
  };
  const Case cases[] = {
      {"/user/me/mail/add", {{"email", "fay@example.com"}, {"accept_terms", true}}, 200},
      {"/user/me/mail/add", {{"email", "not-an-address"}}, 400},
      {"/user/me/provider/facebook/add", {{"token", "fb-1"}, {"accept_terms", "true"}}, 200},
      {"/user/me/provider/apple/add", {{"accept_terms", false}}, 400},
      {"/user/me/provider/myspace/add", {{"token", "x"}}, 404},
      {"/user/me/accept-terms/update", json::object(), 200},
      {"/user/me/accept-terms/update", {{"accept_terms", "false"}}, 200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Post(c.path, c.body, token).first, c.status) << c.path << " " << c.body.dump();
    if (c.status == 200) {
      EXPECT_EQ(Post(c.path, c.body).first, 401) << c.path;
      EXPECT_EQ(Post(c.path, c.body, "forged").first, 401) << c.path;
    }
  }
  json email;
  ASSERT_EQ(GetEmail(token, &email), 200);
  EXPECT_EQ(email, (json{{"email", "fay@example.com"}, {"need_to_confirm", true}}));

  // Another user cannot take the address or the identity.
  auto [other, second] = Post("/user/anonymous/register", Client());
  EXPECT_EQ(Post("/user/me/mail/add", {{"email", "fay@example.com"}}, second["access_token"]).first, 409);
  EXPECT_EQ(Post("/user/me/provider/facebook/add", {{"token", "fb-1"}}, second["access_token"]).first, 409);

  now += 3601;
  EXPECT_EQ(GetEmail(token), 401);
  EXPECT_EQ(Post("/token/refresh", {{"refresh_token", "made-up"}}).first, 401);
  EXPECT_EQ(
      Post("/user/anonymous/register", {{"app_key", "other"}, {"device_type", "android"}, {"installation_id", "i"}})
          .first,
      403);
}

TEST_F(UsersService, AnUnreadableUsersFileIsSetAsideAndTheServiceStartsEmpty) {
  WriteFile(dir / "data/users.json", "{broken");
  StartUsers();
  EXPECT_TRUE(std::filesystem::exists(dir / "data/users.json.unreadable"));
  EXPECT_EQ(Post("/user/anonymous/register", Client()).first, 200);
}
