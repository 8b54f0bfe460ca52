#include "tests/services/ServicesFixture.h"

namespace rondix::services::test {
namespace {

const httplib::Headers TokenHeaders{{"X-APP-TOKEN", "app-token"}};
const std::string Timing =
    R"([{"installation_id":"i","attempt_id":"a","event_type":"ds3_configuration_loading_started"}])";
const std::string AdPath = "/mediation/max/app/rondix/device-type/android/event/admediation_impression";
const std::string AdEvent = R"({"event_id":"e","event_type":"admediation_impression","network_responses":[]})";

class TrackingTest : public ServicesTest {};

TEST_F(TrackingTest, TimingEventsAreAcceptedAndKept) {
  Start();
  for (const char* path : {"/performance-tracking", "/event"}) {
    EXPECT_EQ(StatusOf(client->Post(path, TokenHeaders, Timing, "application/json")), 200) << path;
    auto received = server->Received();
    EXPECT_EQ(received.back().path, path);
    EXPECT_EQ(received.back().body, Timing);
  }
}

TEST_F(TrackingTest, TimingRefusals) {
  Start();
  struct Case {
    httplib::Headers headers;
    std::string body;
    const char* type;
    int status;
  } cases[] = {
      {{}, Timing, "application/json", 401},
      {{{"X-APP-TOKEN", "other"}}, Timing, "application/json", 403},
      {TokenHeaders, Timing, "text/plain", 415},
      {TokenHeaders, R"({"event_type":"x"})", "application/json", 400},
      {TokenHeaders, "[]", "application/json", 400},
      {TokenHeaders, "[1]", "application/json", 400},
      {TokenHeaders, "[{", "application/json", 400},
      {TokenHeaders, "[" + std::string(300 * 1024, ' ') + "{}]", "application/json", 413},
  };
  for (const char* path : {"/performance-tracking", "/event"}) {
    for (auto& c : cases) {
      EXPECT_EQ(StatusOf(client->Post(path, c.headers, c.body, c.type)), c.status)
          << path << " " << c.body.substr(0, 30);
    }
    EXPECT_EQ(StatusOf(client->Get(path, TokenHeaders)), 405) << path;
  }
}

TEST_F(TrackingTest, AdEventsAreAcceptedAndKept) {
  Start();
  EXPECT_EQ(StatusOf(client->Post(AdPath, AdEvent, "application/json")), 200);
  EXPECT_EQ(server->Received().back().path, AdPath);
  EXPECT_EQ(server->Received().back().body, AdEvent);

  EXPECT_EQ(StatusOf(client->Post(AdPath, AdEvent, "text/plain")), 415);
  EXPECT_EQ(StatusOf(client->Post(AdPath, "[]", "application/json")), 400);
  EXPECT_EQ(StatusOf(client->Post(AdPath, "{", "application/json")), 400);
  EXPECT_EQ(StatusOf(client->Post("/mediation/max/app//device-type/android/event/x", AdEvent, "application/json")),
            400);
  EXPECT_EQ(StatusOf(client->Get(AdPath)), 405);
  for (const char* path : {"/mediation/max/app/rondix/device-type/android/event", "/mediation/max/app/rondix",
                           "/mediation/max/app/rondix/device-type/android/event/x/y"}) {
    EXPECT_EQ(StatusOf(client->Post(path, AdEvent, "application/json")), 404) << path;
  }
}

}  // namespace
}  // namespace rondix::services::test
