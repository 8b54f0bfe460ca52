#pragma once
// The carousel of a page container: its moving pages side by side as slides, one container width each,
// dragged by a finger from one to the next, scrolled vertically when a page is taller than the screen,
// moved by buttons, and faded in place after a page whose transition is not a slide. It tells the pages
// when they will show, did show and did hide. Main thread.
#include "host/core/Event.h"
#include "host/core/Routine.h"
#include "host/scene/Component.h"
#include "host/scene/Geometry.h"

#include <functional>
#include <optional>
#include <vector>

namespace host {
class RectTransform;
}
namespace host::ui {
class CanvasGroup;
}

namespace QUV::Kit::DynamicScreens {

class ScrollablePage;

class ScrollView final : public host::Component {
 public:
  static constexpr float SlideThreshold = 0.02f;         // of the screen width, before a drag starts
  static constexpr float ScrollThreshold = 0.02f;        // of the screen height, before a page scrolls
  static constexpr float SlideAnimationDuration = 0.5f;  // seconds per slide of distance
  static constexpr float ReleaseThreshold = 0.3f;        // of a slide width: a release past it completes

  using HandlePageChange = host::Event<std::optional<int> /*previousSlide*/, int /*newSlide*/>;
  HandlePageChange OnSlideDidShow;
  // Where the carousel stands while its slides move, in slides from the first (1.5: half-way from the second
  // to the third), on every frame of a drag or a move.
  host::Event<float> OnSlidePositionChanged;

  // Window pixels, y upwards, of the first finger down; none when no finger is down. The interface's pointers
  // unless a test sets its own.
  using TouchReader = std::function<std::optional<host::Vec2>()>;
  void SetTouchReader(TouchReader reader) { _readTouch = std::move(reader); }

  void Setup(const std::vector<ScrollablePage*>& pages);
  int CurrentSlideIdx() const { return _currentSlideIdx; }
  // False on the last slide; otherwise starts the move to the next one.
  bool ScrollToNextSlide();
  void OnViewDidAppear();
  void OnViewDidHide();
  void SetActiveSlides(const std::vector<bool>& flags);
  bool ButtonsDisabled() const { return _buttonsDisabled; }
  void SetUpSlideShow(float slideDuration, bool isLoop);
  void RestartSlideShow();
  void StopSlideShow();

  bool inhibitScroll = false;

 protected:
  void OnDisable() override;

 private:
  struct Slide {
    ScrollablePage* page;
    host::RectTransform* rect;
    host::ui::CanvasGroup* group;
  };
  host::Routine ScrollingInputRoutine();
  host::Routine SafeDispatchFirstSlideEvent();
  host::Routine ScrollToNextIdx();
  host::Routine ScrollToFirstIdx();
  host::Routine ScrollToTargetIdx(float currentIdx, float targetIdx);
  host::Routine SlideShowRoutine();
  void StartInput();
  void StopInput();
  // Lays the slides out with the column slides shifted left by `shift` slide widths.
  void Layout(float shift);
  bool Sliding(int index) const;
  void ActivateOnly(std::initializer_list<int> indexes);
  host::Vec2 ScreenSize() const;
  int SlideCount() const { return static_cast<int>(_slides.size()); }

  std::vector<ScrollablePage*> _pages;
  std::vector<Slide> _slides;
  host::RoutineId _scrollInputRoutine, _slideShowRoutine;
  TouchReader _readTouch;
  bool _buttonsDisabled = false;
  bool _isCurrentlySliding = false;
  bool _isCurrentlyScrolling = false;
  int _idxOfTargetSlide = -1;
  bool _isSlideShow = false;
  bool _isSlideShowLoop = false;
  float _slideDuration = 0;
  int _currentSlideIdx = 0;
};

}  // namespace QUV::Kit::DynamicScreens
