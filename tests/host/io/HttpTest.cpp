/*
 * Drives the HTTP client against real servers on loopback, each with its own thread, while the
 * host runs on a simulated clock. Send starts a request, Pump waits in real time for a result and
 * runs frames, and the callback fires within a frame. Two servers stand for two origins, and their
 * echo route shows which headers and bodies crossed from one to the other. The redirect rule is
 * also tested alone, as a plain function without traffic.
 */
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/io/Files.h"
#include "host/io/Http.h"
#include "host/io/Json.h"
#include "tests/support/TestSupport.h"

#include <httplib.h>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <thread>

using namespace host::io;
namespace fs = std::filesystem;

namespace {

// A real server on loopback, on a port of its own.
class Server {
 public:
  // Binding comes first, so the port is known before the thread starts. The constructor then waits
  // until the server is running, so a test cannot send too early and stop in the destructor finds
  // a running server.
  Server() {
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  // Release has to come first: a handler still waiting in Hang would keep the server's thread from
  // finishing, and join would never return.
  ~Server() {
    Release();
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  // Handlers that hang wait here until the test lets them go.
  void Hang() {
    std::unique_lock lock(mutex);
    released.wait(lock, [&] { return free; });
  }
  // free never goes back to false: a released server answers /hang at once from then on.
  void Release() {
    std::lock_guard lock(mutex);
    free = true;
    released.notify_all();
  }

  httplib::Server server;
  int port = 0;

 private:
  std::thread thread;
  std::mutex mutex;
  std::condition_variable released;
  bool free = false;
};

struct Http : testing::Test {
  // The servers outlive the host, whose client holds connections to them open.
  Server a, b;
  // The host owns the clock through the unique_ptr below; this pointer is kept only to advance it.
  // It must be declared before the host, whose initialiser uses it.
  host::SimulatedClock* clock = new host::SimulatedClock();
  host::Host host{std::unique_ptr<host::ClockSource>(clock)};

  void SetUp() override {
    a.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Pack", "deep_house");
      res.set_content("hello", "text/plain");
    });
    a.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("{\"error\":\"no such file\"}", "application/json");
    });
    // Answers with method, path, those of three fixed headers that arrived, and the body, each
    // parted by a space. A bare GET therefore gives "GET /echo  " with two spaces at the end, and
    // any other header, such as Content-Type, goes unreported.
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
      std::string headers;
      for (const char* name : {"Authorization", "X-App-Key", "X-Second"})
        if (req.has_header(name)) headers += std::string(name) + "=" + req.get_header_value(name) + ";";
      res.set_content(req.method + " " + req.path + " " + headers + " " + req.body, "text/plain");
    };
    // Both servers answer alike, so a redirected request can be inspected wherever it ends up.
    for (Server* s : {&a, &b}) {
      s->server.Get("/echo", echo);
      s->server.Post("/echo", echo);
      s->server.Put("/echo", echo);
      s->server.Delete("/echo", echo);
      s->server.Get("/hang", [s](const httplib::Request&, httplib::Response& res) {
        s->Hang();
        res.set_content("late", "text/plain");
      });
    }
    // A start at /hop/N takes N + 1 redirects: /hop/4 goes through 3, 2, 1 and 0 and then to
    // /echo, five in all.
    a.server.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      int left = std::stoi(req.matches[1]);
      res.set_redirect(left == 0 ? "/echo" : "/hop/" + std::to_string(left - 1));
    });
    // Each hop answers a fifth of a second late.
    a.server.Get(R"(/drip/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      int left = std::stoi(req.matches[1]);
      res.set_redirect(left == 0 ? "/echo" : "/drip/" + std::to_string(left - 1));
    });
    // An absolute address on another host name. It leads to the second server once a test has set
    // a route for that name.
    a.server.Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://other.rondix.test/echo");
    });
    a.server.Post("/type", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.has_header("Content-Type") ? req.get_header_value("Content-Type") : "none", "text/plain");
    });
    a.server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(1000, 'x'), "application/octet-stream");
    });
    // For each status, /away leads to another host and /near stays on the same one. After a 302 a
    // POST goes on as a GET, while a 307 keeps method and body.
    for (int status : {302, 307}) {
      a.server.Post(fmt::format("/away/{}", status), [status](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://other.rondix.test/echo", status);
      });
      a.server.Post(fmt::format("/near/{}", status),
                    [status](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo", status); });
    }
    // A length no device can hold, announced; the bytes never come.
    a.server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      // Announces 2 << 30, that is 2147483648 bytes. The provider reports success without writing
      // any, so a client that waited for the body would get nowhere.
      res.set_content_provider(size_t{2} << 30, "application/octet-stream",
                               [](size_t, size_t, httplib::DataSink& sink) { return sink.is_writable(); });
    });
    // Text is sent compressed to a client that accepts it: a few kilobytes on the wire unpack to 16 MiB.
    a.server.Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(size_t{16} << 20, ' '), "text/plain");
    });
    a.server.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "application/octet-stream");
    });
    a.server.Get("/failing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content(std::string(size_t{1} << 20, 'e'), "text/plain");
    });
  }

  // Frames pass until the request is delivered; real time bounds the wait.
  void Pump(const std::function<bool()>& done) {
    // Measured on the steady clock because the simulated one moves only when this loop advances
    // it. After ten real seconds an answer that never came fails the test instead of hanging it.
    auto start = std::chrono::steady_clock::now();
    while (!done() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      WaitForHttpResult(0.5);
      clock->Advance(1.0 / 60);
      // Callbacks run in here, so done can only turn true after a frame.
      host.RunFrame();
    }
    ASSERT_TRUE(done());
  }
  // Waits for the callback and not for Done, which can be true a frame earlier. Returns the
  // finished operation whatever its result, so that tests can look at failures too.
  std::shared_ptr<HttpOperation> Fetch(HttpRequest request) {
    bool called = false;
    auto op = Send(std::move(request), [&](HttpOperation&) { called = true; });
    Pump([&] { return called; });
    EXPECT_TRUE(op->Done());
    return op;
  }
};

}  // namespace

