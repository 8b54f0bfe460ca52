/*
 * Follows one event sender while interceptors and their data sources are added step by step,
 * reading the latest pending event after each send. One interceptor gathers the store and remote
 * config entries into a "configs" column, and another writes the test variations into a column of
 * their own. Both columns are JSON text built anew for each event, so a value saved to storage
 * shows from the next send on. The steps build on each other and their order matters.
 */
#include "app/analytics/AnalyticsConstants.h"
#include "app/analytics/AppEventInterceptors.h"
#include "kits/abtest-kit/AbTestStorageFile.h"
#include "kits/base-kit/market/MarketDistributionProvider.h"
#include "kits/event-kit/ConfigEventInterceptor.h"
#include "kits/event-kit/StoreDistributionEventColumnAdditionalDataProvider.h"
#include "kits/remote-config-kit/RemoteConfigStorageFile.h"
#include "tests/app/analytics/AnalyticsFixture.h"

#include <gtest/gtest.h>

using namespace QUV::Kit;
using GorrinScripts::ABTest::ABTestConstant;

TEST(AppEventInterceptors, EventsCarryStoreAndRemoteConfigEntriesAndTheServicesVariations) {
  rondix::test::AnalyticsFixture f;
  BaseKit::MarketDistributions::MarketDistributionProvider market(f.devices.get());
  auto configs = std::make_shared<EventKit::ConfigEventInterceptor>();
  configs->AddConfigProvider(std::make_shared<EventKit::StoreDistributionEventColumnAdditionalDataProvider>(&market));
  f.sender->AddInterceptor(configs);
  f.sender->SendEvent("before", "");
  // The single store provider supplies two entries, and later providers' entries follow them.
  EXPECT_EQ(*f.Last().Find("configs")->AsString(),
            R"([{"key":"store_distribution","value":"google"},{"key":"mobile_services","value":"google"}])");
  // The column is absent until its interceptor is added; after that an event without variations
  // carries "[]".
  EXPECT_EQ(f.Last().Find("abtests"), nullptr);

  // The test saves values straight into the storages, and the resolvers read them from there, so
  // no answer from the network is needed.
  RemoteConfigKit::RemoteConfigStorageFile remoteStorage(
      GorrinScripts::RemoteConfig::RemoteConfigConstant::StorageFileVersion);
  RemoteConfigKit::RemoteConfigResolverNetwork remote(f.devices.get(), &remoteStorage,
                                                      "http://127.0.0.1:9/remote-config", "k", "iid", 15, 48);
  AbtestKit::AbTestStorageFile abStorage(ABTestConstant::ABTestStorageFileVersion);
  AbtestKit::AbTestResolverNetwork ab(f.devices.get(), &abStorage, "http://127.0.0.1:9/v1", "k", "iid", 15);
  // The interceptor is already registered with the sender, which shares this object, so a provider
  // added now counts from the next event.
  configs->AddConfigProvider(std::make_shared<TreskScripts::RemoteConfig::RemoteConfigEventInterceptor>(&remote));
  f.sender->AddInterceptor(std::make_shared<GorrinScripts::ABTest::ABTestEventInterceptor>(&ab));
  f.sender->SendEvent("empty", "");
  EXPECT_EQ(*f.Last().Find("abtests")->AsString(), "[]");

  // Values resolved later show in later events; local defaults travel in "configs" but not in "abtests".
  remoteStorage.SaveValue({"catalog_file_id", "embedded", "03/25/2024 14:05:09", true});
  // The last argument marks a local default: this variation is left out of "abtests", while
  // pad_layout_002, saved with false, is sent.
  abStorage.SaveValue({"amplitude_event_001", "control", true});
  abStorage.SaveValue({"pad_layout_002", "wide", false});
  f.sender->SendEvent("after", "");
  // The local catalogue value stays in, flagged with "localValue":"True"; its saved date is not
  // sent.
  EXPECT_EQ(*f.Last().Find("configs")->AsString(),
            R"([{"key":"store_distribution","value":"google"},{"key":"mobile_services","value":"google"},)"
            R"({"key":"catalog_file_id","value":"embedded","localValue":"True"}])");
  EXPECT_EQ(*f.Last().Find("abtests")->AsString(), R"([{"abtest_key":"pad_layout_002","variation":"wide"}])");
  auto& fields = f.Last().Fields();
  // The columns stand at the end of the event in the order their interceptors were added.
  EXPECT_EQ(fields[fields.size() - 2].first, "configs");
  EXPECT_EQ(fields.back().first, ABTestConstant::ABTestEventColumnName);

  // A kept key that a store entry already uses makes every event fail with the duplicated-key error.
  remoteStorage.SaveValue({"mobile_services", "x", "03/25/2024 14:05:09", false});
  EXPECT_THROW(f.sender->SendEvent("clash", ""), host::InvalidOperation);
}
