/*
 * Drives the account manager over real HTTP against the users service on loopback and compares
 * three views of the same outcome: the user in memory, the account file on disk and the requests
 * the service received. A test brings the application up with Start(), runs operations through
 * Run(), and calls Start() again to see what survived on disk. That second call destroys the
 * previous manager, so references to it end there, while shared pointers to users taken earlier
 * stay valid and serve as the picture of the state before. Replies arrive while the simulated host
 * runs, which is why results are awaited with RunUntil().
 */
#include "host/sdk/SignIn.h"
#include "kits/account-kit/network/AccountKitUtils.h"
#include "tests/kits/account-kit/AccountWorld.h"

#include <sys/stat.h>

using namespace QUV::Kit::AccountKit;
using QUV::Kit::BaseKit::Network::RequestError;
using QUV::Kit::BaseKit::Network::RequestErrorStatus;
using rondix::test::AccountWorld;

namespace {

// The world is a base class, so its constructor has the service listening before a test body
// begins, and each test has its own home folder, clock and log.
struct Account : testing::Test, AccountWorld {
  // Runs an operation to its end; the failure, if it failed.
  template <class Op>
  std::optional<RequestError> Run(Op op) {
    // Either callback sets done, so the wait below ends on success and on failure alike; failure
    // stays empty on success.
    bool done = false;
    std::optional<RequestError> failure;
    op([&] { done = true; },
       [&](const RequestError& e) {
         failure = e;
         done = true;
       });
    // EXPECT and not ASSERT, because ASSERT macros return void and this function returns a value.
    // A timeout therefore marks the test as failed but still returns, with an empty optional.
    EXPECT_TRUE(RunUntil([&] { return done; }));
    return failure;
  }
  // Gives null when there is no user or it is of another kind, so callers assert on the result
  // first. The object keeps the values it had at registration: after a token refresh the manager
  // holds a different token, and tests compare the two.
  std::shared_ptr<const AnonymousUser> RegisteredAnonymously() {
    auto& impl = Start();
    EXPECT_TRUE(RunUntil([&] { return impl.IsReady(); }));
    return std::dynamic_pointer_cast<const AnonymousUser>(impl.User());
  }
  // Searching for an empty string succeeds at position 0 of any text, so without the first
  // condition an empty needle would count as found everywhere.
  bool Contains(const std::string& haystack, const std::string& needle) {
    return !needle.empty() && haystack.find(needle) != std::string::npos;
  }
};

// The mask drops the file type and keeps the permission bits: a regular file with mode 0100600
// gives 0600.
mode_t ModeOf(const std::filesystem::path& path) {
  // The struct keyword is needed because stat is also the name of the function. The braces zero
  // the mode, so a path that cannot be examined gives 0, which matches no expected mode.
  struct stat info{};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

}  // namespace

TEST_F(Account, FirstStartRegistersAnonymouslyAndALaterStartUsesTheStoredUser) {
  std::vector<std::string> order;
  auto& impl = Start();
  auto logged = impl.OnUserLogged().Subscribe([&] { order.push_back("logged"); });
  auto ready = impl.OnReady().Subscribe([&] { order.push_back("ready"); });
  // Start() returns before the registration is answered, so both subscriptions above are in place
  // before the manager becomes ready.
  EXPECT_FALSE(impl.IsReady());
  ASSERT_TRUE(RunUntil([&] { return impl.IsReady(); }));
  // On a start that registers, the user is announced before readiness, so a listener for ready can
  // already ask for the user.
  EXPECT_EQ(order, (std::vector<std::string>{"logged", "ready"}));
  auto user = std::dynamic_pointer_cast<const AnonymousUser>(impl.User());
  ASSERT_TRUE(user);
  EXPECT_FALSE(user->anonymousUsername.empty());
  EXPECT_FALSE(user->anonymousPassword.empty());
  auto sent = Sent("/user/anonymous/register");
  // Exactly one registration, and the check also guards the index on the next line.
  ASSERT_EQ(sent.size(), 1u);
  auto body = host::io::ParseJson(sent[0].body);
  EXPECT_EQ(body["device_type"], "android");
  EXPECT_EQ(body["installation_id"], "install-1");

  // The file holds the user with its secrets sealed, readable by the user alone.
  auto file = FileJson();
  auto& raw = file["quvUserRaw"];
  EXPECT_EQ(raw["auth_type"], 2);
  EXPECT_TRUE(raw["email"].is_null());
  EXPECT_TRUE(raw["provider"].is_null());
  EXPECT_EQ(raw["user_instance_id"], user->UserInstanceId);
  EXPECT_EQ(raw["anonymous_username"], user->anonymousUsername);
  // The file is searched as raw text, not through its fields, so a secret is noticed wherever it
  // was written.
  std::string text = host::io::ReadFile(AccountFile());
  for (const auto& secret : {user->anonymousPassword, user->Token.AccessToken, user->Token.RefreshToken}) {
    EXPECT_FALSE(Contains(text, secret));
    for (const auto& line : log) EXPECT_FALSE(Contains(line, secret)) << line;
  }
  EXPECT_EQ(ModeOf(AccountFile()), 0600u);
  EXPECT_EQ(ModeOf(home / "data/keys/account.key"), 0600u);

  // Forgets the first start's requests, so that the empty list expected at the end speaks for the
  // second start alone.
  server->ClearReceived();
  auto& again = Start();
  EXPECT_TRUE(again.IsReady());  // before any frame
  auto stored = std::dynamic_pointer_cast<const AnonymousUser>(again.User());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->UserInstanceId, user->UserInstanceId);
  EXPECT_EQ(stored->anonymousPassword, user->anonymousPassword);
  EXPECT_EQ(stored->Token.AccessToken, user->Token.AccessToken);
  // Lets the host run on, so that a request sent late would still be seen by the check below.
  sim->RunFor(0.5);
  EXPECT_TRUE(server->Received().empty());
}

