#pragma once
// The services every screen of the pad scene's features is built with: the screen manager, analytics, the
// sample manager, pictures with their placeholders and the interstitial bridge. The pad scene's builder fills
// it once; each service must outlive the screens. Main thread.
#include "app/shell/ScreenQuality.h"

namespace TreskScripts::Screen {
class ScreenManager;
}
namespace TreskScripts::Event {
class EventManager;
class AmplitudeSender;
}  // namespace TreskScripts::Event
namespace TreskScripts::Sample {
class SampleManager;
}
namespace QUV::Kit::UiKit::DistantTexture {
class IDistantTextureManager;
class IPlaceHolderManager;
}  // namespace QUV::Kit::UiKit::DistantTexture
namespace TreskScripts::Ads::Depreciated {
class IInterstitialManager;
}

namespace TreskScripts::Screen {

struct ScreenReferences {
  ScreenManager* screenManager = nullptr;
  Event::EventManager* eventManager = nullptr;
  Event::AmplitudeSender* amplitudeSender = nullptr;
  Sample::SampleManager* sampleManager = nullptr;
  QUV::Kit::UiKit::DistantTexture::IDistantTextureManager* distantSpriteDisplayer = nullptr;
  QUV::Kit::UiKit::DistantTexture::IPlaceHolderManager* placeHolderManager = nullptr;
  Ads::Depreciated::IInterstitialManager* interstitialManager = nullptr;
  // What the screen helper read from the display's density when the application started.
  Quality::ScreenQuality screenQuality = Quality::ScreenQuality::Average;
};

}  // namespace TreskScripts::Screen
