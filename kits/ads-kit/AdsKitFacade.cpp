#include "kits/ads-kit/AdsKitFacade.h"

#include "kits/ads-kit/consent/MaxConsent.h"
#include "kits/ads-kit/mediation/MaxWrapper.h"
#include "kits/ads-kit/placement/MaxBanner.h"
#include "kits/ads-kit/placement/MaxInterstitial.h"
#include "kits/ads-kit/placement/MaxRewardedVideo.h"
#include "kits/ads-kit/tools/Debugger.h"
#include "kits/ads-kit/tools/EventExecutor.h"
#include "kits/base-kit/utils/Precondition.h"

namespace QUVKits::BaseAds {
namespace {
using Debug = Tools::Debugger::Debugger;
using QUV::Kit::BaseKit::Utils::Precondition;
}  // namespace

AdsKitFacade::AdsKitFacade(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager, EventObserver observer)
    : AAdsKitFacade((Precondition::CheckNotNull(observer), std::move(observer))),
      _deviceManager((Precondition::CheckNotNull(deviceManager), *deviceManager)) {}

AdsKitFacade::~AdsKitFacade() = default;

void AdsKitFacade::Initialize(const Setting::AdsKitSetting* setting) {
  Precondition::CheckNotNull(setting);
  Tools::EventExecutor::Initialize();
  Debug::Log(" Initialise");
  auto consent = std::make_unique<Mediation::Placement::MaxConsent>(&_deviceManager);
  auto wrapper =
      std::make_unique<Mediation::Wrapper::MaxWrapper>(consent.get(), &_deviceManager, setting->PublisherSetting.get());
  _wrapperInitialized = wrapper->publisherInitialized.Subscribe([this](bool ok) { InternalKitInitialized(ok); });
  _adsKitConsent = std::move(consent);
  auto banner = std::make_unique<Mediation::Placement::MaxBanner>(&_deviceManager, wrapper.get());
  banner->Setup(*setting);
  auto interstitial =
      std::make_unique<Mediation::Placement::MaxInterstitial>(&_deviceManager, wrapper.get(), _adsKitObserver);
  interstitial->Setup(*setting);
  auto rewarded =
      std::make_unique<Mediation::Placement::MaxRewardedVideo>(&_deviceManager, wrapper.get(), _adsKitObserver);
  rewarded->Setup(*setting);
  _adsKitBanner = std::move(banner);
  _adsKitInterstitial = std::move(interstitial);
  _adsKitRewardedVideo = std::move(rewarded);
  _publishersWrapper = std::move(wrapper);
  _publishersWrapper->Initialize(*setting->PublisherSetting);
}

void AdsKitFacade::InternalKitInitialized(bool isInitialized) {
  Debug::Log(std::string("Facade Initialization : ") + (isInitialized ? "True" : "False"));
  IsKitInitialized = true;
  AdsKitInitialized.Raise(isInitialized);
}

void AdsKitFacade::DisplayPublisherDebugger() { _publishersWrapper->DisplayPublisherDebugger(); }
bool AdsKitFacade::ShouldDisplayConsent() const { return _adsKitConsent->ShouldDisplayConsent(); }
Setting::GdprStatus AdsKitFacade::GdprStatus() const { return _adsKitConsent->GdprStatus(); }
void AdsKitFacade::GrantConsentGdpr() { _adsKitConsent->GrantConsentGdpr(); }
void AdsKitFacade::RevokeConsentGdpr() { _adsKitConsent->RevokeConsentGdpr(); }

bool AdsKitFacade::IsBannerDisplayed(const std::string& name) const { return _adsKitBanner->IsBannerDisplayed(name); }
void AdsKitFacade::DisplayBanner(const std::string& name) { _adsKitBanner->DisplayBanner(name); }
void AdsKitFacade::DisplayBanner(const std::string& name, Setting::BannerSetting setting,
                                 std::function<void()> adLoaded) {
  _adsKitBanner->DisplayBanner(name, setting, std::move(adLoaded));
}
void AdsKitFacade::HideBanner(const std::string& name) { _adsKitBanner->HideBanner(name); }
void AdsKitFacade::DestroyBanner(const std::string& name) { _adsKitBanner->DestroyBanner(name); }

void AdsKitFacade::PreLoadInterstitial(const std::string& name) { _adsKitInterstitial->PreLoadInterstitial(name); }
void AdsKitFacade::PreLoadInterstitial(const std::string& name, std::function<void()> adLoaded,
                                       std::function<void()> adFailToLoad) {
  _adsKitInterstitial->PreLoadInterstitial(name, std::move(adLoaded), std::move(adFailToLoad));
}
bool AdsKitFacade::IsInterstitialLoaded(const std::string& name) const {
  return _adsKitInterstitial->IsInterstitialLoaded(name);
}
void AdsKitFacade::TryToDisplayInterstitial(const std::string& name, std::function<void(bool)> adClosed) {
  _adsKitInterstitial->TryToDisplayInterstitial(name, std::move(adClosed));
}

void AdsKitFacade::PreLoadRewardedVideo(const std::string& name) { _adsKitRewardedVideo->PreLoadRewardedVideo(name); }
void AdsKitFacade::PreLoadRewardedVideo(const std::string& name, std::function<void()> adLoaded,
                                        std::function<void()> adFailToLoad) {
  _adsKitRewardedVideo->PreLoadRewardedVideo(name, std::move(adLoaded), std::move(adFailToLoad));
}
bool AdsKitFacade::IsRewardedVideoLoaded(const std::string& name) const {
  return _adsKitRewardedVideo->IsRewardedVideoLoaded(name);
}
void AdsKitFacade::DisplayRewardedVideo(const std::string& name,
                                        std::function<void(Setting::RewardedResult)> adClosed) {
  _adsKitRewardedVideo->DisplayRewardedVideo(name, std::move(adClosed));
}

}  // namespace QUVKits::BaseAds
