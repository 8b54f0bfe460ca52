/*
 * Shows and hides the screens of the pad scene on behalf of callers that know only this manager.
 * Screens with a template are made at their first show, kept in the template map and reused;
 * hiding one that was never made does nothing. The pad and loading screens are different: they are
 * built elsewhere and must be set before OnCreate. Visibility changes of both kinds are raised
 * again through one event, so a listener needs a single subscription. Arguments travel to a
 * template's show function in a std::any, so the types packed here and unpacked there have to
 * agree.
 */
#include "app/root/graph/ScreenManagerBehavior.h"

#include "app/lessons/LessonResult.h"
#include "app/recordings/store/Performance.h"
#include "app/shell/CrashlyticsManager.h"
#include "app/shell/clickscreen/ClickScreen.h"
#include "app/shell/screens/ScreenBehaviour.h"
#include "app/shell/toast/LoadingScreen.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::Screen {

using QUV::Kit::BaseKit::Utils::Precondition;
using Crash = TreskScripts::Utils::CrashlyticsManager;

namespace {

// The enum value is the index, so the names must stand in the order of TemplateScreen: 0 gives
// LessonListScreen and 8 gives IncentivePopup. A new enum value needs its name at the same
// position, or the read goes past the end.
const char* TemplateName(TemplateScreen screen) {
  static constexpr const char* Names[] = {
      "LessonListScreen",        "CatalogueScreen",        "SampleListScreen",        "EditPerformanceScreen",
      "DeletePerformanceScreen", "SavedPerformanceScreen", "RenamePerformanceScreen", "LessonResultScreenBehaviour",
      "IncentivePopup"};
  return Names[static_cast<size_t>(screen)];
}

}  // namespace

ScreenManagerBehavior::ScreenManagerBehavior() = default;
// Defined here, where ClickScreen.h is included, because destroying the click screen's unique_ptr
// needs the complete type.
ScreenManagerBehavior::~ScreenManagerBehavior() = default;

// Requires both scene screens and fails the check if either is null. Screens with a template are
// not subscribed here but in Obtain, when they are made.
void ScreenManagerBehavior::OnCreate() {
  Precondition::CheckNotNull(padScreen, "Object is null");
  Precondition::CheckNotNull(loadingScreen, "Object is null");
  auto reraise = [this](const ScreenVisibilityData& data) { RaiseOnScreenVisibilityChanged(data); };
  _sceneScreens.push_back(loadingScreen->VisibilityChanged().Subscribe(reraise));
  _sceneScreens.push_back(padScreen->VisibilityChanged().Subscribe(reraise));
}

// Replaces only the recipe. If the screen has already been made it stays in the entry, and from
// the new template just the show function takes effect.
void ScreenManagerBehavior::RegisterTemplate(TemplateScreen screen, ScreenTemplate screenTemplate) {
  _templates[screen].screenTemplate = std::move(screenTemplate);
}

// Looks up without building. It uses find because the index operator would add an empty entry for
// a screen that was merely asked about. Null means unregistered or not made yet.
ScreenBehaviour* ScreenManagerBehavior::Created(TemplateScreen screen) const {
  auto it = _templates.find(screen);
  return it == _templates.end() ? nullptr : it->second.screen;
}

void ScreenManagerBehavior::RaiseOnScreenVisibilityChanged(const ScreenVisibilityData& data) {
  _visibilityChanged.Raise(data);
}

// A tablet gets the tablet factory if there is one and otherwise the phone factory, so a template
// with only a phone form works on both. The phone factory may itself be empty, which the caller
// has to check. The result refers into the given template and is good only as long as that is.
const std::function<host::NodePtr()>& ScreenManagerBehavior::ChooseTemplate(const ScreenTemplate& screenTemplate,
                                                                            bool tablet) {
  return tablet && screenTemplate.tablet ? screenTemplate.tablet : screenTemplate.phone;
}

