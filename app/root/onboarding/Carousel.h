#pragma once
// The endless carousel of pack covers on the genre slide: cells laid out by their animation from a scroll
// position, a scroller that eases from one cell to the next and reports the selection. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"

#include <memory>
#include <vector>

namespace host::ui {
class Animator;
class RawImage;
class Image;
class Tween;
}  // namespace host::ui
namespace host::render {
class Image;
}

namespace GorrinScripts::Onboarding::Carousel {

// i wrapped into 0..size-1; 0 for an empty carousel.
int CircularIndex(int index, int size);

struct CarouselItemData {
  explicit CarouselItemData(std::shared_ptr<const host::render::Image> cover) : _cover(std::move(cover)) {}
  const std::shared_ptr<const host::render::Image>& Cover() const { return _cover; }

 private:
  std::shared_ptr<const host::render::Image> _cover;
};

struct CarouselContext {
  int SelectedIndex = -1;
};

// One cell. Its animation state "CarouselItemScroll" lays it out: position 0 is far left, 0.5 the centre.
class CarouselItem final : public host::Component {
 public:
  static constexpr const char* ScrollState = "CarouselItemScroll";
  host::ui::Animator* _animator = nullptr;
  host::ui::Image* _image = nullptr;

  void UpdateContent(const CarouselItemData& data);
  void UpdatePosition(float position);

 protected:
  void OnEnable() override;

 private:
  float _position = 0;
};

class InfiniteScrollView final : public host::Component {
 public:
  std::vector<CarouselItem*> _cells;  // laid out around the selection, the middle one selected
  float _cellSpan = 0.2f;             // the position one cell step moves a cell by

  void Initialize();
  void UpdateData(std::vector<CarouselItemData> items);
  void UpdateSelection(int index);
  void SelectCell(int index, float duration);
  const CarouselContext& Context() const { return _context; }

 private:
  void SetScroll(float value);
  void Refresh();

  std::vector<CarouselItemData> _items;
  CarouselContext _context;
  float _scroll = 0;  // in items
  std::shared_ptr<host::ui::Tween> _scroller;
};

}  // namespace GorrinScripts::Onboarding::Carousel
