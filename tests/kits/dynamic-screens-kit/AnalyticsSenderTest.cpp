/*
 * Checks the event bodies handed to the host and the JSON writer beneath them. A Send call turns
 * its record into a type and a JSON text, which EventLog keeps in order. Calls build on earlier
 * ones: a placement request or a started flow is remembered by its id with its time, and later
 * events read their elapsed time from it. An event for an id that was never started throws and
 * sends nothing, so the order of calls matters.
 */
#include "kits/dynamic-screens-kit/analytics/AnalyticsSender.h"

#include "host/core/Errors.h"
#include "kits/dynamic-screens-kit/contracts/InquiriesHandler.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace QUV::Kit::DynamicScreens {
namespace {

using EventsSignatures::PageEventParams;
using Utils::JsonList;
using Utils::JsonMap;
using Utils::SerializationUtils;

struct EventLog final : InquiriesHandler {
  std::vector<std::pair<std::string, std::string>> events;
  void Register(const std::string&, const std::string&, std::optional<bool>, ReportCallback) override {}
  void Login(const std::string&, const std::string&, ReportCallback) override {}
  void SignInWithApple(std::optional<bool>, ReportCallback) override {}
  void GetMailStatus(MailStatusCallback) override {}
  std::optional<std::string> GetAccessToken() override { return std::nullopt; }
  void ShowRewardedVideo(ReportCallback) override {}
  void SendEvent(const std::string& type, const std::string& value) override { events.emplace_back(type, value); }
};

TEST(SerializationUtils, WritesValidJsonForEveryText) {
  const struct {
    Utils::JsonValue value;
    std::string text;
  } cases[] = {
      {nullptr, "null"},
      {int64_t{-42}, "-42"},
      {"a\\b", R"("a\\b")"},
      {"say \"hi\"\n\tnow\r", R"("say \"hi\"\n\tnow\r")"},
      {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
      {JsonList{"x", "y"}, R"(["x","y"])"},
      {JsonMap{{"k\"ey", 1}, {"n", nullptr}, {"l", JsonList{}}}, R"({"k\"ey":1,"n":null,"l":[]})"},
      {std::optional<std::string>(), "null"},
      {"caf\xc3\xa9 \xe2\x99\xab", "\"caf\xc3\xa9 \xe2\x99\xab\""},
      {"bad \xff\xc3( \xed\xa0\x80 \xf0\x9f\x8e", "\"bad \ufffd\ufffd( \ufffd\ufffd\ufffd \ufffd\ufffd\ufffd\""},
  };
  for (const auto& c : cases) EXPECT_EQ(SerializationUtils::Jsonify(c.value), c.text);

  std::string everyByte;
  // Bytes 128 to 255 in rising order never form a valid character, so they are replaced. Only the
  // first 127 bytes can come back as they were, and the comparison stops there.
  for (int c = 1; c < 256; ++c) everyByte += static_cast<char>(c);
  const auto back = nlohmann::json::parse(SerializationUtils::Jsonify(JsonMap{{everyByte, everyByte}}));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back.begin().value().get<std::string>().substr(0, 127), everyByte.substr(0, 127));
  EXPECT_EQ(SerializationUtils::SerializeSimpleDictionary(std::nullopt), "null");
  // 36 is the length of a UUID written out with its four hyphens.
  EXPECT_EQ(SerializationUtils::GenerateUniqueId().size(), 36u);
}

struct AnalyticsFixture : ::testing::Test {
  rondix::test::SimulatedHost sim;
  EventLog host;
  AnalyticsSender sender{&host};
  // The chain is kept as a member so that a test can compare the id in a body with the one it
  // passed in.
  OperationChainMetadata chain{OperationChainOriginType::User, "pc-1", "page-1"};

  EventsSignatures::NavigationFlowEventParams Flow(std::optional<std::string> flowId = "flow-1") const {
    return {"RDX#app_launch#onboarding", "req-1", "pack-1", std::nullopt, std::move(flowId)};
  }
  EventsSignatures::PageEventParams Page(std::optional<std::vector<std::string>> capabilities) const {
    return {"RDX#app_launch#onboarding",
            "req-1",
            "pack-1",
            "graph-1",
            "flow-1",
            "pc-1",
            PageContainerType::HorizontalMultiPagesContainer,
            "page-1",
            std::move(capabilities)};
  }
};