// Returns the one instance of a screen, building it at the first call. Null means that no factory
// is registered; a factory whose root carries no screen is an error and throws.
ScreenBehaviour* ScreenManagerBehavior::Obtain(TemplateScreen screen) {
  // For an unregistered screen this adds an empty entry, whose empty factory leads to the warning
  // below.
  auto& entry = _templates[screen];
  if (entry.screen) return entry.screen;
  const auto& factory = ChooseTemplate(entry.screenTemplate, ScreenBehaviour::IsTablet());
  if (!factory) {
    host::log::Warn("{} is not part of this build yet; nothing to show", TemplateName(screen));
    return nullptr;
  }
  host::NodePtr root = factory();
  ScreenBehaviour* behaviour = root->GetComponent<ScreenBehaviour>();
  // Thrown before the entry is changed, so a later call runs the factory again.
  if (!behaviour) throw host::InvalidOperation(std::string(TemplateName(screen)) + " template has no screen");
  // Without a scene set from outside, the screen joins the scene of the manager's own node.
  host::Scene* scene = screensScene ? screensScene : GetNode().GetScene();
  // Made on demand, a screen starts hidden, whatever its template left, so that its first show is a real
  // one and tells its listeners.
  if (auto* canvas = root->GetComponent<host::ui::Canvas>()) canvas->SetEnabled(false);
  host::Node& added = scene->AddRoot(std::move(root));
  // Subscribed before activation, so a visibility change raised while the screen starts up is
  // passed on too.
  entry.visibility = behaviour->VisibilityChanged().Subscribe(
      [this](const ScreenVisibilityData& d) { RaiseOnScreenVisibilityChanged(d); });
  // Stored before activation, so a call back into the manager during it finds this screen and does
  // not build a second one.
  entry.screen = behaviour;
  added.SetActive(true);
  return behaviour;
}

// Common path of the shows that use a template: obtain the screen, then pass the arguments to its
// show function. Without a show function the arguments are dropped and plain Show runs.
void ScreenManagerBehavior::ShowTemplate(TemplateScreen screen, const std::any& arguments, ScreenNavigationEnum origin,
                                         TransitionOrientation orientation, const char* breadcrumb) {
  ScreenBehaviour* behaviour = Obtain(screen);
  if (!behaviour) return;
  const auto& show = _templates[screen].screenTemplate.show;
  if (show)
    show(*behaviour, arguments, origin, orientation);
  else
    behaviour->Show(origin, orientation);
  // Logged after the show, so a screen that could not be obtained leaves no entry. A null
  // breadcrumb means that the show is not logged.
  if (breadcrumb) Crash::Log(breadcrumb);
}

// Uses Created and not Obtain, so that hiding never builds a screen.
void ScreenManagerBehavior::HideTemplate(TemplateScreen screen, ScreenNavigationEnum destination,
                                         TransitionOrientation orientation, const char* breadcrumb) {
  ScreenBehaviour* behaviour = Created(screen);
  if (!behaviour) return;
  behaviour->Hide(destination, orientation);
  if (breadcrumb) Crash::Log(breadcrumb);
}

void ScreenManagerBehavior::ShowPadScreenFree(ScreenNavigationEnum origin, TransitionOrientation orientation) {
  // Without the hook the pad screen is still shown, but is not told which mode is wanted.
  if (padScreenHooks.showFreePad)
    padScreenHooks.showFreePad(origin, orientation);
  else
    padScreen->Show(origin, orientation);
  Crash::Log("PadScreen show freepad");
}

void ScreenManagerBehavior::ShowPadScreenLesson(ScreenNavigationEnum origin, const Lesson& lesson,
                                                TransitionOrientation orientation) {
  // The fallback has no way to pass the lesson, so a lesson pad depends on this hook being set.
  if (padScreenHooks.showLessonPad)
    padScreenHooks.showLessonPad(origin, lesson, orientation);
  else
    padScreen->Show(origin, orientation);
  Crash::Log("PadScreen show lessonpad");
}