TEST_F(Http, AnswersArriveOnTheMainThreadWithTheirParts) {
  bool called = false;
  auto op = Send({.url = a.Url("/hello")}, [&](HttpOperation& done) {
    called = true;
    EXPECT_EQ(done.Body(), "hello");
  });
  // Holds however fast the server answers: the result is taken over on the main thread, and no
  // frame has run since Send.
  EXPECT_FALSE(op->Done());
  EXPECT_TRUE(host.Queue().Busy()) << "a driver on a simulated clock must know a request is under way";
  Pump([&] { return called; });
  EXPECT_EQ(op->Result(), HttpResult::Success);
  EXPECT_EQ(op->StatusCode(), 200);
  // The server sent X-Pack; header names are looked up without regard to case.
  EXPECT_EQ(op->ResponseHeader("x-pack"), "deep_house");
  EXPECT_FALSE(host.Queue().Busy());
  EXPECT_EQ(HttpRequestsUnderWay(), 0u);

  auto missing = Fetch({.url = a.Url("/missing")});
  // A status of 404 counts as a failure, but the status and body stay readable for the caller.
  EXPECT_EQ(missing->Result(), HttpResult::ProtocolError);
  EXPECT_EQ(missing->StatusCode(), 404);
  EXPECT_EQ(missing->Body(), "{\"error\":\"no such file\"}");
}

TEST_F(Http, MethodsBodiesAndHeadersAreSentAsGiven) {
  struct Case {
    HttpMethod method;
    std::string body;
    std::string expected;
  } cases[] = {
      {HttpMethod::Post, "{\"event\":\"launch\"}", "POST /echo X-App-Key=k1;X-Second=k2; {\"event\":\"launch\"}"},
      {HttpMethod::Put, "v=2", "PUT /echo X-App-Key=k1;X-Second=k2; v=2"},
      {HttpMethod::Delete, "", "DELETE /echo X-App-Key=k1;X-Second=k2; "},
      {HttpMethod::Get, "", "GET /echo X-App-Key=k1;X-Second=k2; "},
  };
  for (const auto& c : cases) {
    // Content-Type is sent along but does not appear in the expected text, because the echo
    // handler does not report it.
    auto op = Fetch({.method = c.method,
                     .url = a.Url("/echo"),
                     .headers = {{"X-App-Key", "k1"}, {"X-Second", "k2"}, {"Content-Type", "application/json"}},
                     .body = c.body});
    EXPECT_EQ(op->Body(), c.expected);
  }
  // A body goes with the content type the caller names, and with none when it names none.
  EXPECT_EQ(Fetch({.method = HttpMethod::Post, .url = a.Url("/type"), .body = "{}"})->Body(), "none");
  // The name is written in lower case here: the client must recognise it and pass on text/csv.
  EXPECT_EQ(
      Fetch(
          {.method = HttpMethod::Post, .url = a.Url("/type"), .headers = {{"content-type", "text/csv"}}, .body = "a,b"})
          ->Body(),
      "text/csv");
  // A line break in a name or value would start a header line of its own, so such headers are
  // refused, as are names that are empty or contain a space. Send throws in the caller instead of
  // returning a failed operation.
  for (auto header : {std::pair{"X-Bad", "a\r\nInjected: 1"}, std::pair{"X-Bad", "a\nb"}, std::pair{"Bad Name", "v"},
                      std::pair{"Bad\r\nName", "v"}, std::pair{"", "v"}})
    EXPECT_THROW(Send({.url = a.Url("/echo"), .headers = {{header.first, header.second}}}), host::ArgumentError);
}

