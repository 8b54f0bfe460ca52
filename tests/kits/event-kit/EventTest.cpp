/*
 * Builds events field by field, writes them as JSON text and reads that text back, both directly
 * and through the offline file. Config entries take a different path: providers are registered
 * with an interceptor, which joins their entries into one JSON array and puts it on an event
 * builder as a string field. The storage test runs two hosts one after the other over the same
 * folders, so the file is the only thing that can carry events between them.
 */
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/io/Files.h"
#include "kits/event-kit/ConfigEventInterceptor.h"
#include "kits/event-kit/EventStorage.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace QUV::Kit::EventKit;

namespace {

// Hands out a copy of the same entries on each call, so the interceptor's result depends only on
// these entries and on the order in which providers were added.
struct FixedProvider : EventColumnAdditionalDataProvider {
  std::vector<ConfigEntry> entries;
  explicit FixedProvider(std::vector<ConfigEntry> e) : entries(std::move(e)) {}
  std::vector<ConfigEntry> GetAppConfigs() override { return entries; }
};

}  // namespace

TEST(Event, FieldsTravelInTheOrderTheyWerePutAndReadBackWithTheirKinds) {
  auto event = Event::Builder("ui_click", "{\"a\":\"b\\\"c\"}")
                   .Put("installation_id", "iid")
                   .Put("local_ts_millis", int64_t{1798761600123})
                   .Put("online", false)
                   .Put("local_event_index", 7)
                   .Put("nothing", nullptr)
                   .Put("text", "caf\xc3\xa9 \x01")
                   .Build();
  std::string text = Event::ToJson({event});
  EXPECT_EQ(text,
            "{\"events\":[{\"event_type\":\"ui_click\",\"value\":\"{\\\"a\\\":\\\"b\\\\\\\"c\\\"}\","
            "\"installation_id\":\"iid\",\"local_ts_millis\":1798761600123,\"online\":false,\"local_event_index\":7,"
            "\"nothing\":null,\"text\":\"caf\xc3\xa9 \\u0001\"}]}");

  auto back = Event::ParseEventListFromJson(text);
  ASSERT_EQ(back.size(), 1u);
  // The edit keeps the field's place. The text searched for below ends in a comma, which matches
  // only while other fields still follow this one.
  back[0].EditField("local_event_index", -1);
  EXPECT_NE(Event::ToJson(back).find("\"local_event_index\":-1,"), std::string::npos);
  EXPECT_EQ(*back[0].Find("local_ts_millis"), EventValue(int64_t{1798761600123}));
  EXPECT_EQ(*back[0].Find("online"), EventValue(false));
  EXPECT_EQ(Event::ToJson({}), "{\"events\":[]}");

  // The builder's second argument already fills "value", so putting it again is refused as a
  // duplicate. EditField is the opposite case: it changes existing fields and refuses to add one.
  EXPECT_THROW(Event::Builder("a", "b").Put("value", "again"), host::ArgumentError);
  EXPECT_THROW(back[0].EditField("missing", 1), host::ArgumentError);
  // In turn: no JSON at all, a root that is no object, "events" that is no array, an event that is
  // no object, and a fractional number, which is refused although whole numbers are accepted.
  for (const char* bad : {"", "[]", "{\"events\":{}}", "{\"events\":[1]}", "{\"events\":[{\"f\":1.5}]}"})
    EXPECT_THROW(Event::ParseEventListFromJson(bad), host::FormatError) << bad;
}