void ScreenManagerBehavior::HidePadScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) {
  // No hook is needed here, as both modes hide the same screen.
  padScreen->Hide(destination, orientation);
  Crash::Log("PadScreen hide");
}

void ScreenManagerBehavior::ShowLessonsListScreen(ScreenNavigationEnum origin, TransitionOrientation orientation) {
  ShowTemplate(TemplateScreen::LessonList, {}, origin, orientation, "Show lesson list");
}
void ScreenManagerBehavior::HideLessonsListScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) {
  HideTemplate(TemplateScreen::LessonList, destination, orientation, "Hide lesson list");
}
void ScreenManagerBehavior::ShowCatalogueScreen(ScreenNavigationEnum origin, TransitionOrientation orientation) {
  ShowTemplate(TemplateScreen::Catalogue, {}, origin, orientation, "Show catalogue screen");
}
void ScreenManagerBehavior::HideCatalogueScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) {
  HideTemplate(TemplateScreen::Catalogue, destination, orientation, "Hide catalogue screen");
}
Visibility ScreenManagerBehavior::GetCatalogueScreenVisibility() {
  // A catalogue that was never made counts as hidden, and asking does not build it.
  auto* screen = Created(TemplateScreen::Catalogue);
  return screen ? screen->GetCurrentVisibility() : Visibility::Hidden;
}

void ScreenManagerBehavior::ShowNavigationBottomBar() {
  // The callback is optional; without it only the log entry is made.
  if (showBottomBar) showBottomBar();
  Crash::Log("Show navbar");
}
// The bar stays on once shown: the full screens are drawn above it.
void ScreenManagerBehavior::HideNavigationBottomBar() { Crash::Log("Hide navbar"); }

void ScreenManagerBehavior::ShowLoadingScreen(ScreenNavigationEnum origin, TransitionOrientation orientation,
                                              bool displayRetry, std::function<void()> retryCallback) {
  // Goes straight to the scene's loading screen, so no template has to be registered for it.
  loadingScreen->Show(origin, orientation, displayRetry, std::move(retryCallback));
  Crash::Log("Show loading screen");
}
void ScreenManagerBehavior::HideLoadingScreen(ScreenNavigationEnum destination, TransitionOrientation orientation) {
  loadingScreen->Hide(destination, orientation);
  Crash::Log("Hide loading screen");
}

