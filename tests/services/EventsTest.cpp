#include "tests/services/ServicesFixture.h"

namespace rondix::services::test {
namespace {

const httplib::Headers EventHeaders{{"X-APP-ID", "com.rondix.app"},
                                    {"X-Device-Type", "android"},
                                    {"X-App-Version", "1.0.0"},
                                    {"X-App-Key", "app-key"},
                                    {"User-Agent", "com.rondix.app-android-1.0.0"}};
const httplib::Headers PingHeaders{{"X-Installation-Id", "install-1"},
                                   {"X-Server-App-Key", "app-id"},
                                   {"X-Device-Type", "android"},
                                   {"X-App-Version", "1.0.0"},
                                   {"X-Sdk-Version", "event-kit-1"}};
const std::string Batch = R"({"events":[{"event_type":"app_open","value":"{}","local_event_index":0}]})";

class EventsTest : public ServicesTest {
 protected:
  httplib::Result PostEvents(const std::string& body, const httplib::Headers& headers = EventHeaders,
                             const char* type = "application/json") {
    return client->Post("/ev", headers, body, type);
  }
};

TEST_F(EventsTest, BatchIsAcceptedAndKeptAsSent) {
  Start();
  auto result = PostEvents(Batch);
  ASSERT_EQ(StatusOf(result), 200);
  EXPECT_EQ(result->body, "");
  auto received = server->Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].path, "/ev");
  EXPECT_EQ(received[0].body, Batch);
  EXPECT_EQ(received[0].status, 200);
  EXPECT_EQ(received[0].Header("user-agent"), "com.rondix.app-android-1.0.0");
  EXPECT_EQ(received[0].Header("REMOTE_ADDR"), "");
}

TEST_F(EventsTest, TheChinaBackendTakesABatchWithoutAnAppKey) {
  Start();
  EXPECT_EQ(StatusOf(client->Post("/cn/ev", Without(EventHeaders, "X-App-Key"), Batch, "application/json")), 200);
  EXPECT_EQ(StatusOf(client->Post("/cn/ev", With(EventHeaders, "X-App-Key", "x"), Batch, "application/json")), 403);
  EXPECT_EQ(StatusOf(client->Post("/cn/ev", Without(EventHeaders, "X-APP-ID"), Batch, "application/json")), 400);
}

TEST_F(EventsTest, BatchRefusals) {
  Start();
  struct Case {
    httplib::Headers headers;
    std::string body;
    const char* type;
    int status;
  } cases[] = {
      {Without(EventHeaders, "X-App-Key"), Batch, "application/json", 401},
      {With(EventHeaders, "X-App-Key", "other"), Batch, "application/json", 403},
      {Without(EventHeaders, "X-APP-ID"), Batch, "application/json", 400},
      {Without(EventHeaders, "X-Device-Type"), Batch, "application/json", 400},
      {Without(EventHeaders, "X-App-Version"), Batch, "application/json", 400},
      {EventHeaders, Batch, "text/plain", 415},
      {EventHeaders, Batch, "application/json; charset=utf-8", 200},
      {EventHeaders, "", "application/json", 400},
      {EventHeaders, "{\"events\":[", "application/json", 400},
      {EventHeaders, R"({"events":{}})", "application/json", 400},
      {EventHeaders, R"({"events":[1]})", "application/json", 400},
      {EventHeaders, R"({"events":[{"value":"v"}]})", "application/json", 400},
      {EventHeaders, R"({"events":[{"event_type":"t","value":{}}]})", "application/json", 400},
      {EventHeaders, R"({"events":[]})", "application/json", 200},
  };
  for (auto& c : cases) EXPECT_EQ(StatusOf(PostEvents(c.body, c.headers, c.type)), c.status) << c.body;
  EXPECT_EQ(StatusOf(client->Get("/ev")), 405);
}

TEST_F(EventsTest, OversizedBatchIsRefused) {
  Start();
  std::string big = R"({"events":[{"event_type":"t","value":")" + std::string(1u << 20, 'x') + "\"}]}";
  EXPECT_EQ(StatusOf(PostEvents(big)), 413);
  // Without a length up front: the body arrives in chunks and reading stops at the bound.
  size_t sent = 0;
  auto chunks = [&](size_t, httplib::DataSink& sink) {
    if (sent >= big.size()) {
      sink.done();
      return true;
    }
    size_t n = std::min<size_t>(64 * 1024, big.size() - sent);
    sink.write(big.data() + sent, n);
    sent += n;
    return true;
  };
  EXPECT_EQ(StatusOf(client->Post("/ev", EventHeaders, chunks, "application/json")), 413);
  // The server still answers afterwards.
  EXPECT_EQ(StatusOf(PostEvents(Batch)), 200);
}

TEST_F(EventsTest, Ping) {
  Start();
  EXPECT_EQ(StatusOf(client->Post("/ping", PingHeaders, "", "")), 200);
  EXPECT_EQ(server->Received().at(0).Header("X-Installation-Id"), "install-1");

  struct Case {
    httplib::Headers headers;
    std::string body;
    int status;
  } cases[] = {
      {Without(PingHeaders, "X-Server-App-Key"), "", 401},
      {With(PingHeaders, "X-Server-App-Key", "other"), "", 403},
      {Without(PingHeaders, "X-Installation-Id"), "", 400},
      {Without(PingHeaders, "X-Device-Type"), "", 400},
      {Without(PingHeaders, "X-App-Version"), "", 400},
      {Without(PingHeaders, "X-Sdk-Version"), "", 400},
      {PingHeaders, "{}", 400},
  };
  for (auto& c : cases) EXPECT_EQ(StatusOf(client->Post("/ping", c.headers, c.body, "")), c.status);
  EXPECT_EQ(StatusOf(client->Get("/ping")), 405);
}

}  // namespace
}  // namespace rondix::services::test
