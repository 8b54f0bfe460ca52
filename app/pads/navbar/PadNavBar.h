/*
 * Splits the bar into a component that draws and a presenter that handles clicks, joined by
 * abstract classes. A click enters PadNavBarBehavior, goes on to the presenter it owns, and can
 * leave as an event that the pad screen subscribes to through PadNavBar. Display orders travel the
 * other way, through the View pointer the presenter holds. The presenter has to exist before the
 * first click, since the click handlers use it without a null check.
 */
#pragma once
// The bar that frames the pad screen: in free pad the pack's title and the catalogue, lessons, record and FX
// buttons; in lesson pad the lesson's name, the pack's title, the lesson's progress, stop and back. It owns
// the record button: it starts and stops the take, blinks and counts while recording, and opens the saved
// recording once it is encoded. The other buttons are reported as click events. Main thread.
#include "app/audio/AudioEngine.h"
#include "app/lessons/Lesson.h"
#include "app/recordings/store/Performance.h"
#include "host/core/Event.h"
#include "host/render/Color.h"
#include "host/scene/Component.h"
#include "host/scene/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace TreskScripts::Sample {
// Forward declarations are enough because these types appear below only as pointers. A source that
// calls their methods has to include their own headers.
class SampleManager;
class RecordManager;
}  // namespace TreskScripts::Sample
namespace TreskScripts::Event {
class EventManager;
class AmplitudeSender;
}  // namespace TreskScripts::Event
namespace TreskScripts::Screen {
class ScreenManager;
}
namespace TreskScripts::Rating {
class RatingManager;
}
namespace GorrinScripts::Haptics {
class IHapticManager;
}
namespace host::ui {
class Image;
class Text;
class Slider;
}  // namespace host::ui

namespace TreskScripts::Pad::ProgressBar {
class LessonProgressBar;
}

namespace TreskScripts::Pad {

// What the rest of the pad screen sees of the bar. The listeners return references, so the events
// must not be used once the bar is gone.
class PadNavBar {
 public:
  virtual ~PadNavBar() = default;
  virtual host::Event<>& CatalogClickListener() = 0;
  virtual host::Event<>& StopLessonClickListener() = 0;
  virtual host::Event<>& LessonClickListener() = 0;
  virtual host::Event<>& StartPreviewClickListener() = 0;
  virtual host::Event<>& StartPlayClickListener() = 0;
  virtual host::Event<>& FxClickListener() = 0;
  virtual host::Event<>& LessonBackClickListener() = 0;
  // PadPresenter sends 0 when a lesson is set up, then the lesson time over the total, capped at
  // 1: 30 s of 120 s gives 0.25.
  virtual void UpdateLessonProgress(float progress) = 0;
};

// Neither half needs the other's concrete type: the presenter works with whatever implements View,
// so the drawing side can be replaced without touching it.
struct PadNavBarContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void EnablePadNavBar(bool enable) = 0;
    virtual void EnableFxIcon(bool isEnabled) = 0;
    virtual void DisplaySamplePackTitle(const std::string& title) = 0;
    virtual void DisplayFreeMode() = 0;
    virtual void UpdatePlayButtonStatus(bool isPlaying, const std::string& buttonText) = 0;
    virtual void EnablePlayButton(bool isEnabled) = 0;
    virtual void UpdateLessonProgress(float progress) = 0;
    virtual void StartRecordButtonAnimation() = 0;
    virtual void StopRecordButtonAnimation() = 0;
    virtual void DisplayStartRecordErrorMessage() = 0;
    virtual void DisplayStopRecordErrorMessage() = 0;
    virtual void DisplaySaveRecordErrorMessage() = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void Start() = 0;
    virtual void ApplicationActiveStatusChange(bool activeApplication) = 0;
    virtual void Destroy() = 0;
    virtual void OnLessonsClicked() = 0;
    virtual void OnCatalogueClicked() = 0;
    virtual void OnStopLessonClicked() = 0;
    virtual void OnStartPreviewClicked() = 0;
    virtual void OnStartPlayClicked() = 0;
    virtual void DuringLessonBackClicked() = 0;
    virtual void OnRecordClicked() = 0;
    virtual void OnFxClicked() = 0;
  };
};

// One object with two faces: the component reports clicks to its Presenter side, while
// PadPresenter subscribes through its PadNavBar side. The single UpdateLessonProgress override
// serves PadNavBar; the View has a separate method of the same name.
class PadNavBarPresenter final : public PadNavBarContract::Presenter, public PadNavBar, public host::Object {
 public:
  // None may be null.
  PadNavBarPresenter(PadNavBarContract::View* view, Sample::SampleManager* sampleManager,
                     Sample::RecordManager* recordManager, Event::EventManager* eventManager,
                     Screen::ScreenManager* screenManager, Rating::RatingManager* ratingManager,
                     Event::AmplitudeSender* amplitudeManager, GorrinScripts::Haptics::IHapticManager* hapticManager);
  ~PadNavBarPresenter() override;

  void Start() override;
  void ApplicationActiveStatusChange(bool activeApplication) override;
  void Destroy() override;
  void OnLessonsClicked() override;
  void OnCatalogueClicked() override;
  void OnStopLessonClicked() override;
  // Only raises the event, as do the play and FX handlers, so the effect of the click rests
  // entirely on who has subscribed.
  void OnStartPreviewClicked() override { _startPreview.Raise(); }
  void OnStartPlayClicked() override { _startPlay.Raise(); }
  void DuringLessonBackClicked() override;
  void OnRecordClicked() override;
  void OnFxClicked() override { _fx.Raise(); }

