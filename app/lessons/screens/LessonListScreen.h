#pragma once
// The lessons of the current pack, one row each: its number, a star once won, and whether it is closed, next
// to play or won already. An open row starts the lesson on the pad screen; the header shows the pack, its
// won count, and ways back to the pads and the catalogue, and plays the pack's preview. Main thread.
#include "app/lessons/Lesson.h"
#include "app/lessons/screens/LessonScreensServices.h"
#include "app/packs/GorrinSamplePack.h"
#include "app/shell/screens/ScreenBehaviour.h"
#include "host/core/Routine.h"
#include "host/scene/Node.h"
#include "host/scene/Ref.h"
#include "kits/ui-kit/distant-texture/DistantTextureManager.h"
#include "kits/ui-kit/recycler/RecyclerView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace host::ui
namespace QUV::Kit::UiKit::Recycler {
class RecyclerViewBehaviour;
}

namespace GorrinScripts::Lessons::ListScreen {

using QUV::Kit::UiKit::Recycler::RecyclableEntryConfig;
using TreskScripts::Screen::ScreenNavigationEnum;
using TreskScripts::Screen::TransitionOrientation;

enum class LessonViewState { Locked = 0, Tried = 1, New = 2 };

struct LessonListItemReferencePack {
  LessonPerformerManager* lessonPerformerManager = nullptr;
  TreskScripts::Sample::SampleManager* sampleManager = nullptr;
  LessonRepository* lessonRepository = nullptr;
  Score::LessonScoreManager* lessonScoreManager = nullptr;
};

struct LessonListItemConfig final : RecyclableEntryConfig {
  LessonPtr Lesson;
  int Position = 0;
  std::function<void(const Lessons::Lesson&)> ClickAction;
  LessonListItemReferencePack ReferencePack;
};

struct LessonListContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void DisplayLessons(const std::vector<LessonPtr>& lessons) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetNbStars(int currentNumber, int totalNumber) = 0;
    virtual void SetCover(const std::optional<std::string>& coverId) = 0;
    // Zero-based row; a row outside the list leaves the scroll where it is.
    virtual void FocusOnLesson(int index) = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void SetupScreen() = 0;
    virtual void Destroy() = 0;
    virtual void OnViewVisibilityChanged(const TreskScripts::Screen::ScreenVisibilityData& data) = 0;
    virtual bool OnBackPressed() = 0;
    virtual void OnLessonClicked(const Lesson& lesson) = 0;
    virtual void OnPadClicked() = 0;
    virtual void OnPreviewClicked() = 0;
    virtual void GoToCatalogClicked() = 0;
  };
};

class LessonListPresenter final : public LessonListContract::Presenter, public host::Object {
 public:
  // Every service but the pictures, texts, coach mark and sound is required.
  LessonListPresenter(LessonListContract::View* view, const LessonScreensServices& services);
  ~LessonListPresenter() override;

  void SetupScreen() override;
  void Destroy() override;
  void OnViewVisibilityChanged(const TreskScripts::Screen::ScreenVisibilityData& data) override;
  bool OnBackPressed() override;
  void OnLessonClicked(const Lesson& lesson) override;
  void OnPadClicked() override;
  void OnPreviewClicked() override;
  void GoToCatalogClicked() override;

 private:
  std::string PackId() const;
  void RemoveBackListener();

  LessonListContract::View* _view;
  LessonScreensServices _services;
  Gorrin::GorrinSamplePackPtr _samplePack;
  std::function<void()> _removeBackListener;
};

struct LessonListItemContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void SetPresenter(class LessonListItemPresenter* presenter) = 0;
    virtual void SetLessonState(LessonViewState state) = 0;
    virtual void SetOnLessonListItemViewClickAction(std::function<void()> clickAction) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void EnableBounce() = 0;
    virtual void DisableBounce() = 0;
    virtual void SetStarUnlocked(bool isStarUnlock) = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void OnViewStarted() = 0;
    virtual void OnViewDestroyed() = 0;
  };
};

// One lesson of the list; the recycler lends it a row view while the row is near the visible window.
class LessonListItemPresenter final : public QUV::Kit::UiKit::Recycler::RecyclableEntry,
                                      public LessonListItemContract::Presenter {
 public:
  void OnViewStarted() override;
  void OnViewDestroyed() override;

  // "Lesson " and the lesson's rank on at least two digits.
  static std::string TitleOf(const Lesson& lesson);
  static LessonViewState StateOf(const Lesson& lesson, const Score::LessonScoreManager& scores);

 protected:
  void HandleDataChange() override;
  void PrepareView(const RecyclableEntryConfig& data) override;
  void AbandonView() override;
  void HandleVisibilityChange() override {}

 private:
  LessonListItemContract::View* _view = nullptr;
  LessonPtr _lesson;
  int _position = 0;
  LessonListItemReferencePack _services;
};

}  // namespace GorrinScripts::Lessons::ListScreen