TEST_F(AnalyticsFixture, BodiesCarryTheirKeysInOrderWithElapsedTimes) {
  sender.SendPlacementRequested({"RDX#app_launch#onboarding", "req-1"});
  // 1.9 ms has to come out as "1": elapsed times are cut to whole milliseconds, not rounded, and
  // written as text.
  sim.clock->Advance(0.0019);
  sender.SendPlacementRequestSuccess({"RDX#app_launch#onboarding", "req-1"});
  sender.SendNavigationFlowStarted(Flow());
  // Page events count from the start of the flow, which came after the first advance, so the
  // result is "250" and not "251".
  sim.clock->Advance(0.25);
  sender.SendPageDisplayed(Page(std::vector<std::string>{"hero", "dots"}));
  sender.SendHorizontalContainerPageChanged(Page(std::nullopt), 0, 3, "", "page-1",
                                            PageEventParams::PageLayerId::Moving);
  sender.SendRegisterStart({"RDX#app_launch#onboarding", "req-1", "pack-1", "graph-1", "flow-1", "op-1", chain, 2},
                           "email");

  ASSERT_EQ(host.events.size(), 6u);
  EXPECT_EQ(host.events[0].first, "ds3_pl_placement_requested");
  EXPECT_EQ(host.events[0].second, R"({"placement_key":"RDX#app_launch#onboarding","placement_request_id":"req-1"})");
  EXPECT_EQ(host.events[1].second, R"({"placement_key":"RDX#app_launch#onboarding","placement_request_id":"req-1",)"
                                   R"("elapsed_ms_since_placement_requested":"1"})");
  // A missing graph id stays in the body as null; the key is not dropped.
  EXPECT_EQ(host.events[2].second, R"({"placement_key":"RDX#app_launch#onboarding","placement_request_id":"req-1",)"
                                   R"("navigation_pack_id":"pack-1","navigation_graph_id":null,)"
                                   R"("navigation_flow_id":"flow-1"})");

  const auto page = nlohmann::ordered_json::parse(host.events[3].second);
  EXPECT_EQ(host.events[3].first, "ds3_pgl_page_displayed");
  EXPECT_EQ(page["page_container_type"], "hmp_container");
  // The list is written as JSON text inside a string, so a reader has to parse it a second time.
  EXPECT_EQ(page["page_capabilities"], R"(["hero","dots"])");
  EXPECT_EQ(page["elapsed_ms_since_flow_started"], "250");
  EXPECT_EQ(page.size(), 10u);

  const auto changed = nlohmann::ordered_json::parse(host.events[4].second);
  // A missing list follows the same path and becomes the text "null", not a JSON null.
  EXPECT_EQ(changed["page_capabilities"], "null");
  // Page index and count are JSON numbers, while the elapsed time and the chain index are strings.
  EXPECT_EQ(changed["page_index"], 0);
  EXPECT_EQ(changed["pages_number"], 3);
  EXPECT_EQ(changed["old_page_id"], "");
  EXPECT_EQ(changed["layer"], "moving");

  // The ordered parser keeps the keys as they were written; the plain one would sort them and hide
  // a change of order.
  const auto operation = nlohmann::ordered_json::parse(host.events[5].second);
  std::vector<std::string> keys;
  for (const auto& [key, value] : operation.items()) keys.push_back(key);
  EXPECT_EQ(
      std::vector<std::string>(keys.begin() + 5, keys.end()),
      (std::vector<std::string>{"operation_id", "operation_chain_id", "operation_chain_index", "operation_chain_origin",
                                "operation_chain_origin_page_container_id", "operation_chain_origin_page_id",
                                "elapsed_ms_since_flow_started", "auth_provider"}));
  EXPECT_EQ(operation["operation_chain_id"], chain.Id);
  EXPECT_EQ(operation["operation_chain_index"], "2");
  EXPECT_EQ(operation["operation_chain_origin"], "user");
}

TEST_F(AnalyticsFixture, UnknownRequestsAndFlowsSendNothing) {
  EXPECT_THROW(sender.SendNavigationFlowStopped(Flow("never-started")), host::InvalidOperation);
  EXPECT_THROW(sender.SendPlacementRetryButtonClicked({"p", "never-requested"}), host::InvalidOperation);
  // No flow was started in this test, so even the usual "flow-1" is unknown here.
  EXPECT_THROW(sender.SendPageDismissed(Page(std::nullopt)), host::InvalidOperation);
  EXPECT_TRUE(host.events.empty());
}

TEST_F(AnalyticsFixture, HostileIdsStillMakeValidBodies) {
  // Holds line breaks, a quote, a brace, a control character and a backslash. The flow must be
  // started under this same id, or the second event would throw.
  const std::string id = "flow\r\n\"}\x02\\";
  sender.SendNavigationFlowStarted(Flow(id));
  sender.SendEmbeddedActionDone({"p", "r", "n", "g", id, "pc\t", PageContainerType::SinglePageContainer, "pg",
                                 std::vector<std::string>{"a\"b"}, "cross"},
                                "nextPage", "");
  ASSERT_EQ(host.events.size(), 2u);
  for (const auto& [type, body] : host.events) {
    const auto parsed = nlohmann::json::parse(body);
    EXPECT_EQ(parsed["navigation_flow_id"], id) << type;
  }
  // Parsed twice because the capabilities are JSON inside a string, so their quotes have been
  // escaped twice.
  EXPECT_EQ(nlohmann::json::parse(nlohmann::json::parse(host.events[1].second)["page_capabilities"].get<std::string>()),
            nlohmann::json({"a\"b"}));
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
