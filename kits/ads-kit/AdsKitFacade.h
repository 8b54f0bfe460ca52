#pragma once
// The ads kit's facade: consent, banner, interstitial and rewarded-video placements by placement name, over
// the mediation SDK. Initialize must run before any other operation. Main thread.
#include "host/core/Event.h"
#include "kits/ads-kit/base/APublishersWrapper.h"

#include <memory>

namespace QUVKits::BaseAds {

class AAdsKitFacade {
 public:
  virtual ~AAdsKitFacade() = default;
  virtual void Initialize(const Setting::AdsKitSetting* setting) = 0;
  virtual void DisplayPublisherDebugger() = 0;

  host::Event<bool> AdsKitInitialized;
  // True once the SDK has reported the end of its initialisation, whatever it reported.
  bool IsKitInitialized = false;

 protected:
  explicit AAdsKitFacade(EventObserver observer) : _adsKitObserver(std::move(observer)) {}
  EventObserver _adsKitObserver;
};

class AdsKitFacade final : public AAdsKitFacade {
 public:
  // Both are required ("Object is null").
  AdsKitFacade(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager, EventObserver observer);
  ~AdsKitFacade() override;

  void Initialize(const Setting::AdsKitSetting* setting) override;
  void DisplayPublisherDebugger() override;

  bool ShouldDisplayConsent() const;
  Setting::GdprStatus GdprStatus() const;
  void GrantConsentGdpr();
  void RevokeConsentGdpr();

  bool IsBannerDisplayed(const std::string& placementName) const;
  void DisplayBanner(const std::string& placementName);
  void DisplayBanner(const std::string& placementName, Setting::BannerSetting setting, std::function<void()> adLoaded);
  void HideBanner(const std::string& placementName);
  void DestroyBanner(const std::string& placementName);

  void PreLoadInterstitial(const std::string& placementName);
  void PreLoadInterstitial(const std::string& placementName, std::function<void()> adLoaded,
                           std::function<void()> adFailToLoad);
  bool IsInterstitialLoaded(const std::string& placementName) const;
  void TryToDisplayInterstitial(const std::string& placementName, std::function<void(bool)> adClosed);

  void PreLoadRewardedVideo(const std::string& placementName);
  void PreLoadRewardedVideo(const std::string& placementName, std::function<void()> adLoaded,
                            std::function<void()> adFailToLoad);
  bool IsRewardedVideoLoaded(const std::string& placementName) const;
  void DisplayRewardedVideo(const std::string& placementName, std::function<void(Setting::RewardedResult)> adClosed);

 private:
  void InternalKitInitialized(bool isInitialized);

  const QUV::Kit::BaseKit::Devices::DeviceManager& _deviceManager;
  std::unique_ptr<Wrapper::APublishersWrapper> _publishersWrapper;
  std::unique_ptr<Interface::IAdsKitConsent> _adsKitConsent;
  std::unique_ptr<Interface::IAdsKitBanner> _adsKitBanner;
  std::unique_ptr<Interface::IAdsKitInterstitial> _adsKitInterstitial;
  std::unique_ptr<Interface::IAdsKitRewardedVideo> _adsKitRewardedVideo;
  host::Subscription _wrapperInitialized;
};

}  // namespace QUVKits::BaseAds
