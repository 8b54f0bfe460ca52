/*
 * Checks what the device manager reports, which store and country distribution follow from it, and
 * how orientation changes reach listeners. Screen facts come from the simulated host, while
 * locale, system level and editor flags come from the installed DeviceInfo. Both are shared state,
 * so a DeviceHost must exist before a manager is asked, and tests change the facts between calls
 * on the same manager. Orientation is polled by a routine on a scene's job executor, so those
 * checks advance frames.
 */
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/device/DeviceInfo.h"
#include "host/scene/Scene.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/devices/DeviceManagerImpl.h"
#include "kits/base-kit/devices/DeviceModule.h"
#include "kits/base-kit/devices/DeviceOrientationManager.h"
#include "kits/base-kit/market/MarketDistributionProvider.h"
#include "kits/base-kit/utils/AndroidLocale.h"

#include <gtest/gtest.h>

using namespace QUV::Kit::BaseKit;
using namespace QUV::Kit::BaseKit::Devices;
using namespace QUV::Kit::BaseKit::MarketDistributions;
using host::device::DeviceInfo;

namespace {

struct DeviceHost {
  // Owned by the host declared next; this pointer is kept so that Frames can move the time.
  host::SimulatedClock* clock = new host::SimulatedClock();
  host::Host host{std::unique_ptr<host::ClockSource>(clock)};
  explicit DeviceHost(std::string locale = "de-DE") {
    DeviceInfo info;
    info.model = "Test phone";
    info.locale = std::move(locale);
    info.sdkLevel = DeviceInfo::ReportedSdkLevel;
    DeviceInfo::Install(info);
  }
  void Screen(int width, int height, float dpi = 160) {
    // Built afresh at each call, so fields not set here go back to their defaults.
    host::ScreenInfo screen;
    screen.width = width;
    screen.height = height;
    screen.dpi = dpi;
    host.SetScreen(screen);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock->Advance(1.0 / 60);
      host.RunFrame();
    }
  }
};

// Answers as a device on another platform would, for the store check.
struct FakeDevice final : DeviceManagerImpl {
  RuntimeType runtime;
  // An empty country stands for a device whose country could not be read.
  explicit FakeDevice(RuntimeType r, std::optional<std::string> country = "DE")
      : DeviceManagerImpl("Fake", std::move(country), "de-DE"), runtime(r) {}
  RuntimeType GetRuntimeType() const override { return runtime; }
};

}  // namespace

TEST(DeviceManager, ScreenClassesFollowTheRatioAndDensityBounds) {
  struct Case {
    int width, height;
    ScreenRatio ratio;
  };
  // The ratio is the longer side over the shorter, so turning the screen keeps its class.
  // 2048/1536 is 1.33 and falls in the 4:3 class, 1920/1080 is 1.78 and in 16:9, 2400/1080 is 2.22
  // and in 18:9. Both bounds belong to the class above them: exactly 1.7 is 16:9 and exactly 1.9
  // is 18:9.
  const Case ratios[] = {
      {1080, 2400, ScreenRatio::ratio_18_9}, {1080, 1920, ScreenRatio::ratio_16_9},
      {1536, 2048, ScreenRatio::ratio_4_3},  {2400, 1080, ScreenRatio::ratio_18_9},
      {1920, 1080, ScreenRatio::ratio_16_9}, {1000, 1700, ScreenRatio::ratio_16_9},  // exactly 1.7
      {1000, 1900, ScreenRatio::ratio_18_9},                                         // exactly 1.9
      {540, 1080, ScreenRatio::ratio_18_9},
  };
  DeviceHost device;
  DeviceManagerImpl manager("Test phone", "DE", "de-DE");
  for (auto& c : ratios) {
    // The manager was built before any of these screens was set, so it has to read the screen at
    // each call.
    device.Screen(c.width, c.height);
    EXPECT_EQ(manager.GetScreenRatio(), c.ratio) << c.width << "x" << c.height;
    EXPECT_EQ(manager.IsLandscape(), c.width > c.height);
  }
  // Here the bounds belong to the class below: 401 is Good but 400 Average, 201 is Average but 200
  // Poor.
  const std::pair<float, ScreenQuality> densities[] = {{401, ScreenQuality::Good},
                                                       {400, ScreenQuality::Average},
                                                       {201, ScreenQuality::Average},
                                                       {200, ScreenQuality::Poor},
                                                       {120, ScreenQuality::Poor}};
  for (auto [dpi, quality] : densities) {
    device.Screen(1080, 1920, dpi);
    EXPECT_EQ(manager.ReadScreenQuality(), quality) << dpi;
  }
}

