#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Json.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/network/RequestSender.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace QUV::Kit::BaseKit;
using namespace QUV::Kit::BaseKit::Network;
using rondix::test::LoopbackServer;

namespace {

struct Net : testing::Test {
  LoopbackServer server;  // outlives the host, whose client holds connections open
  rondix::test::SimulatedHost sim;
  std::atomic<int> hits{0};

  std::shared_ptr<WebRequestRetryWrapper> Wrapper(const std::string& path, int maxRetry = 0, int perTry = 15,
                                                  int total = 30) {
    std::string url = server.Url(path);
    return std::make_shared<WebRequestRetryWrapper>([url] { return WebRequest::Get(url); }, nullptr, perTry, total,
                                                    maxRetry);
  }
  // Runs the wrapper's routine to its end; answers the simulated seconds it took.
  double Run(WebRequestRetryWrapper& w) {
    double start = sim.host.Time().time;
    bool done = false;
    struct Runner {
      static host::Routine Go(WebRequestRetryWrapper* w, bool* done) {
        co_await w->SendWebRequest();
        *done = true;
      }
    };
    sim.anchor->StartRoutine(Runner::Go(&w, &done));
    EXPECT_TRUE(sim.RunUntil([&] { return done; }, 120));
    return sim.host.Time().time - start;
  }
};

}  // namespace

TEST_F(Net, AStallTimesOutAfterOneTryAndA503IsRetriedUpToTheLimit) {
  server.server.Get("/stall", [&](const httplib::Request&, httplib::Response& res) {
    server.Hang();
    res.set_content("late", "text/plain");
  });
  server.server.Get("/busy", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.status = 503;
    res.set_content("busy", "text/plain");
  });
  // Frames run no faster than real time while a request is under way, so the limits are kept short here.
  auto stall = Wrapper("/stall", 0, 2, 4);
  double took = Run(*stall);
  EXPECT_EQ(stall->requestStatus(), RequestErrorStatus::TimeOut);
  EXPECT_TRUE(stall->TimedOut());
  EXPECT_EQ(stall->currentNumberOfTry(), 1);
  EXPECT_NEAR(took, 2, 0.1);
  EXPECT_EQ(NetworkUtils::GetErrorFromFailedRequest(*stall).detail, "the request has timed out");
  server.Release();

  auto busy = Wrapper("/busy", 3);
  took = Run(*busy);
  EXPECT_EQ(busy->requestStatus(), RequestErrorStatus::HttpError);
  EXPECT_EQ(busy->currentNumberOfTry(), 3);
  EXPECT_EQ(hits.load(), 3);
  EXPECT_GE(took, 2.0);  // two pauses of a second between the three tries
}

TEST_F(Net, FailuresBecomeRequestErrors) {
  server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("no such thing", "text/plain");
  });
  auto missing = Wrapper("/missing");
  Run(*missing);
  RequestError e = NetworkUtils::GetErrorFromFailedRequest(*missing);
  EXPECT_EQ(e.errorStatus, RequestErrorStatus::HttpError);
  EXPECT_EQ(e.httpError, 404);
  EXPECT_EQ(e.serverDetail, "no such thing");
  EXPECT_EQ(e.ToString(), "Request error :\nstatus : HttpError\nhttpError : 404\ndetail : " + e.detail +
                              "\nserver detail : \"no such thing\"");
  // What a server says is logged short, printable and quoted: no escape reaches a terminal, no line is forged.
  std::string hostile = "\x1b[2J\n2026-01-01 [error] forged \"line\"\\" + std::string(1000, 'z');
  std::string logged = RequestError(RequestErrorStatus::HttpError, 500, "HTTP 500", hostile).ToString();
  EXPECT_EQ(logged.substr(logged.find("server detail : ")),
            "server detail : \"\\x1b[2J\\x0a2026-01-01 [error] forged \\\"line\\\"\\\\" + std::string(162, 'z') +
                "\" and 838 bytes more");

  host::io::SetNetworkReachable(false);
  auto offline = Wrapper("/missing");
  Run(*offline);
  e = NetworkUtils::GetErrorFromFailedRequest(*offline);
  EXPECT_EQ(e.errorStatus, RequestErrorStatus::NoInternetConnection);
  EXPECT_EQ(e.httpError, 0);
  EXPECT_EQ(e.detail, "not internet connection");
  host::io::SetNetworkReachable(true);

  // Nothing listens on the port of a closed server: the connection fails.
  int closedPort;
  {
    LoopbackServer gone;
    closedPort = gone.port;
  }
  std::string url = "http://127.0.0.1:" + std::to_string(closedPort) + "/x";
  WebRequestRetryWrapper refused([url] { return WebRequest::Get(url); });
  Run(refused);
  EXPECT_EQ(refused.requestStatus(), RequestErrorStatus::NetworkError);

  // An answer that cannot be stored is a failure, not a success.
  server.server.Get("/file",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("data", "text/plain"); });
  std::string fileUrl = server.Url("/file");
  WebRequestRetryWrapper unstorable([fileUrl] {
    auto r = WebRequest::Get(fileUrl);
    r->SetDownloadFile("/proc/rondix-cannot-write-here/file");
    return r;
  });
  Run(unstorable);
  EXPECT_EQ(unstorable.requestStatus(), RequestErrorStatus::NetworkError);
}

