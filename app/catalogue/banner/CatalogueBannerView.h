#pragma once
// The carousel at the top of the catalogue: pages side by side in a horizontal scroll view, a dot per page,
// snapping to a page after a drag, a short quick swipe turning one page, and a turn every five seconds that
// wraps to the first page. Main thread.
#include "app/catalogue/banner/BannerObject.h"
#include "host/core/Routine.h"
#include "host/render/Color.h"
#include "host/scene/Component.h"
#include "host/scene/Geometry.h"
#include "host/ui/EventSystem.h"

#include <functional>
#include <optional>
#include <vector>

namespace host::ui {
class ScrollRect;
class Image;
}  // namespace host::ui

namespace TreskScripts::Catalogue {
class CatalogueBannerPresenter;
}

namespace TreskScripts::Banner {

class BannerItemBehaviour;

// How a page dot looks, selected or not.
struct PageDot {
  host::render::Color color;
  host::Vec2 size;
};

class CatalogueBannerView final : public host::Component, public host::ui::DragHandler {
 public:
  static constexpr double AutoAdvanceSeconds = 5;

  float _fastSwipeThresholdTime = 0.3f;
  int _fastSwipeThresholdDistance = 100;
  float _decelerationRate = 10;
  std::optional<PageDot> _unselectedPage, _selectedPage;
  host::Node* _pageSelectionIcons = nullptr;
  host::ui::ScrollRect* _scrollRectComponent = nullptr;
  host::RectTransform* _scrollRectRect = nullptr;
  // Each builds one inactive page or dot.
  std::function<host::NodePtr()> _bannerObjectTemplate, _pageIndicatorTemplate;

  void SetPresenter(Catalogue::CatalogueBannerPresenter* presenter) { _presenter = presenter; }
  void FillBannerWithContent(std::vector<BannerObjectPtr> items) { _bannerObjects = std::move(items); }
  void PrepareView();
  void AbandonView();
  void SetPage(int index);
  void LerpToPage(int index);
  void NextScreen() { LerpToPage(_currentItem + 1); }
  void PreviousScreen() { LerpToPage(_currentItem - 1); }
  int GetNearestPage() const;
  void InitPageSelection();
  void SetPageSelection(int index);

  int CurrentItem() const { return _currentItem; }
  int ItemCount() const { return _itemCount; }
  bool Lerping() const { return _lerpingToPage; }
  const std::vector<host::Node*>& Pages() const { return _bannerItemObjectList; }

  void OnBeginDrag(host::ui::PointerEvent& e) override;
  void OnDrag(host::ui::PointerEvent& e) override;
  void OnEndDrag(host::ui::PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  static host::Routine AutoAdvance(CatalogueBannerView* self);
  void RestartWait();
  void StopWait();
  void SetPagePositions();
  host::Vec2 ContentPosition() const;
  void SetContentPosition(host::Vec2 p);
  void ApplyDot(int index, const PageDot& look);

  Catalogue::CatalogueBannerPresenter* _presenter = nullptr;
  int _fastSwipeThresholdMaxLimit = 0;
  host::Node* _container = nullptr;
  int _itemCount = 0;
  int _currentItem = 0;
  bool _lerpingToPage = false;
  host::Vec2 _positionToLerpTo;
  std::vector<host::Vec2> _pagePositions;
  bool _dragging = false;
  double _timeStamp = 0;
  host::Vec2 _startPosition;
  bool _showPageSelection = false;
  int _previousPageSelectionIndex = -1;
  std::vector<host::ui::Image*> _pageSelectionImages;
  std::optional<host::RoutineId> _wait;
  std::vector<BannerObjectPtr> _bannerObjects;
  std::vector<host::Node*> _bannerItemObjectList;
  std::vector<host::Node*> _pageIndicatorList;
};

}  // namespace TreskScripts::Banner