TEST(DeviceManager, LocaleSplitsIntoLanguageAndCountryAsThePlatformGivesThem) {
  struct Case {
    const char* tag;
    std::optional<std::string> langCode, country;
    const char* countryName;
  };
  // The language code is language, hyphen and region, and a script is dropped, so zh-Hant-TW gives
  // zh-TW. Without a region the hyphen stays, as in "fr-", and the country is empty but present.
  // An empty tag leaves both values unset. The name falls back to United States whenever the
  // region names no known country.
  const Case cases[] = {
      {"de-DE", "de-DE", "DE", "Germany"},
      {"fr", "fr-", "", "United States"},
      {"zh-Hant-TW", "zh-TW", "TW", "Taiwan"},
      {"zh-Hans", "zh-", "", "United States"},
      {"es-419", "es-419", "419", "United States"},       // a region that is no country
      {"en-QQ", "en-QQ", "QQ", "United States"},          // a code reserved for private use
      {"", std::nullopt, std::nullopt, "United States"},  // the locale could not be read
  };
  for (auto& c : cases) {
    // Installs the case's locale, so it has to come before the manager is provided.
    DeviceHost device(c.tag);
    auto manager = DeviceModule::ProvideDeviceManager();
    EXPECT_EQ(manager->GetLangCode(), c.langCode) << c.tag;
    EXPECT_EQ(manager->GetDeviceCountryCode(), c.country) << c.tag;
    EXPECT_EQ(manager->GetDeviceCountryName(), c.countryName) << c.tag;
    EXPECT_EQ(manager->GetDeviceModel(), "Test phone");
  }
}

TEST(DeviceManager, AnswersAsAnAndroidDeviceAndReadsTheLevelAtEachCall) {
  DeviceHost device;
  auto first = DeviceModule::ProvideDeviceManager();
  auto second = DeviceModule::ProvideDeviceManager();
  // Each call provides a separate object; nothing is shared but the device facts behind them.
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->GetLangCode(), second->GetLangCode());
  EXPECT_EQ(first->GetRuntimeType(), RuntimeType::Android);
  EXPECT_EQ(first->GetDeviceTarget(), DeviceTarget::Android);
  EXPECT_EQ(first->GetBackendDeviceType(), "android");
  EXPECT_FALSE(first->IsEditor());
  EXPECT_FALSE(first->IsDevelopmentBuild());
  EXPECT_EQ(first->GetDeviceVersion(), std::to_string(DeviceInfo::ReportedSdkLevel));
  EXPECT_EQ(Utils::AndroidLocale::getSDKInt(), DeviceInfo::ReportedSdkLevel);

  DeviceInfo editor = DeviceInfo::Current();
  editor.editor = editor.development = true;
  editor.sdkLevel = 0;
  // first was made before these facts were installed, so the answers below show that it reads them
  // when asked.
  DeviceInfo::Install(editor);
  EXPECT_EQ(first->GetRuntimeType(), RuntimeType::Editor);
  EXPECT_TRUE(first->IsDevelopmentBuild());
  // The same missing level shows in two ways: getSDKInt turns it into -1, while GetDeviceVersion
  // throws.
  EXPECT_EQ(Utils::AndroidLocale::getSDKInt(), -1);
  // Facts without a level: the read fails, and the failure reaches the caller.
  EXPECT_THROW(first->GetDeviceVersion(), host::InvalidOperation);
}

