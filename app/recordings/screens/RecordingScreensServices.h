#pragma once
// What the recording screens are built with: the pad scene's recordings store and player, screen manager,
// pack manager, placeholders and interstitial bridge, and the application's analytics, packs and pictures.
// The pad scene's builder fills it once; every template copies it. Each service must outlive the screens.
#include "app/packs/ScreenQuality.h"
#include "kits/base-kit/devices/DeviceManager.h"

namespace TreskScripts::Performance {
class PerformanceRepository;
class PerformancePlayer;
}  // namespace TreskScripts::Performance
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
namespace GorrinScripts {
class SamplePackRepository;
}
namespace QUV::Kit::UiKit::DistantTexture {
class IDistantTextureManager;
class IPlaceHolderManager;
}  // namespace QUV::Kit::UiKit::DistantTexture
namespace TreskScripts::Ads::Depreciated {
class IInterstitialManager;
}

namespace TreskScripts::Performance {

struct RecordingScreensServices {
  PerformanceRepository* performanceRepository = nullptr;
  PerformancePlayer* performancePlayer = nullptr;
  Screen::ScreenManager* screenManager = nullptr;
  Event::EventManager* eventManager = nullptr;
  Event::AmplitudeSender* amplitudeSender = nullptr;
  Sample::SampleManager* sampleManager = nullptr;
  GorrinScripts::SamplePackRepository* samplePackRepository = nullptr;
  QUV::Kit::UiKit::DistantTexture::IDistantTextureManager* distantTextureManager = nullptr;
  QUV::Kit::UiKit::DistantTexture::IPlaceHolderManager* placeHolderManager = nullptr;
  Ads::Depreciated::IInterstitialManager* interstitialManager = nullptr;
  QUV::Kit::BaseKit::Devices::DeviceTarget deviceTarget = QUV::Kit::BaseKit::Devices::DeviceTarget::Android;
  // What the screen helper read from the display's density when the application started.
  Quality::ScreenQuality screenQuality = Quality::ScreenQuality::Average;
};

}  // namespace TreskScripts::Performance