// Being ready does not promise a user: a failed registration ends the start too. Nothing is
// written in that case, so the next start finds no stored account and registers again.
TEST_F(Account, AStartWithTheServiceDownIsReadyWithoutAUserAndTheNextStartRegisters) {
  StopService();
  auto& impl = Start();
  ASSERT_TRUE(RunUntil([&] { return impl.IsReady(); }));
  EXPECT_EQ(impl.User(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(AccountFile()));
  // Said on one line: an offline start is ordinary and must not fill the terminal.
  auto said = std::ranges::find_if(log, [](auto& l) { return l.find("anonymous registration failed") != l.npos; });
  // Must stop the test here, since the next line dereferences the iterator.
  ASSERT_NE(said, log.end());
  EXPECT_EQ(said->find('\n'), std::string::npos) << *said;

  // Operations that need a user fail before the call returns, and send nothing.
  std::optional<RequestError> failure;
  impl.AddEmailToAnonymousUser("a@b.c", true, [] { ADD_FAILURE(); }, [&](const RequestError& e) { failure = e; });
  ASSERT_TRUE(failure);
  // A missing user arrives as NoInternetConnection; the detail is what names the actual cause.
  EXPECT_EQ(failure->errorStatus, RequestErrorStatus::NoInternetConnection);
  EXPECT_EQ(failure->detail, "no user logged");

  // This sets origin anew, and Start() hands origin to the manager it builds, so the service has
  // to be up before the restart.
  StartService();
  auto& later = Start();
  ASSERT_TRUE(RunUntil([&] { return later.IsReady(); }));
  EXPECT_NE(later.User(), nullptr);
}

TEST_F(Account, RegisteringAndLoggingInByMail) {
  auto anonymous = RegisteredAnonymously();
  ASSERT_TRUE(anonymous);
  auto& impl = Impl();
  int logged = 0;
  // Subscribed after the anonymous registration, whose event is therefore not counted. The counter
  // then goes to 1 on registering, stays at 1 on the wrong password and reaches 2 on logging in.
  auto sub = impl.OnUserLogged().Subscribe([&] { ++logged; });

  std::shared_ptr<const EmailUser> registered;
  auto failure = Run([&](auto done, auto fail) {
    // done is copied into the callback because it is a parameter of the enclosing lambda, which
    // has returned by the time the reply arrives. registered belongs to the test body and can be
    // captured by reference.
    impl.RegisterUserWithEmail(
        "Ana@Example.com", "s3cret-pass", true,
        [&, done](const auto& user) {
          registered = user;
          done();
        },
        fail);
  });
  // The message is evaluated only when the assertion fails, which is exactly when failure holds a
  // value to dereference.
  ASSERT_FALSE(failure) << failure->ToString();
  EXPECT_EQ(logged, 1);
  // Compares pointers: the callback receives the very object the manager now holds.
  EXPECT_EQ(impl.User(), registered);
  // Registering by mail creates another user, whereas adding an e-mail to the anonymous one keeps
  // its id.
  EXPECT_NE(registered->UserInstanceId, anonymous->UserInstanceId);
  // The language expected below is the one given to the world's device.
  auto body = host::io::ParseJson(Sent("/user/mail/register").at(0).body);
  EXPECT_EQ(body["lang"], "de-DE");
  EXPECT_EQ(body["accept_terms"], true);
  // The e-mail user's record keeps the credentials of the anonymous user before it.
  auto raw = FileJson()["quvUserRaw"];
  EXPECT_EQ(raw["auth_type"], 1);
  EXPECT_EQ(raw["email"], "Ana@Example.com");
  EXPECT_EQ(raw["anonymous_username"], anonymous->anonymousUsername);

  // A wrong password changes nothing.
  failure = Run(
      [&](auto, auto fail) { impl.ConnectUser("ana@example.com", "wrong", [](const auto&) { ADD_FAILURE(); }, fail); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorStatus, RequestErrorStatus::HttpError);
  EXPECT_EQ(failure->httpError, 401);
  EXPECT_EQ(impl.User(), registered);
  EXPECT_EQ(logged, 1);

  failure = Run([&](auto done, auto fail) {
    impl.ConnectUser("ana@example.com", "s3cret-pass", [done](const auto&) { done(); }, fail);
  });
  ASSERT_FALSE(failure);
  EXPECT_EQ(logged, 2);
  EXPECT_EQ(impl.User()->UserInstanceId, registered->UserInstanceId);
  // A login issues a new access token for the same user id.
  EXPECT_NE(impl.User()->Token.AccessToken, registered->Token.AccessToken);

  // An empty password registers without one: the body has no "password".
  failure = Run([&](auto done, auto fail) {
    impl.RegisterUserWithEmail("bo@example.com", "", false, [done](const auto&) { done(); }, fail);
  });
  ASSERT_FALSE(failure);
  // Index 1 is this registration; index 0 is the one made with a password above.
  EXPECT_FALSE(host::io::ParseJson(Sent("/user/mail/register").at(1).body).contains("password"));
  for (const auto& line : log) EXPECT_EQ(line.find("s3cret-pass"), std::string::npos) << line;
}

TEST_F(Account, AnAddedEmailKeepsTheUserAndAnExpiredTokenIsRefreshedAndTheRequestReplayed) {
  auto anonymous = RegisteredAnonymously();
  ASSERT_TRUE(anonymous);
  auto& impl = Impl();
  int logged = 0;
  auto sub = impl.OnUserLogged().Subscribe([&] { ++logged; });
  auto failure = Run([&](auto done, auto fail) { impl.AddEmailToAnonymousUser("cy@example.com", true, done, fail); });
  ASSERT_FALSE(failure) << failure->ToString();
  auto user = std::dynamic_pointer_cast<const EmailUser>(impl.User());
  ASSERT_TRUE(user);
  EXPECT_EQ(user->UserInstanceId, anonymous->UserInstanceId);
  EXPECT_EQ(user->Token.AccessToken, anonymous->Token.AccessToken);
  // The user object changes from anonymous to e-mail without a logged event. Linking a provider,
  // in contrast, does raise one.
  EXPECT_EQ(logged, 0);
  // The header carries the bare token, with no scheme word before it.
  EXPECT_EQ(Sent("/user/me/mail/add").at(0).Header("Authorization"), anonymous->Token.AccessToken);

  // This moves the service's clock, from 1'700'000'000 to 1'700'007'200. The client still sends
  // its old token and learns from the 401 that it must refresh, which gives two requests to
  // /me/email around one to /token/refresh.
  now += 7200;  // the access token has expired
  std::optional<UserEmailState> state;
  failure = Run([&](auto done, auto fail) {
    impl.GetMyEmail(
        [&, done](const UserEmailState& s) {
          state = s;
          done();
        },
        fail);
  });
  ASSERT_FALSE(failure) << failure->ToString();
  EXPECT_EQ(state->email(), "cy@example.com");
  EXPECT_TRUE(state->needToConfirm());
  EXPECT_EQ(Sent("/token/refresh").size(), 1u);
  auto asked = Sent("/me/email");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].status, 401);
  EXPECT_EQ(asked[1].Header("Authorization"), impl.User()->Token.AccessToken);
  EXPECT_NE(impl.User()->Token.AccessToken, anonymous->Token.AccessToken);
  // A refresh replaces the access token and keeps the refresh token.
  EXPECT_EQ(impl.User()->Token.RefreshToken, anonymous->Token.RefreshToken);
  // The new token reached the file: a restart uses it without a refresh.
  std::string fresh = impl.User()->Token.AccessToken;
  // Start() destroys the manager behind impl, which is why the token was copied into a string
  // first.
  EXPECT_EQ(Start().User()->Token.AccessToken, fresh);

  // A service that forgot every user refuses the refresh: that refusal reaches the caller, with no replay.
  StopService();
  // The application's data lies in a sibling folder and stays, so the next start loads a user the
  // new service does not know.
  std::filesystem::remove_all(home / "services");
  StartService();
  auto& restarted = Start();
  failure = Run([&](auto, auto fail) { restarted.GetMyEmail([](auto&) { ADD_FAILURE(); }, fail); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->httpError, 401);
  // The count is 1 and not 3 because the list belongs to the new server object, which has not seen
  // the two earlier requests.
  EXPECT_EQ(Sent("/me/email").size(), 1u);
  EXPECT_EQ(restarted.User()->Token.AccessToken, fresh);
}

TEST_F(Account, APlainAccountFileIsReadAndRewrittenProtected) {
  auto anonymous = RegisteredAnonymously();
  ASSERT_TRUE(anonymous);
  auto plain = FileJson();
  // Turns the sealed file into the plain layout: the sealed part goes, and the three secrets
  // return to their own fields.
  plain.erase("sealed");
  plain["quvUserRaw"]["token"]["access_token"] = anonymous->Token.AccessToken;
  plain["quvUserRaw"]["token"]["refresh_token"] = anonymous->Token.RefreshToken;
  plain["quvUserRaw"]["anonymous_password"] = anonymous->anonymousPassword;
  host::io::WriteFileAtomic(AccountFile(), host::io::Dump(plain));

  auto& impl = Start();
  auto user = std::dynamic_pointer_cast<const AnonymousUser>(impl.User());
  ASSERT_TRUE(user);
  EXPECT_EQ(user->anonymousPassword, anonymous->anonymousPassword);
  EXPECT_EQ(user->Token.AccessToken, anonymous->Token.AccessToken);
  // By the time this has answered, the file must have been rewritten with its secrets sealed; the
  // checks do not tell whether the load or this operation did it.
  auto failure = Run([&](auto done, auto fail) { impl.AddEmailToAnonymousUser("di@example.com", false, done, fail); });
  ASSERT_FALSE(failure);
  std::string text = host::io::ReadFile(AccountFile());
  for (const auto& secret : {anonymous->anonymousPassword, anonymous->Token.AccessToken, anonymous->Token.RefreshToken})
    EXPECT_FALSE(Contains(text, secret));
  EXPECT_EQ(Start().User()->Token.AccessToken, anonymous->Token.AccessToken);

  // A sealed account whose key is gone is kept as it is, and no user is made over it.
  const std::string sealed = host::io::ReadFile(AccountFile());
  std::filesystem::remove(home / "data/keys/account.key");
  // Counted before the restart, as the service keeps running and its list goes on growing.
  size_t registrations = Sent("/user/anonymous/register").size();
  auto& locked = Start();
  EXPECT_TRUE(locked.IsReady());
  EXPECT_EQ(locked.User(), nullptr);
  sim->RunFor(2);
  EXPECT_EQ(Sent("/user/anonymous/register").size(), registrations);
  EXPECT_EQ(host::io::ReadFile(AccountFile()), sealed);
  // A newly made key could not open what the old one sealed, so none may appear in its place.
  EXPECT_FALSE(std::filesystem::exists(home / "data/keys/account.key"));

  // Text that is not JSON is a first start.
  host::io::WriteFileAtomic(AccountFile(), "not json");
  auto& fresh = Start();
  EXPECT_EQ(fresh.User(), nullptr);
  // Waits for the user and not for readiness, since a start can be ready without one.
  ASSERT_TRUE(RunUntil([&] { return fresh.User() != nullptr; }));
  EXPECT_NE(fresh.User()->UserInstanceId, anonymous->UserInstanceId);
}

TEST_F(Account, ProviderSignInsFailWhereUnavailableAndLinkWhenTheyAnswer) {
  auto anonymous = RegisteredAnonymously();
  ASSERT_TRUE(anonymous);
  auto& impl = Impl();
  struct Case {
    ProviderEnum provider;
    const char* detail;
  };
  // Neither provider has been scripted yet, so both sign-ins fail before any link request. The
  // details are compared letter for letter.
  for (auto [provider, detail] : {Case{ProviderEnum::Apple, "You use iOS Auth in this plateform"},
                                  Case{ProviderEnum::Facebook, "Facebook fail to initialize"}}) {
    auto failure = Run([&](auto, auto fail) {
      impl.SigninWithProviderAndLinkToAnonymous(provider, true, [] { ADD_FAILURE(); }, fail);
    });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->errorStatus, RequestErrorStatus::None);
    EXPECT_EQ(failure->detail, detail);
  }

  // Takes effect in the running application, unlike the Apple script below, which needs a restart.
  host::sdk::SocialSignIn::Get().Script(true, {true, "fb-token-1", ""});
  int logged = 0;
  auto sub = impl.OnUserLogged().Subscribe([&] { ++logged; });
  auto failure = Run([&](auto done, auto fail) {
    impl.SigninWithProviderAndLinkToAnonymous(ProviderEnum::Facebook, true, done, fail);
  });
  ASSERT_FALSE(failure) << failure->ToString();
  auto link = Sent("/user/me/provider/facebook/add").at(0);
  EXPECT_EQ(host::io::ParseJson(link.body)["token"], "fb-token-1");
  EXPECT_EQ(host::sdk::SocialSignIn::Get().LastPermissions(), (std::vector<std::string>{"public_profile", "email"}));
  auto provider = std::dynamic_pointer_cast<const ProviderUser>(impl.User());
  ASSERT_TRUE(provider);
  EXPECT_EQ(provider->Provider, ProviderEnum::Facebook);
  EXPECT_EQ(provider->UserInstanceId, anonymous->UserInstanceId);
  // Linking keeps the user id but counts as a login.
  EXPECT_EQ(logged, 1);
  EXPECT_EQ(FileJson()["quvUserRaw"]["provider"], 1);

  // Sign in with Apple answers during the per-frame update; the service is built anew to see it supported.
  auto& apple =
      Start([] { host::sdk::AppleSignIn::Get().Script(true, {true, "apple-identity", std::nullopt, "", ""}); });
  // The restart loaded the user already linked to Facebook, so this links a second provider to the
  // same account.
  failure = Run([&](auto done, auto fail) {
    apple.SigninWithProviderAndLinkToAnonymous(ProviderEnum::Apple, false, done, fail);
  });
  ASSERT_FALSE(failure) << failure->ToString();
  EXPECT_EQ(host::io::ParseJson(Sent("/user/me/provider/apple/add").at(0).body)["token"], "apple-identity");
  // No restart is needed this time: support was seen when the service was built, and the answer is
  // read at the sign-in.
  host::sdk::AppleSignIn::Get().Script(true, {true, "", 1001, "canceled", "The user canceled"});
  failure = Run([&](auto, auto fail) {
    apple.SigninWithProviderAndLinkToAnonymous(ProviderEnum::Apple, false, [] { ADD_FAILURE(); }, fail);
  });
  ASSERT_TRUE(failure);
  // The provider's own code and message travel in the fields that otherwise describe an HTTP
  // answer.
  EXPECT_EQ(failure->httpError, 1001);
  EXPECT_EQ(failure->serverDetail, "The user canceled");
}
