#pragma once
// A recycler on a real scroll view in a scaled canvas, with entry types that record what the list does to
// them: which view they hold, how often they were bound, and whether they were shown.
#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/ScrollRect.h"
#include "kits/ui-kit/recycler/RecyclerViewBehaviour.h"
#include "tests/host/ui/UiFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace rondix::test {

using namespace QUV::Kit::UiKit::Recycler;

struct CellData : RecyclableEntryConfig {
  explicit CellData(int value) : value(value) {}
  int value;
};

// Counts its own calls; every type below is a distinct entry type with a size of its own.
struct Cell : RecyclableEntry {
  int dataChanges = 0, binds = 0, abandons = 0, visibilityChanges = 0;
  int value = -1;
  host::Node* view = nullptr;
  void HandleDataChange() override {
    ++dataChanges;
    value = static_cast<const CellData&>(*_config).value;
  }
  void PrepareView(const RecyclableEntryConfig&) override {
    ++binds;
    view = _viewObject;
    view->SetName("Cell" + std::to_string(value));
  }
  void AbandonView() override {
    ++abandons;
    view = nullptr;
  }
  void HandleVisibilityChange() override { ++visibilityChanges; }
};
struct Tall : Cell {};
struct Title : Cell {};

inline EntryTemplate Sized(float w, float h) {
  return [w, h] {
    auto n = std::make_unique<host::Node>("Template");
    n->Rect().SetSizeDelta({w, h});
    return n;
  };
}

inline std::vector<RecyclableEntryConfigPtr> Data(int from, int count) {
  std::vector<RecyclableEntryConfigPtr> out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) out.push_back(std::make_shared<CellData>(from + i));
  return out;
}

struct RecyclerSim : UiSim {
  host::Node* scroll = nullptr;
  host::Node* content = nullptr;
  host::ui::ScrollRect* scrollRect = nullptr;
  RecyclerViewBehaviour* recycler = nullptr;

  // A viewport of w x h canvas units with its pivot at the lower left.
  RecyclerViewBehaviour& Make(Direction direction, float w, float h, RecyclerSettings settings = {},
                              host::Vec2 pivot = {0, 0}) {
    scroll = &Box(*canvas, "Scroll", 20, 20, w, h);
    scroll->Rect().SetPivot(pivot);
    scroll->SetActive(false);
    Solid(*scroll, host::render::colors::Transparent);
    scroll->AddComponent<host::ui::RectMask>();
    content = &scroll->AddChild("Content");
    if (direction == Direction::Vertical)
      content->Rect().SetAnchors({0, 1}, {1, 1});
    else
      content->Rect().SetAnchors({0, 0}, {0, 1});
    content->Rect().SetPivot({0, 1});
    content->Rect().SetSizeDelta({0, 0});
    scrollRect = &scroll->AddComponent<host::ui::ScrollRect>();
    scrollRect->SetContent(&content->Rect());
    settings.direction = direction;
    recycler = &scroll->AddComponent<RecyclerViewBehaviour>();
    recycler->_settings = settings;
    recycler->_scrollRect = scrollRect;
    recycler->_mask = scroll->GetComponent<host::ui::RectMask>();
    scroll->SetActive(true);
    Frame();
    return *recycler;
  }
  RecyclerViewPresenter& List() { return recycler->Presenter(); }
  float Along(host::Vec2 v) const { return scrollRect->vertical() ? v.y : v.x; }

  // Moves the content as a jump or a fling would, then lets the scroll view report it.
  void ScrollTo(float anchored) {
    host::Vec2 p = content->Rect().anchoredPosition();
    (scrollRect->vertical() ? p.y : p.x) = anchored;
    content->Rect().SetAnchoredPosition(p);
    Frame();
  }
};

}  // namespace rondix::test
