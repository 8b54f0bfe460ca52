#pragma once
// After a lesson is won or lost: how it went (for a loss, why), a star or, after the pack's last lesson, a
// medal, the lesson's number out of the pack's, the pack, a sound and lights, and three ways on: the next
// lesson (or the same again), the lesson list and the catalogue. Main thread.
#include "app/lessons/LessonResult.h"
#include "app/lessons/screens/LessonScreensServices.h"
#include "app/shell/screens/ScreenBehaviour.h"
#include "host/scene/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace host::ui {
class Animator;
class Image;
class Text;
class Button;
}  // namespace host::ui

namespace GorrinScripts::Lessons::ResultScreen {

using TreskScripts::Screen::ScreenNavigationEnum;
using TreskScripts::Screen::TransitionOrientation;

struct ResultScreenContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void SetFailScreen() = 0;
    virtual void SetWinScreen(bool lastLesson) = 0;
    // Title and subtitle are text keys; an empty subtitle key shows nothing.
    virtual void SetUpLessonEndTexts(const std::string& title, const std::string& subtitle,
                                     const std::string& samplePackTitle, const std::optional<std::string>& coverId,
                                     int lessonIndex, int lessonCount) = 0;
    // What the next button does from now on, replacing what it did before.
    virtual void BindNextButton(std::function<void()> action) = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void GoToCatalogClicked() = 0;
    virtual void GoToLessonListClicked() = 0;
    virtual void RetryClicked() = 0;
    virtual void NextLessonClicked() = 0;
    virtual void SetModel(const LessonResult& result) = 0;
    virtual void OnScreenVisibilityChanged(const TreskScripts::Screen::ScreenVisibilityData& data) = 0;
  };
};

class ResultScreenPresenter final : public ResultScreenContract::Presenter {
 public:
  ResultScreenPresenter(ResultScreenContract::View* view, const LessonScreensServices& services);
  void GoToCatalogClicked() override;
  void GoToLessonListClicked() override;
  void RetryClicked() override;
  void NextLessonClicked() override;
  void SetModel(const LessonResult& result) override;
  void OnScreenVisibilityChanged(const TreskScripts::Screen::ScreenVisibilityData& data) override;

 private:
  ResultScreenContract::View* _view;
  LessonScreensServices _services;
  std::optional<LessonResult> _currentResult;
};

// The subtitle key that says why a lesson was lost.
std::string FailReasonKey(LessonFailReason reason);

class LessonResultScreenBehaviour final : public TreskScripts::Screen::ScreenBehaviour,
                                          public ResultScreenContract::View {
 public:
  // The animator's state that brings the badge in, and the spots' animations after a win and after a loss.
  static constexpr const char* ResultScreenAnim = "result_screen_anim";
  static constexpr const char* SpotAnim = "spot_anim";
  static constexpr const char* SpotAnimHalf = "spot_anim_50_percent";

  using ScreenBehaviour::Show;
  void Show(ScreenNavigationEnum origin, const LessonResult& lessonResult, TransitionOrientation orientation);

  void SetFailScreen() override;
  void SetWinScreen(bool lastLesson) override;
  void SetUpLessonEndTexts(const std::string& title, const std::string& subtitle, const std::string& samplePackTitle,
                           const std::optional<std::string>& coverId, int lessonIndex, int lessonCount) override;
  void BindNextButton(std::function<void()> action) override { _nextAction = std::move(action); }

  void OnNextClicked();
  void OnGoToLessonListClicked() { _presenter->GoToLessonListClicked(); }
  void OnGoToCatalogClicked() { _presenter->GoToCatalogClicked(); }

  // Set by the template.
  LessonScreensServices _services;
  host::ui::Text *_titleText = nullptr, *_subTitle = nullptr, *_nextButtonText = nullptr, *_nextIcon = nullptr;
  host::ui::Text *_star = nullptr, *_check = nullptr, *_lessonNumber = nullptr, *_lessonCount = nullptr;
  host::ui::Text* _samplePackName = nullptr;
  host::ui::Image* _samplePackCover = nullptr;
  host::ui::Image *_sunLight = nullptr, *_spotLeft = nullptr, *_spotRight = nullptr;
  host::ui::Animator* _animator = nullptr;   // plays ResultScreenAnim
  host::ui::Animator* _spotsAnim = nullptr;  // plays SpotAnim or SpotAnimHalf
  host::Node* _nextButton = nullptr;
  host::Node* _goToLessonList = nullptr;
  host::Node* _goToCatalog = nullptr;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static host::Routine PlayResult(LessonResultScreenBehaviour* self, bool win);
  std::string Text(const std::string& key) const;

  std::unique_ptr<ResultScreenPresenter> _presenter;
  std::function<void()> _nextAction;
  host::Subscription _visibility;
  bool _win = false;
  std::optional<bool> _playedWinSound;
  std::string _spotsAnimId = SpotAnim;
};

// The screen, inactive, for the screen manager; the tablet one on the tablet reference.
host::NodePtr LessonResultTemplate(const LessonScreensServices& services, bool tablet = false);

}  // namespace GorrinScripts::Lessons::ResultScreen