TEST_F(Net, AbortEndsTheWaitAsCanceled) {
  server.server.Get("/stall", [&](const httplib::Request&, httplib::Response&) { server.Hang(); });
  auto w = Wrapper("/stall");
  bool done = false;
  struct Runner {
    static host::Routine Go(WebRequestRetryWrapper* w, bool* done) {
      co_await w->SendWebRequest();
      *done = true;
    }
  };
  sim.anchor->StartRoutine(Runner::Go(w.get(), &done));
  sim.RunFor(1);
  w->Abort();
  sim.Frame();
  EXPECT_TRUE(done);
  EXPECT_EQ(NetworkUtils::GetErrorFromFailedRequest(*w).detail, "request has been cancel");
  server.Release();
}

namespace {
struct Profile {
  std::string name;
  int level = 0;
};
void from_json(const host::io::Json& j, Profile& p) {
  p.name = j.value("name", "");
  p.level = j.value("level", 0);
}

struct Senders : Net {
  Async::AsyncJobExecutorBehaviour* executor = &sim.anchor->GetNode().AddComponent<Async::AsyncJobExecutorBehaviour>();
  std::vector<std::string> log;
  int listener = host::log::AddListener([this](host::log::Level, std::string_view line) { log.emplace_back(line); });
  ~Senders() override { host::log::RemoveListener(listener); }
};
}  // namespace

TEST_F(Senders, TypedAnswersParseOrFailAsDataParsingErrors) {
  server.server.Get("/profile", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"name":"Ana","level":3,"extra":true})", "application/json");
  });
  server.server.Get("/broken",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("{no", "text/plain"); });
  server.server.Get("/empty",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
  BasicRequestSender sender(executor, LogLevel::Debug, "Tests");
  std::optional<Profile> got;
  std::optional<RequestError> failed;
  int emptyAnswers = 0;
  sender.RequestJob<Profile>(
      Wrapper("/profile"), [&](const std::optional<Profile>& p) { got = p; },
      [&](const RequestError& e) { failed = e; }, true);
  sender.RequestJob<Profile>(
      Wrapper("/broken"), [&](const std::optional<Profile>&) { ADD_FAILURE(); },
      [&](const RequestError& e) { failed = e; }, true);
  sender.RequestJob<Profile>(
      Wrapper("/empty"), [&](const std::optional<Profile>& p) { emptyAnswers += !p; },
      [&](const RequestError&) { ADD_FAILURE(); }, true);
  ASSERT_TRUE(sim.RunUntil([&] { return got && failed && emptyAnswers; }));
  EXPECT_EQ(got->name, "Ana");
  EXPECT_EQ(got->level, 3);
  EXPECT_EQ(failed->errorStatus, RequestErrorStatus::None);
  EXPECT_EQ(failed->httpError, 200);
  EXPECT_EQ(failed->detail.rfind("data parsing error : ", 0), 0u);
  EXPECT_EQ(failed->serverDetail, "{no");
}