namespace TreskScripts::Lessons::ListScreen {

using namespace GorrinScripts::Lessons::ListScreen;
using GorrinScripts::Lessons::LessonPtr;
using GorrinScripts::Lessons::LessonScreensServices;

// One row view of the list, as wide as the list.
host::NodePtr LessonListItemTemplate(bool tablet, float width);

class LessonListItemViewBehaviour final : public host::Component, public LessonListItemContract::View {
 public:
  static constexpr float ViewAlphaWhenLocked = 0.3f;

  void SetPresenter(LessonListItemPresenter* presenter) override { _presenter = presenter; }
  void SetLessonState(LessonViewState state) override;
  void SetOnLessonListItemViewClickAction(std::function<void()> clickAction) override {
    _onClickAction = std::move(clickAction);
  }
  void SetTitle(const std::string& title) override;
  void EnableBounce() override;
  void DisableBounce() override;
  void SetStarUnlocked(bool isStarUnlock) override;
  // Shows or hides the row's content, the row keeping its place.
  void SetContentVisibility(bool visible);
  void OnLessonListItemViewClicked();
  // A tap on a row that is still locked: the row shakes its head, so the tap is seen to be refused.
  void OnLockedRowTapped();
  static constexpr float LockedShakeSeconds = 0.4f;
  static constexpr float LockedShakeDistance = 28;  // canvas units, the first swing

  LessonViewState State() const { return _state; }
  bool StarUnlocked() const { return _starUnlocked; }

  // Set by the template.
  host::Node *_container = nullptr, *_lockButtonGO = nullptr, *_playButtonGO = nullptr, *_retryButtonGO = nullptr;
  host::Node *_nextLessonToPlayBg = nullptr, *_standardBg = nullptr, *_rowBounceTransform = nullptr;
  host::ui::Text *_title = nullptr, *_star = nullptr;
  host::ui::Button* _launchLessonButton = nullptr;
  host::ui::CanvasGroup* _canvasGroup = nullptr;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  static host::Routine Bounce(LessonListItemViewBehaviour* self);
  static host::Routine Shake(LessonListItemViewBehaviour* self);

  LessonListItemPresenter* _presenter = nullptr;
  std::function<void()> _onClickAction;
  LessonViewState _state = LessonViewState::Locked;
  bool _starUnlocked = false;
  std::optional<host::RoutineId> _bounce, _shake;
  host::Subscription _launchClick;
  friend host::NodePtr LessonListItemTemplate(bool tablet, float width);
};

class LessonListScreen final : public Screen::ScreenBehaviour, public LessonListContract::View {
 public:
  using ScreenBehaviour::Show;
  void Show(Screen::ScreenNavigationEnum origin, Screen::TransitionOrientation orientation) override;
  void Hide(Screen::ScreenNavigationEnum destination, Screen::TransitionOrientation orientation) override;
  void AdaptForTablet() override;

  void DisplayLessons(const std::vector<LessonPtr>& lessons) override;
  void SetTitle(const std::string& title) override;
  void SetNbStars(int currentNumber, int totalNumber) override;
  void SetCover(const std::optional<std::string>& coverId) override;
  void FocusOnLesson(int index) override;

  void OnPadButtonClicked() { _presenter->OnPadClicked(); }
  void OnPreviewClicked() { _presenter->OnPreviewClicked(); }
  void OnGoToCatalogClicked() { _presenter->GoToCatalogClicked(); }
  QUV::Kit::UiKit::Recycler::RecyclerView* Recycler() const { return _recyclerView; }

  // Set by the template.
  LessonScreensServices _services;
  QUV::Kit::UiKit::Recycler::RecyclerViewBehaviour* _recyclerViewBehaviour = nullptr;
  host::ui::Text *_title = nullptr, *_currentStars = nullptr, *_totalStars = nullptr, *_emptyLine = nullptr;
  host::ui::Image* _cover = nullptr;
  host::ui::Button* _goToCatalog = nullptr;
  QUV::Kit::UiKit::Recycler::EntryTemplate _phoneRowTemplate, _tabletRowTemplate;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  static host::Routine ConfigureOnceLaidOut(LessonListScreen* self);
  static host::Routine DisplayWhenStarted(LessonListScreen* self, std::vector<LessonPtr> lessons);
  static host::Routine CleanUpAfterHide(LessonListScreen* self);
  void PopulateLessonList(const std::vector<LessonPtr>& lessons);
  void CancelCover();

  std::unique_ptr<LessonListPresenter> _presenter;
  QUV::Kit::UiKit::Recycler::RecyclerView* _recyclerView = nullptr;
  QUV::Kit::UiKit::DistantTexture::TextureCallPtr _coverCall;
  std::optional<host::RoutineId> _pendingCleanUp;
  std::optional<host::RoutineId> _pendingDisplay;
  bool _started = false;
  host::Subscription _visibility, _catalogueClick;
};

// The screen, inactive; its rows follow the tablet layout when the screen is shown on a tablet.
host::NodePtr LessonListTemplate(const LessonScreensServices& services, bool tablet = false);

}  // namespace TreskScripts::Lessons::ListScreen
