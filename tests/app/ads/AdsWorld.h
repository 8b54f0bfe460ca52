#pragma once
// The application's side of advertising on a simulated host: the real ads manager over the mediation
// stand-in, with our settings, our strategy and our consent pop-up, a server-driven flow the test opens and
// closes, and an application graph that hands out the manager and the device. Launch() again is a restart
// over the same folders.
#include "app/ads/AdsConstant.h"
#include "app/ads/AdsStrategy.h"
#include "app/ads/GorrinConsentDialog.h"
#include "app/analytics/AmplitudeSender.h"
#include "app/dynamic-screens/GlobalOffer/DynamicScreenHelper.h"
#include "app/shell/ApplicationGraph.h"
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "host/sdk/ProductAnalytics.h"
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

namespace rondix::test {

// A server-driven flow as the screens' helper reports it.
class TestFlow final : public QUV::GlobalOffer::DynamicScreenHelper {
 public:
  host::Event<bool>& FlowChanged() override { return changed; }
  bool IsFlowStarted() override { return started; }
  bool ShouldDisplayOnBoarding() override { return false; }
  void Initialize(const std::string&, const std::string&, const std::string&, std::function<void()> done) override {
    if (done) done();
  }
  void DisplayOnBoarding(QUV::Kit::DynamicScreens::PlacementOutcomeHandler) override {}
  void DisplayCustomScreen(const std::string&, const std::string&) override {}
  void Set(bool value) {
    started = value;
    changed.Raise(value);
  }
  host::Event<bool> changed;
  bool started = false;
};

class TestGraph final : public TreskScripts::ApplicationPackage::ApplicationGraph {
 public:
  void Fill(QUV::Kit::BaseKit::Devices::DeviceManager* device, QUVKits::AdsManager::Manager::IAdsManager* ads) {
    _registry.deviceManager = device;
    _registry.adsManager = ads;
    _registry.initialized = true;
    Register(this);
  }
  void OnDestroy() override { Withdraw(this); }
};

struct AdsWorld {
  TempDir home;
  std::unique_ptr<rondix::services::Server> server = [this] {
    std::filesystem::create_directories(home / "content/files");
    return rondix::services::StartInProcess(home / "content");
  }();
  std::optional<SimulatedHost> sim;
  std::unique_ptr<QUV::Kit::BaseKit::Devices::DeviceManagerImpl> device;
  TestFlow flow;
  std::unique_ptr<TreskScripts::Ads::AdsStrategy> strategy;
  double strategyStart = 0;  // the real-time clock when the strategy was made
  std::unique_ptr<QUVKits::AdsManager::Helper::AdsGdprRender> render;
  std::unique_ptr<QUVKits::AdsManager::Manager::IAdsManager> manager;
  std::unique_ptr<TreskScripts::Event::AmplitudeSenderImpl> amplitude;

  AdsWorld() { Launch(); }
  ~AdsWorld() { Stop(); }

  void Stop() {
    manager.reset();
    strategy.reset();
    sim.reset();
  }

  void Launch(std::string locale = "en-US", host::ScreenInfo screen = {}, bool noAds = false) {
    Stop();
    sim.emplace();
    sim->host.SetScreen(screen);
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    host::device::DeviceInfo info;
    info.locale = locale;
    info.sdkLevel = 34;
    info.noAds = noAds;
    host::device::DeviceInfo::Install(info);
    QUVKits::BaseAds::Tracking::TrackingRequestData::SetBaseUrls(server->Origin() + "/", server->Origin() + "/dev/");
    device = std::make_unique<QUV::Kit::BaseKit::Devices::DeviceManagerImpl>("Test", "DE", locale);
    strategy = std::make_unique<TreskScripts::Ads::AdsStrategy>(
        &flow, TreskScripts::Ads::AdsConstant::MinTimeBeforeShowingInterstitial);
    strategyStart = sim->clock->Seconds();
    render =
        std::make_unique<QUVKits::AdsManager::Helper::AdsGdprRender>(GorrinScripts::Ads::GorrinConsentDialogTemplate);
    manager = QUVKits::AdsManager::Module::AdsModule().CreateAdsManager(
        device.get(), [](const std::string&, const std::string&) {},
        TreskScripts::Ads::AdsConstant::GetAdsKitSettings(device.get(), "install-1", "rondix"), strategy.get(),
        render.get(), TreskScripts::Ads::AdsConstant::RewardedVideoLoadingTimeout);
    sim->anchor->GetNode().AddComponent<TestGraph>().Fill(device.get(), manager.get());
    amplitude = std::make_unique<TreskScripts::Event::AmplitudeSenderImpl>();
    amplitude->SetSdkReference(&host::sdk::ProductAnalytics::Instance("ads-test"));
  }

  host::sdk::ads::MediationSdk& Sdk() { return host::sdk::ads::MediationSdk::Get(); }
  bool RunUntil(const std::function<bool()>& condition, double seconds = 30) {
    return sim->RunUntil(condition, seconds);
  }
  void RunFor(double seconds) { sim->RunFor(seconds); }

  // The loading sequence's ads step; the consent phase is left to the caller.
  void Initialize() {
    auto initialised = std::make_shared<bool>(false);
    manager->Initialize([initialised] { *initialised = true; });
    ASSERT_TRUE(RunUntil([&] { return *initialised; }));
  }
  // The consent phase of the first screen; true when it completed inside the call. `consentDone` follows it.
  bool ConsentPhase() {
    consentDone = false;
    manager->DisplayGdprIfNeeded([this] { consentDone = true; });
    return consentDone;
  }
  bool consentDone = false;
  void Ready() {
    Initialize();
    ASSERT_TRUE(ConsentPhase());
  }

  // The analytics events of this run, by name.
  std::vector<host::sdk::ProductAnalytics::Record> Reports(const std::string& name) const {
    std::vector<host::sdk::ProductAnalytics::Record> out;
    for (const auto& r : host::sdk::ProductAnalytics::Instance("ads-test").Records())
      if (r.kind == host::sdk::ProductAnalytics::Record::Kind::Event && r.name == name) out.push_back(r);
    return out;
  }
};

}  // namespace rondix::test
