/*
 * Launch builds a new simulated host, sets its folders and device facts, points tracking at the
 * in-process server and then creates the manager, in that order. The home folder, server, strategy
 * and render live as long as the fixture, so stored preferences and the pop-up count carry over
 * from launch to launch, while the recorded events start empty. Tests move simulated time with
 * RunFor and RunUntil, and mostly call Ready first to get past initialisation and consent.
 */
#pragma once
// The ads manager on a simulated host, over the mediation stand-in, with its tracking reports sent to the
// local services over real HTTP and its analytics events recorded.
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "host/io/Http.h"
#include "host/io/Preferences.h"
#include "host/sdk/ads/MediationSdk.h"
#include "kits/ads-kit/manager/AdsModule.h"
#include "kits/ads-kit/tracking/MaxTracking.h"
#include "kits/base-kit/devices/DeviceManagerImpl.h"
#include "services/Server.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rondix::test {

namespace ads = QUVKits::AdsManager;
namespace setting = QUVKits::BaseAds::Setting;
using host::sdk::ads::AdFormat;
using host::sdk::ads::MediationSdk;

class TestStrategy final : public ads::Interfaces::IAdsStrategy {
 public:
  host::Event<>& OnBannerDisplayConditionsChanged() override { return changed; }
  bool ShouldDisplayInterstitial() override { return intervalPassed; }
  void NotifyAdsDisplayed() override { ++notified; }
  bool CanDisplayBanner() override { return bannerAllowed; }

  host::Event<> changed;
  bool intervalPassed = true;
  bool bannerAllowed = true;
  int notified = 0;
};

// Answers the consent pop-up as the test says, or leaves it open.
class TestRender final : public ads::Helper::IAdsGdprRender {
 public:
  // Keeps the callback instead of calling it, so the consent phase stays open until Answer runs.
  void DisplayGdpr(std::function<void(bool)> completion) override {
    ++shown;
    pending = std::move(completion);
  }
  // Needs an open pop-up, since calling an empty std::function throws. pending is emptied before
  // the callback runs, so a pop-up opened from inside the callback is kept.
  void Answer(bool accept) { std::exchange(pending, nullptr)(accept); }
  int shown = 0;
  std::function<void(bool)> pending;
};

// One placement per format is what Initialize accepts; tests pass other lists to provoke its
// checks.
inline setting::AdsKitSetting KitSetting(
    std::vector<setting::AdPlacementSetting> placements = {
        {"RDX_banner", "banner-unit", "ios-banner", setting::AdPlacementType::Banner},
        {"RDX_fullscreen", "inter-unit", "ios-inter", setting::AdPlacementType::Interstitial},
        {"RDX_rewarded", "reward-unit", "ios-reward", setting::AdPlacementType::RewardedVideo}}) {
  auto publisher =
      std::make_shared<QUVKits::Mediation::Setting::MaxSetting>(setting::LogLevel::LOG, "install-1", "Rondix");
  return setting::AdsKitSetting(publisher, std::move(placements));
}

struct AdsFixture {
  TempDir home;
  // Must stay below home, because the initialiser creates the content folder inside it. Members
  // are destroyed in reverse order, so the server goes before its folder.
  std::unique_ptr<rondix::services::Server> server = [this] {
    std::filesystem::create_directories(home / "content/files");
    return rondix::services::StartInProcess(home / "content");
  }();
  // Optional, so that a launch can end the old host before it makes the next one.
  std::optional<SimulatedHost> sim;
  std::unique_ptr<QUV::Kit::BaseKit::Devices::DeviceManagerImpl> device;
  // The manager gets plain pointers to the strategy and the render, so both are declared above it
  // and outlive it.
  TestStrategy strategy;
  TestRender render;
  std::vector<std::pair<std::string, std::string>> events;
  std::unique_ptr<ads::Manager::IAdsManager> manager;

  explicit AdsFixture(std::string locale = "de-DE") { Launch(std::move(locale)); }
  ~AdsFixture() {
    // The manager goes first, then its host, while the device, strategy and render it was given
    // still exist.
    manager.reset();
    sim.reset();
  }

  // A launch of the application: a new host over the same folders.
  void Launch(std::string locale = "de-DE", bool noAds = false) {
    manager.reset();
    sim.reset();
    sim.emplace();
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    host::device::DeviceInfo info;
    info.locale = std::move(locale);
    info.sdkLevel = 34;
    info.noAds = noAds;
    host::device::DeviceInfo::Install(info);
    // These addresses are static, so they are set at each launch before the manager is made;
    // otherwise they could still name the server of an earlier fixture.
    QUVKits::BaseAds::Tracking::TrackingRequestData::SetBaseUrls(server->Origin() + "/", server->Origin() + "/dev/");
    // The country stays DE even under en-US, so only the locale differs between launches.
    device = std::make_unique<QUV::Kit::BaseKit::Devices::DeviceManagerImpl>("Test", "DE", info.locale);
    events.clear();
    manager = ads::Module::AdsModule().CreateAdsManager(
        device.get(), [this](const std::string& type, const std::string& value) { events.emplace_back(type, value); },
        KitSetting(), &strategy, &render, 20);
  }

  MediationSdk& Sdk() { return MediationSdk::Get(); }
  bool RunUntil(const std::function<bool()>& condition, double seconds = 30) {
    return sim->RunUntil(condition, seconds);
  }
  void RunFor(double seconds) { sim->RunFor(seconds); }

  // Initialises the kit and runs the consent phase, answering the pop-up if it comes.
  void Ready(std::optional<bool> answer = true) {
    bool initialised = false, phase = false;
    manager->Initialize([&] { initialised = true; });
    EXPECT_TRUE(RunUntil([&] { return initialised; }));
    manager->DisplayGdprIfNeeded([&] { phase = true; });
    if (render.pending && answer) render.Answer(*answer);
    // With an answer given, the phase must have ended without a single further frame. With none
    // given this is not checked, because the pop-up may still be open.
    EXPECT_TRUE(!answer || phase);
  }

  std::vector<rondix::services::ReceivedRequest> Tracking() const {
    std::vector<rondix::services::ReceivedRequest> out;
    for (auto& r : server->Received())
      if (r.path.find("/mediation/max/") != std::string::npos) out.push_back(r);
    return out;
  }
};

}  // namespace rondix::test
