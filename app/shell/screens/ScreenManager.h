/*
 * Declares the abstract contract between the code that asks for navigation and the object that
 * drives the screens; it holds no state and no bodies of its own. Calls come in pairs: a show
 * names where the user comes from, the matching hide names where they go, and both carry the
 * transition to play. What happens afterwards travels back through one event, whose data holds
 * origin, destination, screen and visibility. A caller that must wait for a transition to finish
 * therefore listens there, since the show and hide calls return nothing.
 */
#pragma once
// The one entry through which presenters show and hide screens. Each show takes the navigation origin, the
// transition and the screen's own arguments; a hide of a screen that was never shown does nothing. Screens
// made from a template are made on their first show and kept for the rest of the process. Main thread.
#include "app/shell/screens/LessonScreenManager.h"
#include "app/shell/screens/ScreenBehaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace GorrinScripts::Lessons {
// Forward declarations are enough here because the signatures use these types by reference or
// pointer only. Code that reads or builds one must include its full definition.
struct Lesson;
struct LessonResult;
}  // namespace GorrinScripts::Lessons
namespace TreskScripts::Performance {
struct Performance;
}
namespace TreskScripts::Catalogue {
class BottomTabBar;
}

namespace TreskScripts::Screen {

// Extends the lesson manager's interface, so the same object can be passed where only
// LessonScreenManager is expected. A class must implement every pure function below before it can
// be instantiated.
class ScreenManager : public GorrinScripts::Lessons::LessonScreenManager {
 public:
  using Lesson = GorrinScripts::Lessons::Lesson;
  using LessonResult = GorrinScripts::Lessons::LessonResult;
  using Performance = TreskScripts::Performance::Performance;

  // Every screen's visibility changes, from whenever one subscribes.
  virtual host::Event<const ScreenVisibilityData&>& OnScreenVisibilityChanged() = 0;

  // The free and the lesson show open the pad screen in two modes, and HidePadScreen closes it for
  // both.
  virtual void ShowPadScreenFree(ScreenNavigationEnum origin, TransitionOrientation orientation) = 0;
  virtual void ShowPadScreenLesson(ScreenNavigationEnum origin, const Lesson& lesson,
                                   TransitionOrientation orientation) = 0;
  virtual void HidePadScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) = 0;
  // Callers get the base type, which is enough to read the visibility or subscribe to this
  // screen's own event.
  virtual ScreenBehaviour* GetPadScreen() = 0;
  virtual TreskScripts::Catalogue::BottomTabBar* GetBottomBar() = 0;

  virtual void ShowLessonsListScreen(ScreenNavigationEnum origin, TransitionOrientation orientation) = 0;
  virtual void HideLessonsListScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) = 0;
  virtual void ShowCatalogueScreen(ScreenNavigationEnum origin, TransitionOrientation orientation) = 0;
  virtual void HideCatalogueScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) = 0;
  // There are four states, so "not Hidden" also covers Showing and Hiding; compare with Shown when
  // the transition must be over.
  virtual Visibility GetCatalogueScreenVisibility() = 0;
  // The bar takes no origin, destination or transition, unlike the navigation screens around it.
  virtual void ShowNavigationBottomBar() = 0;
  virtual void HideNavigationBottomBar() = 0;
  // The callback is taken by value, so whatever it captures by reference must live until the last
  // possible retry.
  virtual void ShowLoadingScreen(ScreenNavigationEnum origin, TransitionOrientation orientation, bool displayRetry,
                                 std::function<void()> retryCallback) = 0;
  virtual void HideLoadingScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) = 0;
  virtual void ShowSamplePackListScreen(const std::vector<std::string>& samplePacksIdsList, const std::string& title,
                                        ScreenNavigationEnum origin, TransitionOrientation orientation) = 0;
  virtual void HideSamplePackListScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) = 0;
  virtual void ShowSavedPerformanceScreen(const std::string& performanceId, ScreenNavigationEnum origin,
                                          TransitionOrientation orientation) = 0;
  virtual void HideSavedPerformanceScreen(ScreenNavigationEnum origin, TransitionOrientation orientation) = 0;
  // Edit and delete take the whole performance, while the saved and rename screens take its id.
  virtual void ShowEditPerformanceScreen(const Performance& performanceToEdit, ScreenNavigationEnum origin,
                                         TransitionOrientation orientation) = 0;
  virtual void HideEditPerformanceScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) = 0;
  virtual void ShowRenamePerformanceScreen(const std::string& performanceId, ScreenNavigationEnum origin,
                                           TransitionOrientation orientation) = 0;
  virtual void HideRenamePerformanceScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) = 0;
  virtual void ShowDeletePerformanceScreen(const Performance& performanceToEdit, ScreenNavigationEnum origin,
                                           TransitionOrientation orientation) = 0;
  virtual void HideDeletePerformanceScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) = 0;
  virtual void ShowLessonResult(ScreenNavigationEnum origin, const LessonResult& lessonResult,
                                TransitionOrientation orientation) = 0;
  virtual void HideLessonResult(ScreenNavigationEnum destination, TransitionOrientation orientation) = 0;
  virtual void DisplayClickScreen() = 0;
  virtual void HideClickScreen() = 0;
  // Each answer has its own callback. Calling an empty std::function throws
  // std::bad_function_call.
  virtual void ShowIncentivePopup(ScreenNavigationEnum origin, TransitionOrientation orientation,
                                  std::function<void()> onPositiveClicked, std::function<void()> onNegativeClicked) = 0;
  virtual void HideIncentivePopup(ScreenNavigationEnum destination, TransitionOrientation orientation) = 0;
};

}  // namespace TreskScripts::Screen
