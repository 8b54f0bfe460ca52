#include "app/root/onboarding/Carousel.h"

#include "host/ui/Animator.h"
#include "host/ui/Graphic.h"
#include "host/ui/Tween.h"

#include <cmath>

namespace GorrinScripts::Onboarding::Carousel {

int CircularIndex(int index, int size) {
  if (size <= 0) return 0;
  if (index >= 0) return index % size;
  return size - 1 + (index + 1) % size;  // the remainder keeps the dividend's sign
}

void CarouselItem::UpdateContent(const CarouselItemData& data) {
  if (_image) _image->SetSprite(data.Cover());
}

void CarouselItem::UpdatePosition(float position) {
  _position = position;
  if (_animator && _animator->ActiveAndEnabled()) _animator->Play(ScrollState, position);
}

void CarouselItem::OnEnable() { UpdatePosition(_position); }

void InfiniteScrollView::Initialize() { Refresh(); }

void InfiniteScrollView::UpdateData(std::vector<CarouselItemData> items) {
  _items = std::move(items);
  Refresh();
}

void InfiniteScrollView::UpdateSelection(int index) {
  if (_context.SelectedIndex == index) return;
  _context.SelectedIndex = index;
  Refresh();
}

void InfiniteScrollView::SelectCell(int index, float duration) {
  const int target = CircularIndex(index, static_cast<int>(_items.size()));
  UpdateSelection(target);
  // The carousel never turns back: the next cell is always ahead of the one shown.
  float end = std::floor(_scroll) + 1;
  while (CircularIndex(static_cast<int>(end), static_cast<int>(_items.size())) != target && end < _scroll + 1024) ++end;
  if (_scroller) _scroller->Kill();
  _scroller = host::ui::tween::To([this] { return _scroll; }, [this](float v) { SetScroll(v); }, end, duration);
  _scroller->SetEase(host::ui::Ease::InOutCubic).SetTarget(*this);
}

void InfiniteScrollView::SetScroll(float value) {
  _scroll = value;
  Refresh();
}

// Cell k of n sits at offset k - n/2 around the scroll position; each shows the item it is over.
void InfiniteScrollView::Refresh() {
  const int n = static_cast<int>(_cells.size());
  const int count = static_cast<int>(_items.size());
  const float whole = std::floor(_scroll), fraction = _scroll - whole;
  for (int k = 0; k < n; ++k) {
    CarouselItem* cell = _cells[k];
    const int offset = k - n / 2;
    if (count > 0) cell->UpdateContent(_items[CircularIndex(static_cast<int>(whole) + offset, count)]);
    cell->UpdatePosition(0.5f + (static_cast<float>(offset) - fraction) * _cellSpan);
  }
}

}  // namespace GorrinScripts::Onboarding::Carousel