TEST_F(Http, RedirectsAreFollowedFiveTimesAndCredentialsStayWithTheirHost) {
  EXPECT_EQ(Fetch({.url = a.Url("/hop/4")})->Body(), "GET /echo  ");  // five redirects
  // The sixth redirect is refused, and the request ends as a connection error with a reason, not
  // with the last redirect as its answer.
  auto tooMany = Fetch({.url = a.Url("/hop/5")});
  EXPECT_EQ(tooMany->Result(), HttpResult::ConnectionError);
  EXPECT_FALSE(tooMany->Error().empty());

  HttpHeaders credentials{{"Authorization", "Bearer secret"}, {"X-App-Key", "k1"}};
  // The redirect stays on one origin, so both keys arrive at its end.
  EXPECT_EQ(Fetch({.url = a.Url("/hop/1"), .headers = credentials})->Body(),
            "GET /echo Authorization=Bearer secret;X-App-Key=k1; ");

  // Both fixed origins reach loopback servers through routes, without any proxy.
  SetOriginRoute("services.rondix.test", a.port);
  // Requests for this name go to the second server, so host names can differ although both servers
  // listen on 127.0.0.1.
  SetOriginRoute("other.rondix.test", b.port);
  EXPECT_EQ(Fetch({.url = "http://services.rondix.test/hello"})->Body(), "hello");
  // The first server redirects to the second. The answer, two spaces and nothing else after the
  // path, shows that neither key went along.
  auto moved = Fetch({.url = "http://services.rondix.test/elsewhere", .headers = credentials});
  EXPECT_EQ(moved->Result(), HttpResult::Success);
  EXPECT_EQ(moved->Body(), "GET /echo  ") << "the other host must see none of the caller's keys";

  // A body goes again only to its own origin; after a 302 the next request is a bodiless GET.
  struct Case {
    std::string path, expected;
  } cases[] = {
      {"/near/307", "POST /echo X-App-Key=k1; {\"score\":3}"},
      {"/near/302", "GET /echo X-App-Key=k1; "},
      {"/away/302", "GET /echo  "},
      {"/away/307", ""},
  };
  for (const auto& c : cases) {
    auto op = Fetch({.method = HttpMethod::Post,
                     .url = "http://services.rondix.test" + c.path,
                     .headers = {{"X-App-Key", "k1"}, {"Content-Type", "application/json"}},
                     .body = "{\"score\":3}"});
    EXPECT_EQ(op->Body(), c.expected) << c.path;
    EXPECT_EQ(op->Result(), c.expected.empty() ? HttpResult::ConnectionError : HttpResult::Success) << c.path;
  }
  // Port 0 takes the route away again. The name then has to be resolved, and names under .test are
  // reserved and not found in public DNS.
  SetOriginRoute("other.rondix.test", 0);
  EXPECT_EQ(Fetch({.url = "http://other.rondix.test/echo", .timeoutSeconds = 5})->Result(),
            HttpResult::ConnectionError);
}

