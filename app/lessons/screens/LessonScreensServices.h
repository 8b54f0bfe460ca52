#pragma once
// What the lesson screens are built with: the pad scene's lesson game, lessons, progress, packs, preview,
// screen manager, discovery store and ads bridges, and the application's analytics, pictures and texts. The
// pad scene's builder fills it once; each service must outlive the screens. Main thread.
#include "app/packs/ScreenQuality.h"

#include <functional>

namespace GorrinScripts::Lessons {
class LessonPerformerManager;
class LessonRepository;
}  // namespace GorrinScripts::Lessons
namespace GorrinScripts::Score {
class LessonScoreManager;
}
namespace TreskScripts::Sample {
class SampleManager;
}
namespace TreskScripts::Audio::Preview {
class PreviewManager;
}
namespace TreskScripts::Screen {
class ScreenManager;
}
namespace TreskScripts::Event {
class EventManager;
class AmplitudeSender;
}  // namespace TreskScripts::Event
namespace TreskScripts::Ads::Depreciated {
class IInterstitialManager;
class IBannerManager;
}  // namespace TreskScripts::Ads::Depreciated
namespace TreskScripts::FeatureDiscovery {
class FeatureDiscoveryManager;
}
namespace QUV::Kit::UiKit::DistantTexture {
class IDistantTextureManager;
class IPlaceHolderManager;
}  // namespace QUV::Kit::UiKit::DistantTexture
namespace QUV::Kit::LocalizationKit {
class ILocalizationManager;
}

namespace GorrinScripts::Lessons {

struct LessonScreensServices {
  LessonPerformerManager* lessonPerformerManager = nullptr;
  LessonRepository* lessonRepository = nullptr;
  Score::LessonScoreManager* lessonScoreManager = nullptr;
  TreskScripts::Sample::SampleManager* sampleManager = nullptr;
  TreskScripts::Audio::Preview::PreviewManager* previewManager = nullptr;
  TreskScripts::Screen::ScreenManager* screenManager = nullptr;
  TreskScripts::Event::EventManager* eventManager = nullptr;
  TreskScripts::Event::AmplitudeSender* amplitudeSender = nullptr;
  TreskScripts::Ads::Depreciated::IInterstitialManager* interstitialManager = nullptr;
  TreskScripts::Ads::Depreciated::IBannerManager* bannerManager = nullptr;
  TreskScripts::FeatureDiscovery::FeatureDiscoveryManager* featureDiscoveryManager = nullptr;
  QUV::Kit::UiKit::DistantTexture::IDistantTextureManager* distantTextureManager = nullptr;
  QUV::Kit::UiKit::DistantTexture::IPlaceHolderManager* placeHolderManager = nullptr;
  QUV::Kit::LocalizationKit::ILocalizationManager* localizationManager = nullptr;
  // Removes the coach mark on screen, if any.
  std::function<void()> dismissCoachMark;
  // Registers the back key for the lesson list while it is shown; the answer is true when the key was used.
  // Returns the way to withdraw it. Empty: the list does not take the back key.
  std::function<std::function<void()>(std::function<bool()> onBackPressed)> addBackListener;
  // Plays the result's sound: the win's when true, the fail's otherwise.
  std::function<void(bool win)> playResultSound;
  TreskScripts::Quality::ScreenQuality screenQuality = TreskScripts::Quality::ScreenQuality::Average;
};

}  // namespace GorrinScripts::Lessons