TEST(MarketDistribution, CountryDistributionIsChinaOnlyForTheExactCode) {
  DeviceHost device;
  // The comparison is exact and case-sensitive, so "cn" counts as the rest of the world, as do an
  // empty and an absent code.
  const std::pair<std::optional<std::string>, CountryDistribution> cases[] = {
      {"CN", CountryDistribution::China},
      {"cn", CountryDistribution::WorldWide},
      {"DE", CountryDistribution::WorldWide},
      {"", CountryDistribution::WorldWide},
      {std::nullopt, CountryDistribution::WorldWide},
  };
  for (auto& [code, expected] : cases) {
    // The runtime is Android throughout, because the provider's constructor rejects a platform
    // that does not fit the store.
    FakeDevice manager(RuntimeType::Android, code);
    MarketDistributionProvider provider(&manager);
    EXPECT_EQ(provider.GetCountryDistribution(), expected) << code.value_or("<none>");
    // The store does not depend on the country: it is Google for China as well.
    EXPECT_EQ(provider.GetStoreDistribution(), StoreDistribution::Google);
  }
}

TEST(MarketDistribution, AStoreThatDoesNotMatchThePlatformStopsTheBuild) {
  struct Case {
    RuntimeType runtime;
    bool google, apple;
  };
  // The editor accepts both stores and an unsupported platform neither; real devices accept only
  // their own.
  const Case table[] = {{RuntimeType::Android, true, false},
                        {RuntimeType::Ios, false, true},
                        {RuntimeType::Editor, true, true},
                        {RuntimeType::NotSupported, false, false}};
  for (auto& c : table) {
    EXPECT_EQ(MarketDistributionProvider::IsValid(c.runtime, StoreDistribution::Google), c.google);
    EXPECT_EQ(MarketDistributionProvider::IsValid(c.runtime, StoreDistribution::Apple), c.apple);
  }
  DeviceHost device;
  FakeDevice ios(RuntimeType::Ios);
  try {
    // The check runs in the constructor, so a mismatch leaves no provider to work with.
    MarketDistributionProvider provider(&ios);
    ADD_FAILURE() << "a Google build on iOS was accepted";
  } catch (const host::InvalidOperation& e) {
    EXPECT_STREQ(e.what(),
                 "Impossible runTime type and storeDistribution. Please do not forget to set thedrop down in the "
                 "ApplicationGraph > StoreDistributionBehaviour");
  }
  // Besides throwing, the failed check asks the application to quit, so catching the exception
  // does not keep it running.
  EXPECT_TRUE(device.host.QuitRequested());
}

TEST(DeviceOrientation, PollsOnlyWhileListenedToAndReportsEachChangeOnce) {
  DeviceHost device;
  device.Screen(540, 1080);
  QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour* executor = nullptr;
  // The setup function fills in executor during LoadNow, which therefore has to come before the
  // orientation manager is built.
  host::SceneManager::Get().Register("Main", [&](host::Scene& s) {
    executor = &s.AddRoot("Executor").AddComponent<QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour>();
  });
  host::SceneManager::Get().LoadNow("Main");
  ::Devices::DeviceOrientationManager manager(executor, 0.5f);
  std::vector<::Devices::ScreenOrientation> seen, seenToo;
  auto first = manager.OnDeviceOrientationChanged([&](auto o) { seen.push_back(o); });
  auto second = manager.OnDeviceOrientationChanged([&](auto o) { seenToo.push_back(o); });
  EXPECT_EQ(executor->RunningCount(), 1u);  // one poller for both listeners

  device.Screen(1080, 540);
  // Ten frames are 10/60 or about 0.17 seconds, short of the 0.5 second interval; the 30 after
  // them bring it to 0.67, so one poll has seen the new screen.
  device.Frames(10);  // within the interval: not yet seen
  EXPECT_TRUE(seen.empty());
  device.Frames(30);
  // One change gives one report, and both listeners get it.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], ::Devices::ScreenOrientation::Landscape);
  EXPECT_EQ(seenToo, seen);

  // Polling goes on while one listener is left and stops with the last, which takes the routine
  // off the executor.
  first.Reset();
  EXPECT_EQ(executor->RunningCount(), 1u);
  second.Reset();
  EXPECT_EQ(executor->RunningCount(), 0u);
  EXPECT_EQ(manager.ListenerCount(), 0);
  device.Screen(540, 1080);
  // One second is twice the interval, so a poller still running would have noticed the turn back
  // to portrait.
  device.Frames(60);
  EXPECT_EQ(seenToo.size(), 1u);
}
