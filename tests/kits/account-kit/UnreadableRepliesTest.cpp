// Replies the real users service never sends: each must fail the operation and leave the stored user alone.
#include "tests/kits/account-kit/AccountWorld.h"
#include "tests/support/LoopbackServer.h"

using namespace QUV::Kit::AccountKit;
using QUV::Kit::BaseKit::Network::RequestError;
using QUV::Kit::BaseKit::Network::RequestErrorStatus;

namespace {

// A base, so that it outlives the host, whose client holds connections open.
struct FakeUsersService {
  rondix::test::LoopbackServer fake;
};

// The order of the bases matters: they are destroyed in reverse, so the world and its host go
// first and the fake server last.
struct Unreadable : testing::Test, FakeUsersService, rondix::test::AccountWorld {
  // The handlers read these at each request, so a test can change a reply between two starts.
  std::string registerReply, refreshReply;

  Unreadable() {
    fake.server.Post("/user/anonymous/register", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(registerReply, "application/json");
    });
    fake.server.Post("/token/refresh", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(refreshReply, "application/json");
    });
    // Refuses whatever token it is given, so each GetMyEmail leads to a refresh and thus to
    // refreshReply.
    fake.server.Get("/me/email", [](const httplib::Request&, httplib::Response& res) {
      res.status = 401;
      res.set_content("expired", "text/plain");
    });
    // The world's constructor has already pointed origin at its own service. Overwriting it here
    // sends later starts to the fake; calling StartService() in a test would undo that.
    origin = fake.Url();
  }
};

}  // namespace

// The replies are an empty body, a user without tokens, and an id of the wrong type. As none of
// them leaves a file, every round is a first start again.
TEST_F(Unreadable, AnEmptyOrTokenLessRegistrationIsAFailureNotAUser) {
  for (std::string reply : {"", R"({"user_instance_id":"u1","anonymous_username":"a","anonymous_password":"p"})",
                            R"({"user_instance_id":7})"}) {
    registerReply = reply;
    auto& impl = Start();
    ASSERT_TRUE(RunUntil([&] { return impl.IsReady(); }));
    EXPECT_EQ(impl.User(), nullptr) << reply;
    EXPECT_FALSE(std::filesystem::exists(AccountFile()));
    EXPECT_TRUE(std::ranges::any_of(log, [](auto& l) { return l.find("data parsing error : ") != l.npos; }));
    // Without this, the line logged in one round would satisfy the check in the next.
    log.clear();
  }
}

TEST_F(Unreadable, ARefreshReplyThatCannotBeReadFailsTheRequestAndKeepsTheTokens) {
  registerReply = R"({"user_instance_id":"u1","refresh_token":"r1","access_token":"a1",
                      "access_token_expiration_time":5,"anonymous_username":"n","anonymous_password":"p"})";
  // Registers once to put a1 on disk; the restarts below load that user and do not register.
  auto& first = Start();
  ASSERT_TRUE(RunUntil([&] { return first.User() != nullptr; }));
  std::string before = host::io::ReadFile(AccountFile());
  // Not JSON, JSON without a token, and a token that is not a string.
  for (std::string reply : {"<html>", "{}", R"({"access_token":3})"}) {
    refreshReply = reply;
    auto& impl = Start();
    std::optional<RequestError> failure;
    impl.GetMyEmail([](const UserEmailState&) { ADD_FAILURE(); }, [&](const RequestError& e) { failure = e; });
    ASSERT_TRUE(RunUntil([&] { return failure.has_value(); })) << reply;
    // The refresh was answered normally and failed only on reading, so there is no HTTP status to
    // report.
    EXPECT_EQ(failure->errorStatus, RequestErrorStatus::None);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(failure->detail.rfind("data parsing error : ", 0), 0u) << failure->detail;
    EXPECT_EQ(impl.User()->Token.AccessToken, "a1");
    EXPECT_EQ(host::io::ReadFile(AccountFile()), before);
  }
}

TEST_F(Unreadable, ARefreshReplyFarLargerThanATokenIsRefusedAndKeepsTheTokens) {
  registerReply = R"({"user_instance_id":"u1","refresh_token":"r1","access_token":"a1",
                      "access_token_expiration_time":5,"anonymous_username":"n","anonymous_password":"p"})";
  auto& first = Start();
  ASSERT_TRUE(RunUntil([&] { return first.User() != nullptr; }));
  std::string before = host::io::ReadFile(AccountFile());
  // Well-formed, with a usable token, but a megabyte long: no token answer needs that.
  refreshReply =
      R"({"access_token":"a2","access_token_expiration_time":5,"padding":")" + std::string(1 << 20, 'x') + R"("})";
  // The padding alone is 1 << 20, or 1,048,576, characters.
  auto& impl = Start();
  std::optional<RequestError> failure;
  impl.GetMyEmail([](const UserEmailState&) { ADD_FAILURE(); }, [&](const RequestError& e) { failure = e; });
  ASSERT_TRUE(RunUntil([&] { return failure.has_value(); }));
  // The reply offers a2, so a1 here shows that nothing was taken from it.
  EXPECT_EQ(impl.User()->Token.AccessToken, "a1");
  EXPECT_EQ(host::io::ReadFile(AccountFile()), before);
}