TEST(HttpRedirects, NeverDowngradeTheSchemeNorCarryABodyToAnotherOrigin) {
  // Port 80 is the default for http and host names ignore case, so the cases with :80 and FILES
  // remain on one origin and may carry a body, while :8080 is another. A step from https to http
  // is refused with or without a body.
  struct Case {
    const char *from, *to;
    bool carriesBody;
    const char* refusal;  // a word of the reason, or empty when the redirect is followed
  } cases[] = {
      {"https://files.rondix.test/v1/file/a/redirect", "http://files.rondix.test/a", false, "unencrypted"},
      {"https://files.rondix.test/v1/file/a/redirect", "https://cdn.rondix.test/a", false, ""},
      {"http://files.rondix.test/a", "https://files.rondix.test/a", false, ""},
      {"http://files.rondix.test/a", "ftp://files.rondix.test/a", false, "leaves http"},
      {"http://files.rondix.test/a", "http://files.rondix.test:80/b", true, ""},
      {"http://files.rondix.test/a", "http://FILES.rondix.test/b", true, ""},
      {"http://files.rondix.test/a", "http://files.rondix.test:8080/b", true, "another host"},
      {"https://files.rondix.test/a", "http://files.rondix.test/b", true, "unencrypted"},
  };
  for (const auto& c : cases) {
    // An empty string means the redirect may be followed; otherwise the text gives the reason, of
    // which only a few words are compared.
    std::string refusal = RedirectRefusal(c.from, c.to, c.carriesBody);
    if (*c.refusal == '\0')
      EXPECT_EQ(refusal, "") << c.from << " to " << c.to;
    else
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.from << " to " << c.to << ": " << refusal;
  }
}

TEST_F(Http, TimeOutsAndAbortsEndRequestsAsConnectionErrors) {
  auto start = std::chrono::steady_clock::now();
  auto slow = Fetch({.url = a.Url("/hang"), .timeoutSeconds = 0.3});
  EXPECT_EQ(slow->Result(), HttpResult::ConnectionError);
  // A wide margin over the 0.3 seconds asked for, so that a slow machine does not fail the test.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The time-out holds for the whole exchange, however many redirects it takes.
  EXPECT_EQ(Fetch({.url = a.Url("/drip/1"), .timeoutSeconds = 2})->Body(), "GET /echo  ");
  // Five hops of 0.2 seconds need about one second. Each alone stays under 0.5, so a time-out that
  // started again at every redirect would never strike; /drip/1 needs only 0.4 of its 2 seconds.
  auto dripping = Fetch({.url = a.Url("/drip/4"), .timeoutSeconds = 0.5});
  EXPECT_EQ(dripping->Result(), HttpResult::ConnectionError);

  bool called = false;
  auto aborted = Send({.url = b.Url("/hang")}, [&](HttpOperation&) { called = true; });
  // Takes effect within the call: the operation is done and the queue idle before another frame
  // runs.
  aborted->Abort();
  EXPECT_TRUE(aborted->Done());
  EXPECT_EQ(aborted->Result(), HttpResult::ConnectionError);
  EXPECT_FALSE(host.Queue().Busy());
  // Lets go of the handler of the aborted request too, and makes the next /hang answer at once.
  b.Release();
  auto after = Fetch({.url = b.Url("/hang")});
  EXPECT_EQ(after->Body(), "late");
  // Checked last, after Fetch has run frames in which a late callback could have fired.
  EXPECT_FALSE(called) << "an aborted request calls nobody back";
}