void ScreenManagerBehavior::ShowSamplePackListScreen(const std::vector<std::string>& samplePacksIdsList,
                                                     const std::string& title, ScreenNavigationEnum origin,
                                                     TransitionOrientation orientation) {
  // The pair copies the list and the title. The show function has to cast to exactly a pair of a
  // string vector and a string, in that order.
  ShowTemplate(TemplateScreen::SampleList, std::make_pair(samplePacksIdsList, title), origin, orientation,
               "Show sample pack list");
}
void ScreenManagerBehavior::HideSamplePackListScreen(ScreenNavigationEnum destination,
                                                     TransitionOrientation orientation) {
  HideTemplate(TemplateScreen::SampleList, destination, orientation, "Hide sample pack list");
}
void ScreenManagerBehavior::ShowSavedPerformanceScreen(const std::string& performanceId, ScreenNavigationEnum origin,
                                                       TransitionOrientation orientation) {
  // The argument is stored as a std::string copy, so the caller's id need not outlive the call.
  ShowTemplate(TemplateScreen::SavedPerformance, performanceId, origin, orientation,
               "Show saved performance (records)");
}
void ScreenManagerBehavior::HideSavedPerformanceScreen(ScreenNavigationEnum origin, TransitionOrientation orientation) {
  HideTemplate(TemplateScreen::SavedPerformance, origin, orientation, "Hide saved performance (records)");
}
void ScreenManagerBehavior::ShowEditPerformanceScreen(const Performance& performanceToEdit, ScreenNavigationEnum origin,
                                                      TransitionOrientation orientation) {
  // A copy: the sheet keeps the record as it was when shown.
  ShowTemplate(TemplateScreen::EditPerformance, std::make_shared<const Performance>(performanceToEdit), origin,
               orientation, "Show edit performance (records)");
}
void ScreenManagerBehavior::HideEditPerformanceScreen(ScreenNavigationEnum destination,
                                                      TransitionOrientation orientation) {
  HideTemplate(TemplateScreen::EditPerformance, destination, orientation, "Hide edit performance (records)");
}
void ScreenManagerBehavior::ShowRenamePerformanceScreen(const std::string& performanceId, ScreenNavigationEnum origin,
                                                        TransitionOrientation orientation) {
  ShowTemplate(TemplateScreen::RenamePerformance, performanceId, origin, orientation,
               "Show rename performance (records)");
}
void ScreenManagerBehavior::HideRenamePerformanceScreen(ScreenNavigationEnum destination,
                                                        TransitionOrientation orientation) {
  HideTemplate(TemplateScreen::RenamePerformance, destination, orientation, "Hide rename performance (records)");
}
void ScreenManagerBehavior::ShowDeletePerformanceScreen(const Performance& performanceToEdit,
                                                        ScreenNavigationEnum origin,
                                                        TransitionOrientation orientation) {
  // The pointer is to a const record, and the cast on the other side must say so too: asking for a
  // pointer to a non-const one throws bad_any_cast.
  ShowTemplate(TemplateScreen::DeletePerformance, std::make_shared<const Performance>(performanceToEdit), origin,
               orientation, "Show delete performance (records)");
}
void ScreenManagerBehavior::HideDeletePerformanceScreen(ScreenNavigationEnum destination,
                                                        TransitionOrientation orientation) {
  HideTemplate(TemplateScreen::DeletePerformance, destination, orientation, "Hide delete performance (records)");
}
void ScreenManagerBehavior::ShowLessonResult(ScreenNavigationEnum origin, const LessonResult& lessonResult,
                                             TransitionOrientation orientation) {
  // The result is copied, so the caller may change or drop its own while the screen is being
  // shown.
  ShowTemplate(TemplateScreen::LessonResult, std::make_shared<const LessonResult>(lessonResult), origin, orientation,
               "Show lesson result");
}
void ScreenManagerBehavior::HideLessonResult(ScreenNavigationEnum destination, TransitionOrientation orientation) {
  HideTemplate(TemplateScreen::LessonResult, destination, orientation, "Hide lesson result");
}

void ScreenManagerBehavior::DisplayClickScreen() {
  // Made at the first display and then kept, so clickScreenTemplate must be set before that. Later
  // calls only switch its visibility.
  if (!_clickScreenInstanceManager)
    _clickScreenInstanceManager =
        std::make_unique<ClickScreen::ClickScreenInstanceManager>(GetNode(), clickScreenTemplate);
  _clickScreenInstanceManager->SetScreenVisibility(true);
}
void ScreenManagerBehavior::HideClickScreen() {
  // Before the first display there is nothing to hide, and nothing is created for it.
  if (_clickScreenInstanceManager) _clickScreenInstanceManager->SetScreenVisibility(false);
}

void ScreenManagerBehavior::ShowIncentivePopup(ScreenNavigationEnum origin, TransitionOrientation orientation,
                                               std::function<void()> onPositiveClicked,
                                               std::function<void()> onNegativeClicked) {
  // Both functions have the same type, so swapping them would compile and exchange the two
  // buttons' actions: the positive one must come first. The null breadcrumb keeps the popup out of
  // the log.
  ShowTemplate(TemplateScreen::IncentivePopup,
               std::make_pair(std::move(onPositiveClicked), std::move(onNegativeClicked)), origin, orientation,
               nullptr);
}
void ScreenManagerBehavior::HideIncentivePopup(ScreenNavigationEnum destination, TransitionOrientation orientation) {
  HideTemplate(TemplateScreen::IncentivePopup, destination, orientation, nullptr);
}

}  // namespace TreskScripts::Screen
