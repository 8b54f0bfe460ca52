#pragma once
// What the lesson screens are built with: the screens' shared services, and the pad scene's lesson game,
// lessons, progress, preview, discovery store and banner bridge, and the application's texts. The pad
// scene's builder fills it once; each service must outlive the screens. Main thread.
#include "app/shell/screens/ScreenReferences.h"

#include <functional>
#include <string>

namespace GorrinScripts::Lessons {
class LessonPerformerManager;
class LessonRepository;
}  // namespace GorrinScripts::Lessons
namespace GorrinScripts::Score {
class LessonScoreManager;
}
namespace TreskScripts::Audio::Preview {
class PreviewManager;
}
namespace TreskScripts::Ads::Depreciated {
class IBannerManager;
}
namespace TreskScripts::FeatureDiscovery {
class FeatureDiscoveryManager;
}
namespace QUV::Kit::LocalizationKit {
class ILocalizationManager;
}

namespace GorrinScripts::Lessons {

struct LessonScreensServices : TreskScripts::Screen::ScreenReferences {
  LessonPerformerManager* lessonPerformerManager = nullptr;
  LessonRepository* lessonRepository = nullptr;
  Score::LessonScoreManager* lessonScoreManager = nullptr;
  TreskScripts::Audio::Preview::PreviewManager* previewManager = nullptr;
  TreskScripts::Ads::Depreciated::IBannerManager* bannerManager = nullptr;
  TreskScripts::FeatureDiscovery::FeatureDiscoveryManager* featureDiscoveryManager = nullptr;
  QUV::Kit::LocalizationKit::ILocalizationManager* localizationManager = nullptr;
  // Removes the coach mark on screen, if any.
  std::function<void()> dismissCoachMark;
  // Registers the back key for the lesson list while it is shown; the answer is true when the key was used.
  // Returns the way to withdraw it. Empty: the list does not take the back key.
  std::function<std::function<void()>(std::function<bool()> onBackPressed)> addBackListener;
  // Plays the result's sound: the win's when true, the fail's otherwise.
  std::function<void(bool win)> playResultSound;
  // Shows a toast with the text of a text key. Empty: nothing is said.
  std::function<void(const std::string& textKey)> showToast;
};

}  // namespace GorrinScripts::Lessons