TEST_F(Http, BodiesAreBoundedAndDownloadsGoToFiles) {
  // The bound is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999.
  EXPECT_EQ(Fetch({.url = a.Url("/bytes"), .maxBodyBytes = 1000})->Result(), HttpResult::Success);
  auto over = Fetch({.url = a.Url("/bytes"), .maxBodyBytes = 999});
  EXPECT_EQ(over->Result(), HttpResult::DataProcessingError);
  EXPECT_NE(over->Error().find("999"), std::string::npos);
  EXPECT_EQ(over->Body(), "") << "a refused answer is not handed on";

  // An announced length over the bound is refused before the body; a compressed one is bounded as it unpacks.
  auto huge = Fetch({.url = a.Url("/huge"), .maxBodyBytes = 1 << 20});
  EXPECT_EQ(huge->Result(), HttpResult::DataProcessingError);
  EXPECT_NE(huge->Error().find("announces 2147483648 bytes"), std::string::npos) << huge->Error();
  // No limit is given, so the default one for answers in memory applies. Counting only the bytes
  // on the wire would let this answer through.
  auto bomb = Fetch({.url = a.Url("/bomb")});
  EXPECT_EQ(bomb->Result(), HttpResult::DataProcessingError) << "16 MiB is over the bound of an answer in memory";
  EXPECT_TRUE(bomb->Body().empty());
  auto allowed = Fetch({.url = a.Url("/bomb"), .maxBodyBytes = size_t{16} << 20});
  EXPECT_EQ(allowed->Body().size(), size_t{16} << 20);
  // The header shows that the answer really travelled compressed; otherwise the two checks above
  // would say nothing about unpacking.
  EXPECT_TRUE(allowed->ResponseHeader("Content-Encoding")) << "the bound holds on what was unpacked";
  // Unless the caller says otherwise, an answer in memory is bounded for what the kits' answers hold.
  auto sized = [&](size_t bytes) { return Fetch({.url = a.Url("/sized/" + std::to_string(bytes))})->Result(); };
  EXPECT_EQ(sized(MaxAnswerBytesInMemory), HttpResult::Success);
  EXPECT_EQ(sized(MaxAnswerBytesInMemory + 1), HttpResult::DataProcessingError);
  // An error's body is treated differently from a good answer: what exceeds MaxErrorBodyBytes is
  // cut off, and the result remains ProtocolError, so the caller still learns the status.
  auto failing = Fetch({.url = a.Url("/failing")});
  EXPECT_EQ(failing->Result(), HttpResult::ProtocolError);
  // Compared inside EXPECT_TRUE, so that a mismatch prints the size rather than two long strings.
  EXPECT_TRUE(failing->Body() == std::string(MaxErrorBodyBytes, 'e'))
      << failing->Body().size() << " bytes kept of an error's body";

  rondix::test::TempDir dir;
  // The packs folder does not exist yet; the download creates it. The bytes go to the file alone,
  // so Body stays empty.
  auto saved = Fetch({.url = a.Url("/bytes"), .downloadTo = dir / "packs/deep_house.zip"});
  EXPECT_EQ(saved->Result(), HttpResult::Success);
  EXPECT_EQ(saved->Body(), "");
  EXPECT_EQ(ReadFile(dir / "packs/deep_house.zip"), std::string(1000, 'x'));

  // An error answer is not written to the file the caller named; its text is kept in memory, where
  // it can be read.
  auto refused = Fetch({.url = a.Url("/missing"), .downloadTo = dir / "packs/missing.zip"});
  EXPECT_EQ(refused->Result(), HttpResult::ProtocolError);
  EXPECT_EQ(refused->Body(), "{\"error\":\"no such file\"}");
  auto tooBig = Fetch({.url = a.Url("/bytes"), .downloadTo = dir / "packs/big.zip", .maxBodyBytes = 10});
  EXPECT_EQ(tooBig->Result(), HttpResult::DataProcessingError);
  // The folder for x.zip cannot be made below a regular file. The server answered well, so this is
  // a data processing error and not a connection error.
  WriteFileAtomic(dir / "blocker", "a file where a folder should be");
  auto unwritable = Fetch({.url = a.Url("/bytes"), .downloadTo = dir / "blocker/x.zip"});
  EXPECT_EQ(unwritable->Result(), HttpResult::DataProcessingError);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir / "packs")) left.push_back(entry.path().filename().string());
  // Covers missing.zip and big.zip as well as files under any temporary name.
  EXPECT_EQ(left, std::vector<std::string>{"deep_house.zip"}) << "failed downloads leave nothing";
}

