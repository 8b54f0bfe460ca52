#pragma once
// How screens ask for advertising without seeing the ads manager: the bottom banner, an interstitial at a
// navigation step, a rewarded video. Every caller goes on with its navigation when the completion runs,
// whatever its value.
#include "app/shell/navigation/ScreenNavigation.h"

#include <functional>

namespace TreskScripts::Ads::Depreciated {

class IBannerManager {
 public:
  virtual ~IBannerManager() = default;
  // The bottom banner is requested; it shows when the ads manager allows it.
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class IInterstitialManager {
 public:
  virtual ~IInterstitialManager() = default;
  // The completion runs exactly once: true when an interstitial was shown and closed, false when none was.
  virtual void ShowInterstitialIfAppropriate(Common::ButtonNavigationEnum source,
                                             std::function<void(bool)> completionCallback) = 0;
  // The same without the display policy's interval.
  virtual void ShowForcedInterstitial(Common::ButtonNavigationEnum source,
                                      std::function<void(bool)> completionCallback) = 0;
};

class IRewardManager {
 public:
  virtual ~IRewardManager() = default;
  // The result runs once, with true when the user earned the reward.
  virtual void RequestReward(std::function<void(bool)> result) = 0;
};

}  // namespace TreskScripts::Ads::Depreciated
