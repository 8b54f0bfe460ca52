/*
 * Runs the carousel: it lays the pages out side by side, eases the scroll content onto one of them
 * and keeps the dots in step. PrepareView builds pages and dots from the banners and AbandonView
 * destroys them again, so the two must alternate. Drags, the timer and direct calls all choose a
 * page through LerpToPage, which only sets a target; OnUpdate then moves the content there frame
 * by frame. A drag cancels both the easing and the timer, and its end starts them anew.
 */
#include "app/catalogue/banner/CatalogueBannerView.h"

#include "app/catalogue/banner/BannerItemBehaviour.h"
#include "app/catalogue/banner/CatalogueBannerPresenter.h"
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/ui/Graphic.h"
#include "host/ui/ScrollRect.h"

#include <algorithm>

namespace TreskScripts::Banner {

using host::Vec2;

void CatalogueBannerView::PrepareView() {
  if (!_scrollRectComponent || !_scrollRectComponent->content() || !_bannerObjectTemplate)
    throw host::ArgumentError("The banner needs its scroll view, content and page template");
  _container = &_scrollRectComponent->content()->GetNode();
  // Only the lists are emptied here, the nodes are not destroyed; pages of an earlier bind must
  // already have gone through AbandonView.
  _pageIndicatorList.clear();
  _bannerItemObjectList.clear();
  if (_scrollRectComponent->vertical() && !_scrollRectComponent->horizontal())
    throw host::InvalidOperation("banner only handles horizontal scroll");
  _lerpingToPage = false;
  // The order matters: this fills the page positions and count that SetPage and InitPageSelection
  // read, and the dots must exist before one can be selected.
  SetPagePositions();
  SetPage(_presenter ? _presenter->GetStartingPage() : 0);
  InitPageSelection();
  if (_showPageSelection) SetPageSelection(_currentItem);
}

void CatalogueBannerView::SetPagePositions() {
  int pageWidth =
      static_cast<int>((_scrollRectRect ? *_scrollRectRect : _scrollRectComponent->viewport()).rect().width);
  _fastSwipeThresholdMaxLimit = pageWidth;
  // A recycled view may still be scrolled from its last use.
  _container->Rect().SetAnchoredPosition({0, 0});
  _pagePositions.clear();
  for (const auto& item : _bannerObjects) {
    host::Node& page = _container->AddChild(_bannerObjectTemplate());
    page.SetActive(true);
    _bannerItemObjectList.push_back(&page);
    auto* look = page.GetComponent<BannerItemBehaviour>();
    // A page without the behaviour stays blank but keeps its slot, so page indices still match the
    // banners.
    if (!look) continue;
    look->SetUpBannerItem(*item);
    if (auto* news = dynamic_cast<const NewTrackBannerItem*>(item.get())) {
      // Copied because the handler outlives this loop. The presenter is looked up at the tap
      // instead, since it is cleared when the view is given back.
      std::string id = news->GetSamplePackId();
      look->SetOnClick(host::Guard(this, [this, id] {
        if (_presenter) _presenter->NewTrackAction(id);
      }));
    } else if (dynamic_cast<const CrossPromoBannerItem*>(item.get())) {
      look->SetOnClick(host::Guard(this, [this] {
        if (_presenter) _presenter->CrossPromoAction();
      }));
    }
  }
  _itemCount = static_cast<int>(_bannerItemObjectList.size());
  // Each page is placed by its centre, and the content position that shows it is the negative of
  // that. With pages 1008 wide the centres are 504, 1512, 2520 and the positions -504, -1512,
  // -2520.
  int x = pageWidth / 2;
  for (host::Node* page : _bannerItemObjectList) {
    page->Rect().SetAnchoredPosition({static_cast<float>(x), 0});
    _pagePositions.push_back({static_cast<float>(-x), 0});
    x += pageWidth;
  }
  Vec2 size = _container->Rect().sizeDelta();
  size.x = static_cast<float>(pageWidth * _itemCount);
  _container->Rect().SetSizeDelta(size);
}

Vec2 CatalogueBannerView::ContentPosition() const { return _container->Rect().anchoredPosition(); }
void CatalogueBannerView::SetContentPosition(Vec2 p) { _container->Rect().SetAnchoredPosition(p); }

void CatalogueBannerView::SetPage(int index) {
  if (_itemCount == 0) return;
  // A remembered page may lie past the end if there are fewer pages now; it falls back to the last
  // one.
  index = std::clamp(index, 0, _itemCount - 1);
  SetContentPosition(_pagePositions[static_cast<size_t>(index)]);
  _currentItem = index;
}

void CatalogueBannerView::LerpToPage(int index) {
  if (_itemCount == 0) return;
  index = std::clamp(index, 0, _itemCount - 1);
  _positionToLerpTo = _pagePositions[static_cast<size_t>(index)];
  _lerpingToPage = true;
  // The target counts as current at once, before the content arrives, so a swipe or a timer turn
  // during the easing counts from it.
  _currentItem = index;
}

int CatalogueBannerView::GetNearestPage() const {
  if (_pagePositions.empty() || !_container) return _currentItem;
  Vec2 p = ContentPosition();
  int nearest = 0;
  float best = 0;
  for (size_t i = 0; i < _pagePositions.size(); ++i) {
    Vec2 d = p - _pagePositions[i];
    float sq = d.x * d.x + d.y * d.y;
    // The strict comparison gives a tie to the page on the left.
    if (i == 0 || sq < best) nearest = static_cast<int>(i), best = sq;
  }
  return nearest;
}

void CatalogueBannerView::InitPageSelection() {
  // Dots are highlighted only when both looks are set; without them the dots are still created but
  // keep their template's look.
  _showPageSelection = _unselectedPage && _selectedPage;
  _pageSelectionImages.clear();
  if (!_pageSelectionIcons || !_pageIndicatorTemplate) {
    _showPageSelection = false;
    return;
  }
  for (int i = 0; i < _itemCount; ++i) {
    host::Node& dot = _pageSelectionIcons->AddChild(_pageIndicatorTemplate());
    dot.SetActive(true);
    _pageIndicatorList.push_back(&dot);
  }
  if (!_showPageSelection) return;
  if (static_cast<int>(_pageIndicatorList.size()) != _itemCount) {
    host::log::Warn("Different count of pages and selection icons - will not show page selection");
    _showPageSelection = false;
    return;
  }
  _previousPageSelectionIndex = -1;
  for (size_t i = 0; i < _pageIndicatorList.size(); ++i) {
    auto* image = _pageIndicatorList[i]->GetComponent<host::ui::Image>();
    if (!image) host::log::Warn("Page selection icon at position {} is missing Image component", i);
    // A missing image is stored as null to keep the indices aligned with the pages; ApplyDot skips
    // it.
    _pageSelectionImages.push_back(image);
    if (image) ApplyDot(static_cast<int>(i), *_unselectedPage);
  }
}

void CatalogueBannerView::ApplyDot(int index, const PageDot& look) {
  auto* image = _pageSelectionImages[static_cast<size_t>(index)];
  if (!image) return;
  image->SetColor(look.color);
  image->GetNode().Rect().SetSizeDelta(look.size);
}

void CatalogueBannerView::SetPageSelection(int index) {
  // Called on every frame of an easing or drag, so an unchanged page returns early.
  if (!_showPageSelection || index == _previousPageSelectionIndex) return;
  if (index < 0 || index >= static_cast<int>(_pageSelectionImages.size())) return;
  if (_previousPageSelectionIndex >= 0) ApplyDot(_previousPageSelectionIndex, *_unselectedPage);
  ApplyDot(index, *_selectedPage);
  _previousPageSelectionIndex = index;
}

void CatalogueBannerView::OnUpdate() {
  if (!_lerpingToPage || !_container) return;
  // The step is a share of the remaining way: at 60 frames a second 10 / 60, about a sixth, so the
  // motion slows towards the end. The upper limit stops a frame longer than 0.1 s from
  // overshooting.
  float t = std::clamp(_decelerationRate * static_cast<float>(host::Host::Current().Time().deltaTime), 0.f, 1.f);
  Vec2 now = ContentPosition();
  Vec2 next = now + (_positionToLerpTo - now) * t;
  SetContentPosition(next);
  Vec2 d = _positionToLerpTo - next;
  // The easing alone would only creep closer, so within half a unit (0.5 squared is 0.25) it snaps
  // to the target and ends.
  if (d.x * d.x + d.y * d.y < 0.25f) {
    SetContentPosition(_positionToLerpTo);
    _lerpingToPage = false;
    _scrollRectComponent->StopMovement();
  }
  // The dots follow the page nearest to the moving content, so they change halfway through a turn
  // and run back through all pages on a wrap.
  if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void CatalogueBannerView::OnBeginDrag(host::ui::PointerEvent&) {
  StopWait();
  _lerpingToPage = false;
  _dragging = false;
}

void CatalogueBannerView::OnDrag(host::ui::PointerEvent&) {
  if (!_container) return;
  // The start point and time are taken at the first drag event, not at its beginning; a drag that
  // ends without one settles on the nearest page.
  if (!_dragging) {
    _dragging = true;
    _timeStamp = host::Host::Current().Time().unscaledTime;
    _startPosition = ContentPosition();
  } else if (_showPageSelection) {
    SetPageSelection(GetNearestPage());
  }
}

void CatalogueBannerView::OnEndDrag(host::ui::PointerEvent&) {
  if (!_container) return;
  float d = _startPosition.x - ContentPosition().x;
  double elapsed = host::Host::Current().Time().unscaledTime - _timeStamp;
  float distance = std::abs(d);
  int target;
  // A quick swipe turns one page even if it is too short to make the next one nearest. From -504
  // to -654 in 0.2 s gives d = 150 and turns to the next page; the same move in 0.5 s returns to
  // the first. LerpToPage clamps a turn past either end.
  if (_dragging && elapsed < _fastSwipeThresholdTime && distance > static_cast<float>(_fastSwipeThresholdDistance) &&
      distance < static_cast<float>(_fastSwipeThresholdMaxLimit))
    target = d > 0 ? _currentItem + 1 : _currentItem - 1;
  else
    target = GetNearestPage();
  LerpToPage(target);
  _dragging = false;
  // The full interval starts over after a drag, so the page does not turn right after the user
  // lets go.
  RestartWait();
}

void CatalogueBannerView::OnEnable() { RestartWait(); }

void CatalogueBannerView::StopWait() {
  if (_wait) StopRoutine(*_wait);
  _wait.reset();
}

void CatalogueBannerView::RestartWait() {
  StopWait();
  if (ActiveAndEnabled()) _wait = StartRoutine(AutoAdvance(this), "banner auto-advance");
}

host::Routine CatalogueBannerView::AutoAdvance(CatalogueBannerView* self) {
  for (;;) {
    co_await host::Seconds(AutoAdvanceSeconds);
    // Three pages run 0, 1, 2, 0. With no pages this gives 0 and LerpToPage ignores it, so the
    // loop may keep running on an abandoned view.
    int next = self->_currentItem + 1 < self->_itemCount ? self->_currentItem + 1 : 0;
    self->LerpToPage(next);
  }
}

void CatalogueBannerView::AbandonView() {
  // Saved before the reset below; during an easing this is the page being approached, not the one
  // left behind.
  if (_presenter) _presenter->SetStartingPage(_currentItem);
  for (host::Node* n : _pageIndicatorList) n->Destroy();
  for (host::Node* n : _bannerItemObjectList) n->Destroy();
  _pageIndicatorList.clear();
  _bannerItemObjectList.clear();
  _pageSelectionImages.clear();
  _pagePositions.clear();
  _itemCount = 0;
  _lerpingToPage = false;
}

}  // namespace TreskScripts::Banner
