/*
 * Moves a row of pages by finger, button call or timer, using coroutines that share the current
 * index, the target index and the sliding flags. Setup fills the slides and starts the input
 * routine, which turns touches into a horizontal drag or a vertical scroll. A released drag, a
 * next-slide request and the loop back to the start all end in ScrollToTargetIdx, which animates,
 * reports hide and show, and leaves only the target active. Its callers set _idxOfTargetSlide
 * before the call and _currentSlideIdx after it. Whether a pair of neighbours slides or fades is
 * decided by the page with the lower index.
 */
#include "kits/dynamic-screens-kit/containers/ScrollView.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Ui.h"
#include "kits/dynamic-screens-kit/containers/EasingUtils.h"
#include "kits/dynamic-screens-kit/contracts/IPage.h"

#include <fmt/format.h>
#include <cmath>

namespace QUV::Kit::DynamicScreens {

using host::Vec2;
using MathUtils::Clamp01;

// The slides keep bare pointers into the pages, so the pages must outlive their use here or be
// replaced by another Setup. On a repeated Setup the running input routine is kept, because a
// second one would read the same touches twice.
void ScrollView::Setup(const std::vector<ScrollablePage*>& pages) {
  _pages.clear();
  _slides.clear();
  for (ScrollablePage* page : pages) {
    _pages.push_back(page);
    _slides.push_back({page, &page->Transform().Rect(), &page->CanvasGroup()});
  }
  _buttonsDisabled = false;
  if (!_scrollInputRoutine) StartInput();
  StartRoutine(SafeDispatchFirstSlideEvent(), "FirstSlide");
  Layout(0);
  for (int i = 1; i < SlideCount(); ++i)
    if (!Sliding(i - 1)) _slides[i].group->SetAlpha(0);
  _currentSlideIdx = 0;
}

// Tells whether the step from slide `index` to the one after it slides. An index outside the row,
// such as -1 for the slide before the first, gives false.
bool ScrollView::Sliding(int index) const {
  return index >= 0 && index < SlideCount() && _slides[index].page->IsSlidingAnimation();
}

// Column slides sit one container width apart; a slide after a fading page lies on its predecessor.
void ScrollView::Layout(float shift) {
  // Slides meet on a whole pixel: at a fraction of one, both soft edges let the ground through between them.
  const float width = ScreenSize().x;
  // On a screen 1080 wide, a shift of 0.3333 is 359.96 pixels and becomes 360 / 1080.
  shift = std::round(shift * width) / width;
  float column = 0;
  for (int i = 0; i < SlideCount(); ++i) {
    host::RectTransform& rect = *_slides[i].rect;
    float bottom = 1 - _slides[i].page->MaxYPos();
    float top = 1;
    {
      // Vertical anchors that a scroll moved are kept.
      Vec2 min = rect.anchorMin(), max = rect.anchorMax();
      // An anchor height that already equals the page's height means an earlier pass sized it, so
      // its scroll offset stays. Otherwise the page starts with its top at the screen's top: a
      // height of 1.5 gives anchors from -0.5 to 1.
      if (std::abs((max.y - min.y) - _slides[i].page->MaxYPos()) < 1e-4f) bottom = min.y, top = max.y;
    }
    if (i == 0 || Sliding(i - 1)) {
      rect.SetAnchors({column - shift, bottom}, {column + 1 - shift, top});
      column += 1;
    } else {
      // The predecessor was placed earlier in this same pass, so its anchors already contain the
      // shift. This needs the loop to run from the first slide up.
      host::RectTransform& previous = *_slides[i - 1].rect;
      rect.SetAnchors({previous.anchorMin().x, bottom}, {previous.anchorMax().x, top});
    }
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
  }
  OnSlidePositionChanged.Raise(shift);
}

void ScrollView::ActivateOnly(std::initializer_list<int> indexes) {
  for (int i = 0; i < SlideCount(); ++i) {
    bool on = false;
    for (int j : indexes) on = on || i == j;
    _slides[i].page->SetActive(on);
  }
}

void ScrollView::SetActiveSlides(const std::vector<bool>& flags) {
  // The count is checked before any page changes, so a wrong one leaves all pages as they were.
  if (flags.size() != _pages.size()) throw host::InvalidOperation("Inconsistent slide count");
  for (size_t i = 0; i < flags.size(); ++i) _pages[i]->SetActive(flags[i]);
}

// With no pages the index 0 is already out of range, so this throws too. Listeners get no previous
// slide, as the view appeared without a move.
void ScrollView::OnViewDidAppear() {
  if (_currentSlideIdx < 0 || _currentSlideIdx >= static_cast<int>(_pages.size()))
    throw host::InvalidOperation(
        fmt::format("View Did Appear while slide Idx is {} for a page count of {}", _currentSlideIdx, _pages.size()));
  _pages[_currentSlideIdx]->OnSlideDidShow();
  OnSlideDidShow.Raise(std::nullopt, _currentSlideIdx);
}

void ScrollView::OnViewDidHide() {
  if (_currentSlideIdx < 0 || _currentSlideIdx >= static_cast<int>(_pages.size()))
    throw host::InvalidOperation(
        fmt::format("View Did Hide while slide Idx is {} for a page count of {}", _currentSlideIdx, _pages.size()));
  _pages[_currentSlideIdx]->OnSlideDidHide();
}

bool ScrollView::ScrollToNextSlide() {
  if (_currentSlideIdx + 1 >= SlideCount()) return false;
  StartRoutine(ScrollToNextIdx(), "NextSlide");
  return true;
}

void ScrollView::StartInput() { _scrollInputRoutine = StartRoutine(ScrollingInputRoutine(), "ScrollInput"); }

void ScrollView::StopInput() {
  StopRoutine(_scrollInputRoutine);
  _scrollInputRoutine = {};
}

void ScrollView::OnDisable() {
  // Routines stop with the component; forget their ids so that a later Setup starts them again.
  _scrollInputRoutine = {};
  _slideShowRoutine = {};
}

Vec2 ScrollView::ScreenSize() const {
  const host::ScreenInfo& s = host::Host::Current().Screen();
  // At least one pixel each way, since callers divide by these sizes.
  return {static_cast<float>(std::max(1, s.width)), static_cast<float>(std::max(1, s.height))};
}

// The first page may still be waiting for its content when Setup runs, so its show calls are held
// back until it is inflated.
host::Routine ScrollView::SafeDispatchFirstSlideEvent() {
  co_await host::Until([this] { return !_pages.empty() && _pages[0]->Inflated(); });
  _pages[0]->OnSlideWillShow();
  _pages[0]->OnSlideDidShow();
  OnSlideDidShow.Raise(std::nullopt, 0);
}

host::Routine ScrollView::ScrollToNextIdx() {
  StopSlideShow();
  int current = _currentSlideIdx, target = current + 1;
  if (target >= SlideCount()) co_return;
  // ScrollToTargetIdx reads this index to choose between slide and fade, so it is set before the
  // call.
  _idxOfTargetSlide = target;
  ActivateOnly({current, target});
  _buttonsDisabled = true;
  _pages[target]->OnSlideWillShow();
  // Input stops so that a finger cannot move the slides during the animation. The routine started
  // afterwards begins with no remembered touch and no drag distance.
  StopInput();
  co_await ScrollToTargetIdx(static_cast<float>(current), static_cast<float>(target));
  _buttonsDisabled = false;
  _currentSlideIdx = target;
  StartInput();
}

host::Routine ScrollView::ScrollToFirstIdx() {
  if (_pages.empty()) co_return;
  _pages[0]->OnSlideWillShow();
  StopInput();
  _idxOfTargetSlide = 0;
  _buttonsDisabled = true;
  // The way back passes over the slides in between, so all from the first to the current one are
  // active until the end.
  for (int i = 0; i <= _currentSlideIdx && i < SlideCount(); ++i) _slides[i].page->SetActive(true);
  co_await ScrollToTargetIdx(static_cast<float>(_currentSlideIdx), 0);
  _currentSlideIdx = 0;
  StartInput();
  _buttonsDisabled = false;
}

// currentIdx may be fractional after a drag. Released at 1.4 towards 2, the remaining 0.6 of a
// slide takes 0.3 seconds. The input routine awaits this one, so stopping the input is left to the
// callers that run outside it.
host::Routine ScrollView::ScrollToTargetIdx(float currentIdx, float targetIdx) {
  int target = static_cast<int>(targetIdx);
  // StopSlideShow clears the flag along with the timer; putting it back lets the last line start a
  // fresh countdown.
  bool wasSlideShow = _isSlideShow;
  StopSlideShow();
  _isSlideShow = wasSlideShow;
  double elapsed = 0, duration = std::abs(currentIdx - targetIdx) * SlideAnimationDuration;
  int current = _currentSlideIdx;
  // The pair's lower index decides in both directions: 1 to 2 and 2 to 1 both ask slide 1.
  bool slide = Sliding(std::max(_idxOfTargetSlide, _currentSlideIdx) - 1);
  // A drag that springs back has the current slide as its target, so the neighbour that was fading
  // in comes from _idxOfTargetSlide and is faded out again.
  int incoming = target != current ? target : _idxOfTargetSlide;
  while (elapsed < duration) {
    co_await host::NextFrame();
    elapsed += host::Host::Current().Time().deltaTime;
    float v = EasingUtils::LerpScroll(currentIdx, targetIdx, static_cast<float>(elapsed / duration));
    if (slide) {
      Layout(v);
    } else {
      // The current slide fades out over the first half; the one on top of it fades in over the second.
      float distance = std::abs(v - static_cast<float>(current));
      _slides[current].group->SetAlpha(Clamp01(1 - 2 * distance));
      if (incoming >= 0 && incoming < SlideCount() && incoming != current)
        _slides[incoming].group->SetAlpha(Clamp01(2 * distance - 1));
    }
  }
  // Sets the final alphas outright, which also covers a distance of zero, where the loop runs no
  // frame.
  if (!slide) {
    _slides[target].group->SetAlpha(1);
    if (incoming >= 0 && incoming < SlideCount() && incoming != target) _slides[incoming].group->SetAlpha(0);
  }
  // A drag that springs back changes no slide and reports nothing here. During these calls
  // _currentSlideIdx still holds the old slide.
  if (current != target) {
    _pages[current]->OnSlideDidHide();
    _pages[target]->OnSlideDidShow();
    OnSlideDidShow.Raise(current, target);
  }
  ActivateOnly({target});
  if (_isSlideShow) RestartSlideShow();
}

namespace {
// The first finger down, in window pixels turned y upwards.
std::optional<Vec2> FirstPointer() {
  std::vector<host::ui::PointerEvent> pointers = host::ui::Ui::Get().Events().Pointers();
  if (pointers.empty()) return std::nullopt;
  float height = static_cast<float>(host::Host::Current().Screen().height);
  return Vec2{pointers.front().position.x, height - pointers.front().position.y};
}
}  // namespace

// `p` is the signed drag distance in slide widths, negative towards the previous slide. `last`
// stays at the first touch until a gesture is chosen, so slow movement adds up to the threshold.
host::Routine ScrollView::ScrollingInputRoutine() {
  std::optional<Vec2> last;
  float p = 0;
  for (;;) {
    co_await host::NextFrame();
    if (inhibitScroll || _slides.empty()) continue;
    std::optional<Vec2> touch = _readTouch ? _readTouch() : FirstPointer();
    int current = _currentSlideIdx;
    if (!touch) {
      last.reset();
      if (_isCurrentlySliding) {
        bool completes = std::abs(p) > ReleaseThreshold;
        int target = completes ? _idxOfTargetSlide : current;
        // The routine that animates is nested: no touch is read until it ends.
        co_await ScrollToTargetIdx(static_cast<float>(current) + p, static_cast<float>(target));
        if (completes) _currentSlideIdx = target;
        p = 0;
        _isCurrentlySliding = _isCurrentlyScrolling = false;
      } else {
        _isCurrentlyScrolling = false;
      }
      continue;
    }
    if (!last) {
      last = touch;
      continue;
    }
    Vec2 screen = ScreenSize();
    float dx = touch->x - last->x, dy = touch->y - last->y;
    ScrollablePage& page = *_slides[current].page;
    if (!_isCurrentlySliding && !_isCurrentlyScrolling && page.Swipeable()) {
      if (std::abs(dx) > SlideThreshold * screen.x) {
        // A finger moving right pulls in the previous slide. At either end of the row there is no
        // target and no drag starts.
        int target = dx > 0 ? current - 1 : current + 1;
        if (target < 0 || target >= SlideCount()) continue;
        ActivateOnly({current, target});
        _isCurrentlySliding = true;
        _idxOfTargetSlide = target;
        _slides[target].page->OnSlideWillShow();
      } else if (std::abs(dy) > ScrollThreshold * screen.y && page.Scrollable()) {
        _isCurrentlyScrolling = true;
      }
    }
    if (_isCurrentlySliding) {
      last = touch;
      float next = p - dx / screen.x;
      bool towardsPrevious = _idxOfTargetSlide < current;
      // Clamping to the target's side keeps a reversed drag from running on to the opposite
      // neighbour, which was not activated.
      next = towardsPrevious ? MathUtils::NegativeClamp01(next) : Clamp01(next);
      if (Sliding(std::max(_idxOfTargetSlide, current) - 1)) {
        Layout(static_cast<float>(current) + next);
      } else {
        // At a distance of 0.25 the alphas are 0.5 and 0; at 0.75 they are 0 and 0.5.
        _slides[current].group->SetAlpha(Clamp01(1 - 2 * std::abs(next)));
        _slides[_idxOfTargetSlide].group->SetAlpha(Clamp01(2 * std::abs(next) - 1));
      }
      p = next;
    } else if (_isCurrentlyScrolling && page.Scrollable()) {
      last = touch;
      float delta = dy / screen.y;
      host::RectTransform& rect = *_slides[current].rect;
      Vec2 min = rect.anchorMin(), max = rect.anchorMax();
      float h = max.y - min.y;
      // The page stops when its bottom edge meets the screen's bottom, or its top edge the
      // screen's top, with its height kept. Anchors -0.5 to 1 moved up by 0.2 become -0.3 to 1.2;
      // moved up by 0.7 they stop at 0 to 1.5.
      if (delta >= 0) {
        min.y = std::min(0.f, min.y + delta);
        max.y = min.y + h;
      } else {
        max.y = std::max(1.f, max.y + delta);
        min.y = max.y - h;
      }
      rect.SetAnchors(min, max);
    }
  }
}

void ScrollView::SetUpSlideShow(float slideDuration, bool isLoop) {
  _isSlideShow = true;
  _isSlideShowLoop = isLoop;
  _slideDuration = slideDuration;
  RestartSlideShow();
}

void ScrollView::RestartSlideShow() {
  // The pending countdown is stopped first, so that two timers never advance the slides together.
  StopRoutine(_slideShowRoutine);
  _isSlideShow = true;
  _slideShowRoutine = StartRoutine(SlideShowRoutine(), "SlideShow");
}

void ScrollView::StopSlideShow() {
  _isSlideShow = false;
  StopRoutine(_slideShowRoutine);
  _slideShowRoutine = {};
}

// The countdown begins once no drag is under way. On the last slide ScrollToNextSlide returns
// false, and only a looping show then returns to the first.
host::Routine ScrollView::SlideShowRoutine() {
  co_await host::Until([this] { return !_isCurrentlySliding; });
  double elapsed = 0;
  while (elapsed < _slideDuration) {
    co_await host::NextFrame();
    elapsed += host::Host::Current().Time().deltaTime;
  }
  if (!ScrollToNextSlide() && _isSlideShowLoop) StartRoutine(ScrollToFirstIdx(), "FirstSlide");
}

}  // namespace QUV::Kit::DynamicScreens
