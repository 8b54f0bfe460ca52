/*
 * Turns the ads manager's displaying and closing events into calls of the given function, all
 * through Apply, which notes in _silenced whether the last call took the sound away, so that the
 * destructor knows if it must give it back.
 */
#include "app/ads/AdsAudioRendering.h"

#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::Ads {

using QUVKits::BaseAds::Setting::AdPlacementType;

AdsAudioRendering::AdsAudioRendering(QUVKits::AdsManager::Manager::IAdsManager* adsManager,
                                     SetAudioRendering setAudioRendering)
    : _setAudioRendering(std::move(setAudioRendering)) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull("AdsAudioRendering", adsManager, _setAudioRendering);
  _displaying = adsManager->OnAdsDisplaying().Subscribe(
      [this](AdPlacementType type) { HandleAudioEngineRenderingOnAdsDisplaying(type); });
  _closing = adsManager->OnAdsClosing().Subscribe([this](AdPlacementType, bool) { Apply(true); });
}

AdsAudioRendering::~AdsAudioRendering() {
  if (_silenced) _setAudioRendering(true);
}

void AdsAudioRendering::HandleAudioEngineRenderingOnAdsDisplaying(AdPlacementType typeOfAd) {
  // True for a banner alone: a placement type added later would silence the engine unless it is
  // named here.
  Apply(typeOfAd == AdPlacementType::Banner);
}

void AdsAudioRendering::Apply(bool audioRendering) {
  _silenced = !audioRendering;
  _setAudioRendering(audioRendering);
}

}  // namespace TreskScripts::Ads