TEST(Event, ConfigsListEveryProvidersEntriesAndRefuseFaultyOnes) {
  ConfigEventInterceptor configs;
  EXPECT_EQ(configs.GetConfigs(), "[]");
  // The empty entry in the middle is skipped without an error and leaves no gap or empty object in
  // the expected array.
  configs.AddConfigProvider(std::make_shared<FixedProvider>(std::vector<ConfigEntry>{
      {{"key", "store_distribution"}, {"value", "google"}}, {}, {{"key", "mobile_services"}, {"value", "google"}}}));
  configs.AddConfigProvider(std::make_shared<FixedProvider>(
      std::vector<ConfigEntry>{{{"key", "catalog_file_id"}, {"value", "c1"}, {"localValue", "True"}}}));
  Event::Builder builder("t", "");
  // The array is stored as text, hence AsString below; in the event's JSON it is a quoted string
  // and not a nested array.
  configs.Intercept(builder);
  EXPECT_EQ(*builder.Build().Find("configs")->AsString(),
            "[{\"key\":\"store_distribution\",\"value\":\"google\"},{\"key\":\"mobile_services\",\"value\":\"google\"},"
            "{\"key\":\"catalog_file_id\",\"value\":\"c1\",\"localValue\":\"True\"}]");

  struct Case {
    ConfigEntry entry;
    std::string message;
  } cases[] = {
      {{{"value", "v"}}, "Config should contains \"key\". {\"value\" : \"v\"}"},
      {{{"key", "k"}}, "Config should contains \"value\". {\"key\" : \"k\"}"},
      {{{"key", "mobile_services"}, {"value", "x"}}, "Config with key mobile_services duplicated"},
  };
  for (const auto& c : cases) {
    ConfigEventInterceptor faulty;
    faulty.AddConfigProvider(std::make_shared<FixedProvider>(std::vector<ConfigEntry>{
        {{"key", "store_distribution"}, {"value", "google"}}, {{"key", "mobile_services"}, {"value", "google"}}}));
    // The faulty entry comes from a second provider, so the duplicate check has to span providers:
    // mobile_services clashes with the first provider's key even though the values, "x" and
    // "google", differ.
    faulty.AddConfigProvider(std::make_shared<FixedProvider>(std::vector<ConfigEntry>{c.entry}));
    try {
      faulty.GetConfigs();
      ADD_FAILURE() << c.message;
    } catch (const std::exception& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // This form, with spaces around the colon, is the one used in the error messages above; the
  // array from GetConfigs has no such spaces.
  EXPECT_EQ(ConfigEventInterceptor::DictionaryToString({{"key", "a"}, {"value", "b"}}),
            "{\"key\" : \"a\", \"value\" : \"b\"}");
  EXPECT_EQ(ConfigEventInterceptor::DictionaryToString({}), "{}");
}

TEST(Event, TheOfflineFileSurvivesARestartAndADamagedOneCountsAsEmpty) {
  rondix::test::TempDir home;
  auto events = std::vector<Event>{Event::Builder("a", "1").Put("local_event_index", 0).Build(),
                                   Event::Builder("b", "2").Put("local_event_index", 1).Build()};
  {
    // Storage and host both end with this block, before the second host is made, while the
    // temporary folder lives on outside it.
    host::Host first;
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    EventStorage storage;
    EXPECT_TRUE(storage.GetSavedEvents().empty());
    storage.SaveEvents(events);
  }
  host::Host second;
  host::io::SetFolders({home / "data", home / "cache", home / "assets"});
  EventStorage storage;
  EXPECT_EQ(Event::ToJson(storage.GetSavedEvents()), Event::ToJson(events));

  // A cut-off text, bytes that are not UTF-8, and well-formed JSON with an array where an event
  // belongs. The same storage object returned two events just before, so it must read the file
  // again on each call to come back empty.
  for (const char* damaged : {"{\"events\":[{\"event_type\":", "\xff\xfe garbage", "{\"events\":[[]]}"}) {
    host::io::WriteFileAtomic(EventStorage::EventStorageFilePath(), damaged);
    EXPECT_TRUE(storage.GetSavedEvents().empty()) << damaged;
  }
  storage.ClearSavedEvents();
  EXPECT_FALSE(std::filesystem::exists(EventStorage::EventStorageFilePath()));
  storage.ClearSavedEvents();  // already gone
}