TEST_F(Senders, TheWidestTypedAnswerAllowedIsParsedOffTheMainThread) {
  // Some 700,000 members fill the bound of an answer in memory; parsing them takes the better part of a second.
  const std::string wide = rondix::test::WideJsonObject(host::io::MaxAnswerBytesInMemory, R"("name":"Ana","level":3)");
  // Sent as it is: compressing 8 MiB takes the test's server longer than the answer's time-out.
  server.server.Get("/wide", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(wide, "application/octet-stream");
  });
  BasicRequestSender sender(executor, LogLevel::Production, "Tests");
  std::optional<Profile> got;
  const double parse = rondix::test::ThreadCpuSecondsOf([&] { (void)host::io::ParseJson(wide); });
  const double before = rondix::test::ThreadCpuSeconds();
  sender.RequestJob<Profile>(
      Wrapper("/wide"), [&](const std::optional<Profile>& p) { got = p; }, [&](const RequestError&) { ADD_FAILURE(); },
      true);
  ASSERT_TRUE(sim.RunUntil([&] { return got.has_value(); }));
  const double spent = rondix::test::ThreadCpuSeconds() - before;
  EXPECT_EQ(got->level, 3);
  // Taking the parsed answer in costs the main thread a small share of what parsing it does (a fifteenth when
  // measured); parsing it there cost all of that.
  EXPECT_LT(spent, parse / 4) << spent << " s of the main thread's own time; parsing takes " << parse << " s";
}

