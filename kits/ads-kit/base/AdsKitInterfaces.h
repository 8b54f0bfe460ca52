#pragma once
// The components behind the ads kit's facade, one per concern. Main thread.
#include "kits/ads-kit/base/AdsKitSettings.h"

#include <functional>
#include <string>

namespace host::sdk::ads {
struct AdInfo;
struct ErrorInfo;
}  // namespace host::sdk::ads

namespace QUVKits::BaseAds::Setting {
// NOTCONCERNED: consent rules do not apply; UNDEFINED: they apply and the user has not answered.
enum class GdprStatus { NOTCONCERNED = -2, UNDEFINED = -1, REVOKED = 0, GRANTED = 1 };
}  // namespace QUVKits::BaseAds::Setting

namespace QUVKits::BaseAds::Interface {

using Setting::BannerSetting;
using Setting::GdprStatus;
using Setting::RewardedResult;
using Action = std::function<void()>;

class IAdsKitConsent {
 public:
  virtual ~IAdsKitConsent() = default;
  virtual bool ShouldDisplayConsent() const = 0;
  virtual Setting::GdprStatus GdprStatus() const = 0;
  virtual void GrantConsentGdpr() = 0;
  virtual void RevokeConsentGdpr() = 0;
};

class IAdsKitInternalConsent {
 public:
  virtual ~IAdsKitInternalConsent() = default;
  virtual void SetUserConcernedByGdpr(bool isUserConcernedByGdpr) = 0;
};

class IAdsKitBanner {
 public:
  virtual ~IAdsKitBanner() = default;
  virtual bool IsBannerDisplayed(const std::string& placementName) const = 0;
  virtual void DisplayBanner(const std::string& placementName) = 0;
  virtual void DisplayBanner(const std::string& placementName, BannerSetting setting, Action adLoaded) = 0;
  virtual void HideBanner(const std::string& placementName) = 0;
  virtual void DestroyBanner(const std::string& placementName) = 0;
};

class IAdsKitInterstitial {
 public:
  virtual ~IAdsKitInterstitial() = default;
  virtual void PreLoadInterstitial(const std::string& placementName) = 0;
  virtual void PreLoadInterstitial(const std::string& placementName, Action adLoaded, Action adFailToLoad) = 0;
  virtual bool IsInterstitialLoaded(const std::string& placementName) const = 0;
  // `adClosed` is required: false when nothing was shown, true once the shown interstitial is closed.
  virtual void TryToDisplayInterstitial(const std::string& placementName, std::function<void(bool)> adClosed) = 0;
};

class IAdsKitRewardedVideo {
 public:
  virtual ~IAdsKitRewardedVideo() = default;
  virtual void PreLoadRewardedVideo(const std::string& placementName) = 0;
  virtual void PreLoadRewardedVideo(const std::string& placementName, Action adLoaded, Action adFailToLoad) = 0;
  virtual bool IsRewardedVideoLoaded(const std::string& placementName) const = 0;
  virtual void DisplayRewardedVideo(const std::string& placementName, std::function<void(RewardedResult)> adClosed) = 0;
};

}  // namespace QUVKits::BaseAds::Interface

namespace QUVKits::BaseAds::Tracking {

// Reports of what happened to an ad, sent to the ad-tracking service.
class IAdsKitTracking {
 public:
  virtual ~IAdsKitTracking() = default;
  virtual void AdMediationLoaded(const host::sdk::ads::AdInfo& mediationInfo, Setting::AdType adType) = 0;
  virtual void AdMediationFailedToLoaded(const host::sdk::ads::ErrorInfo& mediationInfo, Setting::AdType adType,
                                         const std::string& adUnitID) = 0;
  virtual void AdMediationDisplay(const host::sdk::ads::AdInfo& mediationInfo, Setting::AdType adType) = 0;
  virtual void AdMediationRevenuePaid(const host::sdk::ads::AdInfo& mediationInfo, Setting::AdType adType) = 0;
};

}  // namespace QUVKits::BaseAds::Tracking
