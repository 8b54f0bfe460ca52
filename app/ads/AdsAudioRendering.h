#pragma once
// Silences the audio engine while a fullscreen ad is on screen and gives the sound back when it closes,
// whatever way it closed. A banner never silences anything. Lives with the pad scene. Main thread.
#include "kits/ads-kit/manager/IAdsManager.h"

#include <functional>

namespace TreskScripts::Ads {

class AdsAudioRendering {
 public:
  using SetAudioRendering = std::function<void(bool audioRendering)>;
  // The manager must outlive this.
  AdsAudioRendering(QUVKits::AdsManager::Manager::IAdsManager* adsManager, SetAudioRendering setAudioRendering);
  // An ad still on screen when this goes never keeps the engine silent.
  ~AdsAudioRendering();
  AdsAudioRendering(const AdsAudioRendering&) = delete;
  AdsAudioRendering& operator=(const AdsAudioRendering&) = delete;

  void HandleAudioEngineRenderingOnAdsDisplaying(QUVKits::BaseAds::Setting::AdPlacementType typeOfAd);

 private:
  void Apply(bool audioRendering);

  SetAudioRendering _setAudioRendering;
  bool _silenced = false;
  host::Subscription _displaying, _closing;
};

}  // namespace TreskScripts::Ads