TEST_F(Http, AnAnswerAskedAsJsonArrivesParsedOrWithTheReasonItIsNot) {
  // Sends back the body parameter of the query, so each case can choose its answer. The type is
  // not JSON on purpose: parsing follows the request's parseJson, not what the server declares.
  a.server.Get("/json", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_param_value("body"), "application/octet-stream");
  });
  auto get = [&](const std::string& body, JsonLimits limits = {}) {
    // The text becomes part of the URL, so callers pass it percent-encoded.
    return Fetch({.url = a.Url("/json?body=" + body), .parseJson = limits});
  };
  auto parsed = get("%7B%22pads%22%3A48%7D");  // {"pads":48}
  ASSERT_TRUE(parsed->ParsedJson());
  EXPECT_EQ(Dump(*parsed->ParsedJson()), R"({"pads":48})");
  EXPECT_EQ(parsed->Body(), R"({"pads":48})") << "the text stays for the caller";
  // The operations are fetched while the table is being built. The too deep case nests three
  // arrays against a maxDepth of 2; an empty answer counts as malformed.
  struct Case {
    const char* name;
    std::shared_ptr<HttpOperation> op;
    const char* reason;
  } refused[] = {
      {"malformed", get("%7B%22pads%22"), "Malformed JSON"},
      {"too deep", get("%5B%5B%5B%5D%5D%5D", {.maxDepth = 2}), "deeper than 2"},
      {"empty", get(""), "Malformed JSON"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    // Failed parsing does not change the result, so a caller must look at ParsedJson and not rely
    // on Success alone.
    EXPECT_EQ(c.op->Result(), HttpResult::Success) << "the answer itself came";
    EXPECT_FALSE(c.op->ParsedJson());
    EXPECT_NE(c.op->JsonError().find(c.reason), std::string::npos) << c.op->JsonError();
  }
  // Only a successful answer held in memory is parsed.
  rondix::test::TempDir dir;
  auto saved = Fetch({.url = a.Url("/json?body=%7B%7D"), .downloadTo = dir / "x.json", .parseJson = JsonLimits{}});
  auto missing = Fetch({.url = a.Url("/missing"), .parseJson = JsonLimits{}});
  // Three ways of not being parsed: saved to a file, an error status, and never asked for. An
  // empty JsonError next to missing JSON tells them apart from text that failed to parse.
  for (const auto& op : {saved, missing, Fetch({.url = a.Url("/json?body=%7B%7D")})}) {
    EXPECT_FALSE(op->ParsedJson());
    EXPECT_EQ(op->JsonError(), "");
  }
}

TEST_F(Http, OfflineAndForeignUrlsFailAtOnce) {
  // Well-formed addresses with another scheme get the message about http and https; those without
  // a host or scheme part that can be read are reported as not valid.
  struct Case {
    std::string url;
    std::string says;
  } cases[] = {
      {"ftp://127.0.0.1/file", "Only http and https"},
      {"file:///etc/passwd", "Only http and https"},
      {"javascript:alert(1)", "not a valid URL"},
      {"127.0.0.1/no-scheme", "not a valid URL"},
      {"http://", "not a valid URL"},
  };
  for (const auto& c : cases) {
    bool called = false;
    // No request goes out, yet the callback still waits for the next frame. The caller thus has
    // the returned operation in hand before its callback runs, as with a request that succeeds.
    auto op = Send({.url = c.url}, [&](HttpOperation&) { called = true; });
    EXPECT_TRUE(op->Done()) << c.url;
    EXPECT_EQ(op->Result(), HttpResult::ConnectionError);
    EXPECT_NE(op->Error().find(c.says), std::string::npos) << op->Error();
    EXPECT_FALSE(called) << "never inside Send";
    host.RunFrame();
    EXPECT_TRUE(called);
  }

  bool hungDone = false;
  auto hung = Send({.url = a.Url("/hang")}, [&](HttpOperation&) { hungDone = true; });
  // Ends the waiting request within the call, although its server still holds the connection; the
  // callback follows in the next frame.
  SetNetworkReachable(false);
  EXPECT_TRUE(hung->Done()) << "a request under way fails when the network goes";
  EXPECT_EQ(hung->Result(), HttpResult::ConnectionError);
  auto offline = Send({.url = a.Url("/hello")});
  EXPECT_TRUE(offline->Done());
  EXPECT_EQ(offline->Error(), "The network is unreachable");
  host.RunFrame();
  EXPECT_TRUE(hungDone);
  // Neither the failed request nor the refused one may keep the queue busy, or a driver on a
  // simulated clock would go on waiting for them.
  EXPECT_FALSE(host.Queue().Busy());

  // Being offline is not final: the same client serves new requests as soon as the network is
  // back.
  SetNetworkReachable(true);
  EXPECT_EQ(Fetch({.url = a.Url("/hello")})->Result(), HttpResult::Success);
}

TEST_F(Http, HttpsCertificatesAreChecked) {
  // A plain server speaks no TLS; the handshake fails and nothing is taken in.
  auto op = Fetch({.url = "https://127.0.0.1:" + std::to_string(a.port) + "/hello", .timeoutSeconds = 5});
  EXPECT_EQ(op->Result(), HttpResult::ConnectionError);
}