TEST_F(Senders, ASuccessfulAnswerIsLoggedQuotedAndCut) {
  const std::string answer = R"({"name":")" + std::string(100'000, 'x') + R"(","level":1})";
  server.server.Get(
      "/long", [&](const httplib::Request&, httplib::Response& res) { res.set_content(answer, "application/json"); });
  const host::log::Level level = host::log::GetLevel();
  host::log::SetLevel(host::log::Level::Info);
  BasicRequestSender sender(executor, LogLevel::Debug, "Tests");
  std::optional<Profile> got;
  sender.RequestJob<Profile>(
      Wrapper("/long"), [&](const std::optional<Profile>& p) { got = p; }, [&](const RequestError&) { ADD_FAILURE(); },
      true);
  ASSERT_TRUE(sim.RunUntil([&] { return got.has_value(); }));
  host::log::SetLevel(level);
  EXPECT_EQ(got->name.size(), 100'000u) << "only the log is cut";
  auto line = std::ranges::find_if(log, [](auto& l) { return l.find("request succeed") != l.npos; });
  ASSERT_NE(line, log.end());
  EXPECT_LT(line->size(), 400u) << line->substr(0, 400);
  EXPECT_NE(line->find(R"(content : "{\"name\":\"xxx)"), std::string::npos) << line->substr(0, 400);
}

TEST_F(Senders, ATokenErrorRefreshesOnceAndReplaysWithTheNewToken) {
  std::string token = "old";
  std::atomic<int> refreshes{0};
  std::atomic<int> refreshFailure{0};  // the refresh's answer status, when it fails
  server.server.Get("/me", [&](const httplib::Request& req, httplib::Response& res) {
    if (req.get_header_value("Authorization") != "Bearer fresh") {
      res.status = 401;
      res.set_content(R"({"error":"expired","access_token":"leaked"})", "application/json");
      return;
    }
    res.set_content("hello", "text/plain");
  });
  server.server.Post("/token/refresh", [&](const httplib::Request&, httplib::Response& res) {
    ++refreshes;
    if (refreshFailure != 0) {
      res.status = refreshFailure;
      res.set_content("bad refresh", "text/plain");
      return;
    }
    res.set_content(R"({"access_token":"fresh"})", "application/json");
  });
  RefreshTokenRequestSender sender(executor, LogLevel::Debug, "Request Sender");
  std::string refreshUrl = server.Url("/token/refresh"), meUrl = server.Url("/me");
  sender.SetRefreshTokenCreatorFunction(
      [refreshUrl] { return WebRequest::Post(refreshUrl, "{}", "application/json"); });
  sender.SetIsTokenErrorFunction([](const IWebRequestRetryWrapper& w) { return w.Request()->ResponseCode() == 401; });
  std::vector<std::string> order;
  sender.SetOnTokenRequestSuccess([&](const std::string& raw) {
    order.push_back("refreshed");
    token = host::io::ParseJson(raw)["access_token"];
  });
  auto me = [&] {
    return std::make_shared<WebRequestRetryWrapper>([&token, meUrl] {
      auto r = WebRequest::Get(meUrl);
      r->SetRequestHeader("Authorization", "Bearer " + token);
      return r;
    });
  };
  std::optional<std::string> answer;
  sender.RequestJob(
      me(), std::function<void(const std::string&)>([&](const std::string& a) {
        order.push_back("answer");
        answer = a;
      }),
      [&](const RequestError&) { ADD_FAILURE(); }, true);
  ASSERT_TRUE(sim.RunUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, "hello");
  EXPECT_EQ(order, (std::vector<std::string>{"refreshed", "answer"}));
  EXPECT_EQ(refreshes.load(), 1);
  for (auto& line : log) EXPECT_EQ(line.find("leaked"), std::string::npos) << line;

  // A refresh that fails reaches the caller once, as that failure; nothing is replayed. The token test here
  // takes any 401 for a token error, so a refresh refused with 401 must still not be refreshed itself.
  std::optional<RequestError> failure;
  // Sends a request that must fail, counting each failure it reports.
  auto requestFailing = [&](int& failures) {
    failure.reset();
    sender.RequestJob(
        me(), std::function<void()>([] { ADD_FAILURE(); }),
        [&failure, &failures](const RequestError& e) {
          failure = e;
          ++failures;
        },
        true);
  };
  for (int status : {400, 401}) {
    token = "old";
    refreshFailure = status;
    int before = refreshes;
    int failures = 0;
    requestFailing(failures);
    ASSERT_TRUE(sim.RunUntil([&] { return failure.has_value(); }));
    sim.RunFor(2);
    EXPECT_EQ(failure->httpError, status);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(refreshes.load(), before + 1) << status;
  }

  // A replay that fails with a token error again is reported, without a second refresh.
  refreshFailure = 0;
  sender.SetOnTokenRequestSuccess([&](const std::string&) { token = "still-wrong"; });
  failure.reset();
  sender.RequestJob(
      me(), std::function<void()>([] { ADD_FAILURE(); }), [&](const RequestError& e) { failure = e; }, true);
  ASSERT_TRUE(sim.RunUntil([&] { return failure.has_value(); }));
  EXPECT_EQ(failure->httpError, 401);
  EXPECT_EQ(refreshes.load(), 4);

  // A success hook that cannot keep the new token still lets the caller hear of its request, once.
  token = "old";
  sender.SetOnTokenRequestSuccess([](const std::string&) { throw host::IoError("the disk is full"); });
  int failures = 0;
  requestFailing(failures);
  ASSERT_TRUE(sim.RunUntil([&] { return failure.has_value(); }));
  sim.RunFor(1);
  EXPECT_EQ(failures, 1);
  EXPECT_NE(failure->detail.find("the disk is full"), std::string::npos) << failure->detail;
  EXPECT_EQ(failure->serverDetail.value_or(""), "") << "a refresh answer holds tokens";
}

TEST(RequestSenderLog, SecretsAreMaskedAndNonJsonBodiesAreNotShown) {
  EXPECT_EQ(AbstractRequestSender::MaskSecrets(R"({"mail":"a@b.c","password":"hunter2","user":{"refresh_token":"x"}})"),
            R"({"mail":"a@b.c","password":"***","user":{"refresh_token":"***"}})");
  EXPECT_EQ(AbstractRequestSender::MaskSecrets("token=abc"), "(9 bytes that are not JSON)");
}
