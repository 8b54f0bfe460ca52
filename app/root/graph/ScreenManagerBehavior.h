#pragma once
// The screen manager of the pad scene. The pad screen and the in-app loading screen live in the scene; every
// other screen is made from its template on its first show (the tablet template on 4:3 screens, where there is
// one) and kept. Templates are registered by the pad scene's builder; a show of a screen whose template is not
// registered logs a warning and does nothing. Every screen's visibility changes are raised again as
// OnScreenVisibilityChanged. Main thread.
#include "app/shell/screens/ScreenManager.h"
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/scene/Node.h"
#include "host/scene/Ref.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {
class Scene;
}
namespace TreskScripts::Common {
class LoadingScreen;
}
namespace TreskScripts::ClickScreen {
class ClickScreenInstanceManager;
}

namespace TreskScripts::Screen {

// The screens made from templates.
enum class TemplateScreen {
  LessonList,
  Catalogue,
  SampleList,
  EditPerformance,
  DeletePerformance,
  SavedPerformance,
  RenamePerformance,
  LessonResult,
  IncentivePopup,
};

// How a screen of a later feature is made and handed its arguments. `show` runs in place of the base Show when
// set; it receives the screen and the show's own arguments (for SampleList: ids and title; for the recording
// screens: the id or a copy of the record; for the lesson result: the result; for the invitation pop-up: the two
// actions), packed as the manager documents at each show.
struct ScreenTemplate {
  std::function<host::NodePtr()> phone;
  std::function<host::NodePtr()> tablet;  // empty: the phone template serves every screen
  std::function<void(ScreenBehaviour&, const std::any& arguments, ScreenNavigationEnum, TransitionOrientation)> show;
};

// The pad screen's two shows, supplied with the screen.
struct PadScreenHooks {
  std::function<void(ScreenNavigationEnum, TransitionOrientation)> showFreePad;
  std::function<void(ScreenNavigationEnum, const GorrinScripts::Lessons::Lesson&, TransitionOrientation)> showLessonPad;
};

class ScreenManagerBehavior final : public host::Component, public ScreenManager {
 public:
  // The scene's screens; set before the component is created.
  ScreenBehaviour* padScreen = nullptr;
  PadScreenHooks padScreenHooks;
  Common::LoadingScreen* loadingScreen = nullptr;
  TreskScripts::Catalogue::BottomTabBar* bottomBar = nullptr;
  std::function<void()> showBottomBar;  // the bar's SetVisible(true), supplied with it
  // Created screens become roots of this scene, each with its own canvas over the whole window.
  host::Scene* screensScene = nullptr;
  std::function<host::NodePtr()> clickScreenTemplate;
  // Fills the catalogue screen's "RecordsTabContent" slot with the records tab; set with the templates.
  std::function<void(host::Node& slot)> recordsTabBuilder;

  void RegisterTemplate(TemplateScreen screen, ScreenTemplate screenTemplate);
  // The tablet template on 4:3 screens when there is one, else the phone template.
  static const std::function<host::NodePtr()>& ChooseTemplate(const ScreenTemplate& screenTemplate, bool tablet);
  // The created screen of that kind, or null.
  ScreenBehaviour* Created(TemplateScreen screen) const;
  void RaiseOnScreenVisibilityChanged(const ScreenVisibilityData& data);

  host::Event<const ScreenVisibilityData&>& OnScreenVisibilityChanged() override { return _visibilityChanged; }
  void ShowPadScreenFree(ScreenNavigationEnum origin, TransitionOrientation orientation) override;
  void ShowPadScreenLesson(ScreenNavigationEnum origin, const Lesson& lesson,
                           TransitionOrientation orientation) override;
  void HidePadScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override;
  ScreenBehaviour* GetPadScreen() override { return padScreen; }
  TreskScripts::Catalogue::BottomTabBar* GetBottomBar() override { return bottomBar; }
  void ShowLessonsListScreen(ScreenNavigationEnum origin, TransitionOrientation orientation) override;
  void HideLessonsListScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override;
  void ShowCatalogueScreen(ScreenNavigationEnum origin, TransitionOrientation orientation) override;
  void HideCatalogueScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override;
  Visibility GetCatalogueScreenVisibility() override;
  void ShowNavigationBottomBar() override;
  void HideNavigationBottomBar() override;
  void ShowLoadingScreen(ScreenNavigationEnum origin, TransitionOrientation orientation, bool displayRetry,
                         std::function<void()> retryCallback) override;
  void HideLoadingScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override;
  void ShowSamplePackListScreen(const std::vector<std::string>& samplePacksIdsList, const std::string& title,
                                ScreenNavigationEnum origin, TransitionOrientation orientation) override;
  void HideSamplePackListScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override;
  void ShowSavedPerformanceScreen(const std::string& performanceId, ScreenNavigationEnum origin,
                                  TransitionOrientation orientation) override;
  void HideSavedPerformanceScreen(ScreenNavigationEnum origin, TransitionOrientation orientation) override;
  void ShowEditPerformanceScreen(const Performance& performanceToEdit, ScreenNavigationEnum origin,
                                 TransitionOrientation orientation) override;
  void HideEditPerformanceScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override;
  void ShowRenamePerformanceScreen(const std::string& performanceId, ScreenNavigationEnum origin,
                                   TransitionOrientation orientation) override;
  void HideRenamePerformanceScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override;
  void ShowDeletePerformanceScreen(const Performance& performanceToEdit, ScreenNavigationEnum origin,
                                   TransitionOrientation orientation) override;
  void HideDeletePerformanceScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) override;
  void ShowLessonResult(ScreenNavigationEnum origin, const LessonResult& lessonResult,
                        TransitionOrientation orientation) override;
  void HideLessonResult(ScreenNavigationEnum destination, TransitionOrientation orientation) override;
  void DisplayClickScreen() override;
  void HideClickScreen() override;
  void ShowIncentivePopup(ScreenNavigationEnum origin, TransitionOrientation orientation,
                          std::function<void()> onPositiveClicked, std::function<void()> onNegativeClicked) override;
  void HideIncentivePopup(ScreenNavigationEnum destination, TransitionOrientation orientation) override;

 protected:
  void OnCreate() override;

 public:
  ScreenManagerBehavior();
  ~ScreenManagerBehavior() override;

 private:
  struct Entry {
    ScreenTemplate screenTemplate;
    ScreenBehaviour* screen = nullptr;
    host::Subscription visibility;
  };
  // The screen, made on first use; null (with a warning) when its template is not registered.
  ScreenBehaviour* Obtain(TemplateScreen screen);
  void ShowTemplate(TemplateScreen screen, const std::any& arguments, ScreenNavigationEnum origin,
                    TransitionOrientation orientation, const char* breadcrumb);
  void HideTemplate(TemplateScreen screen, ScreenNavigationEnum destination, TransitionOrientation orientation,
                    const char* breadcrumb);

  std::map<TemplateScreen, Entry> _templates;
  std::vector<host::Subscription> _sceneScreens;
  std::unique_ptr<ClickScreen::ClickScreenInstanceManager> _clickScreenInstanceManager;
  host::Event<const ScreenVisibilityData&> _visibilityChanged;
};

}  // namespace TreskScripts::Screen