  host::Event<>& CatalogClickListener() override { return _catalog; }
  host::Event<>& StopLessonClickListener() override { return _stopLesson; }
  host::Event<>& LessonClickListener() override { return _lesson; }
  host::Event<>& StartPreviewClickListener() override { return _startPreview; }
  host::Event<>& StartPlayClickListener() override { return _startPlay; }
  host::Event<>& FxClickListener() override { return _fx; }
  host::Event<>& LessonBackClickListener() override { return _lessonBack; }
  void UpdateLessonProgress(float progress) override;

 private:
  void CurrentSamplePackIdChanged(const std::string& samplePackId);
  // The optional can arrive empty, so it has to be tested before the performance in it is used.
  void HandleRecordEncodingEnd(const std::optional<TreskScripts::Performance::Performance>& record);

  // Raw pointers do not keep their targets alive: the view and the managers below must stay valid
  // for as long as the presenter calls them.
  PadNavBarContract::View* _view;
  Sample::SampleManager* _sampleManager;
  Sample::RecordManager* _recordManager;
  Event::EventManager* _eventManager;
  Screen::ScreenManager* _screenManager;
  Rating::RatingManager* _ratingManager;
  Event::AmplitudeSender* _amplitudeManager;
  GorrinScripts::Haptics::IHapticManager* _hapticManager;
  // Held by value and handed out by reference, so each event lives exactly as long as the
  // presenter.
  host::Event<> _catalog, _stopLesson, _lesson, _startPreview, _startPlay, _fx, _lessonBack;
  // Declared last, so it is destroyed before the events and pointers above.
  host::Subscription _packChanged;
};

// The drawing half: it carries the scene references and owns the presenter, to which it is only a
// View.
class PadNavBarBehavior final : public host::Component, public PadNavBarContract::View {
 public:
  static constexpr float RecordAnimationSpeed = 1.5f;

  void EnablePadNavBar(bool enable) override;
  void EnableFxIcon(bool isEnabled) override;
  void DisplaySamplePackTitle(const std::string& title) override;
  void DisplayFreeMode() override;
  // Not part of the View contract, so it takes the concrete component to call it; the presenter
  // cannot reach it through _view.
  void DisplayLesson(const GorrinScripts::Lessons::Lesson& lesson);
  // The contract makes both play button methods pure virtual, so they need bodies here, but this
  // bar does nothing with them.
  void UpdatePlayButtonStatus(bool, const std::string&) override {}
  void EnablePlayButton(bool) override {}
  void UpdateLessonProgress(float progress) override;
  void StartRecordButtonAnimation() override;
  void StopRecordButtonAnimation() override;
  void DisplayStartRecordErrorMessage() override;
  void DisplayStopRecordErrorMessage() override;
  void DisplaySaveRecordErrorMessage() override;
  void SetTimerVisible(bool visible);

  // Null until the presenter is created. PadPresenter checks this pointer for null in its
  // constructor, so the bar's presenter has to come first.
  PadNavBar* GetPadNavBar() { return _presenter.get(); }
  PadNavBarPresenter* Presenter() { return _presenter.get(); }

  // This and the handlers below dereference _presenter directly; a click before it is created or
  // after it is released would crash.
  void OnCatalogClicked() { _presenter->OnCatalogueClicked(); }
  void OnLessonClicked() { _presenter->OnLessonsClicked(); }
  void OnStopLessonClicked() { _presenter->OnStopLessonClicked(); }
  void OnRecordClicked() { _presenter->OnRecordClicked(); }
  void OnFxClicked() { _presenter->OnFxClicked(); }
  void DuringLessonBackClicked() { _presenter->DuringLessonBackClicked(); }

  // Set by the template before the node is activated.
  Sample::SampleManager* sampleManager = nullptr;
  Sample::RecordManager* recordManager = nullptr;
  Event::EventManager* eventManager = nullptr;
  Screen::ScreenManager* screenManager = nullptr;
  Rating::RatingManager* ratingManager = nullptr;
  Event::AmplitudeSender* amplitudeManager = nullptr;
  GorrinScripts::Haptics::IHapticManager* hapticManager = nullptr;
  host::ui::Text* samplePackNameLessonMode = nullptr;
  host::ui::Text* lessonName = nullptr;
  host::ui::Text* lessonTitle = nullptr;
  host::Node* navBarTopFreeMode = nullptr;
  host::Node* navBarBottomFreeMode = nullptr;
  host::Node* navBarTopLessonMode = nullptr;
  host::Node* navBarBottomLessonMode = nullptr;
  host::ui::Image* recordButton = nullptr;
  host::ui::Text* recordButtonIcon = nullptr;
  ProgressBar::LessonProgressBar* progressBarView = nullptr;
  host::ui::Text* timer = nullptr;
  host::ui::Text* recText = nullptr;
  host::ui::Text* fxText = nullptr;
  host::ui::Text* fxIcon = nullptr;
  host::render::Color recordColorDisable;
  host::render::Color recordColorEnable;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnFocus(bool focused) override;

 private:
  // A coroutine keeps its parameters but not the object they point to, so self must remain valid
  // for as long as the routine can be resumed.
  static host::Routine UpdateRecordButton(PadNavBarBehavior* self);
  void ShowError(const std::string& message);

  // Sole owner: releasing it invalidates the pointers given out by GetPadNavBar() and Presenter().
  std::unique_ptr<PadNavBarPresenter> _presenter;
  float _currentTime = 0;
  bool _isRecording = false;
  // Empty when no routine id is held, so no id value has to be set aside to mean none.
  std::optional<host::RoutineId> _updateRecordButtonEnumerator;
};

}  // namespace TreskScripts::Pad
