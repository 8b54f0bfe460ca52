#pragma once
// One page of a container: the background, a slide of the carousel, or the foreground. It builds its
// elements from the page description (a slide off screen when it is first shown), places them, colours its
// background and reports its slides. Main thread.
#include "host/scene/Component.h"
#include "kits/dynamic-screens-kit/contracts/IPage.h"
#include "kits/dynamic-screens-kit/contracts/Placement.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host::ui {
class Image;
class RectMask;
}  // namespace host::ui

namespace QUV::Kit::DynamicScreens {
struct AssetsGraph;
}

// The description of a page is DynamicScreens::Page; the page object that shows one lives here.
namespace QUV::Kit::DynamicScreens::Pages {

class Page final : public host::Component, public IPage, public ScrollablePage {
 public:
  void SetAssetsGraph(const AssetsGraph* assetsGraph) { _assetsGraph = assetsGraph; }

  void Inflate(std::shared_ptr<const DynamicScreens::Page> pageDescription, PageKind pageKind,
               IPageContainer& container, UiElementsReferenceGraph& uiElementsReferencesGraph,
               IActionsManager& actionsManager, IAnalyticsSender& analyticsSender, const PlacementData& placementData,
               const NavigationFlow& navigationFlow, const PageContainerData& pageContainerData, bool usesMasking,
               bool swipeable) override;
  const std::string& Id() const override;
  const std::vector<UiElement*>& UiElements() const override { return _uiElements; }
  const DynamicScreens::Page& Description() const override { return *_description; }

  host::Node& Transform() override;
  host::ui::CanvasGroup& CanvasGroup() override;
  void SetActive(bool active) override;
  bool Inflated() const override { return _inflated; }
  float MaxYPos() const override { return _maxYPos; }
  bool IsSlidingAnimation() const override { return _isSlidingAnimation; }
  bool Swipeable() const override { return _swipeable; }
  bool Scrollable() const override { return _scrollable; }
  void OnSlideDidShow() override;
  void OnSlideWillShow() override;
  void OnSlideDidHide() override;

  host::ui::Image& BackgroundImage();
  PageKind Kind() const { return _pageKind; }

 protected:
  void OnCreate() override;

 private:
  enum class Tracked { Displayed, Dismissed };
  void Report(Tracked what) const;
  void BuildViews();

  // What the views of a page inflated off screen are built with when it is first shown.
  struct Pending {
    IPageContainer* container;
    UiElementsReferenceGraph* referencesGraph;
    IActionsManager* actionsManager;
  };
  std::optional<Pending> _pending;

  host::ui::CanvasGroup* _canvasGroup = nullptr;
  host::ui::RectMask* _mask = nullptr;
  host::ui::Image* _image = nullptr;
  const AssetsGraph* _assetsGraph = nullptr;
  IAnalyticsSender* _analyticsSender = nullptr;
  std::shared_ptr<const DynamicScreens::Page> _description;
  PageKind _pageKind = PageKind::Moving;
  std::optional<PlacementData> _placementData;
  const NavigationFlow* _currentNavigationFlow = nullptr;
  PageContainerData _containerData;
  std::vector<UiElement*> _uiElements;
  bool _isSlidingAnimation = true;
  bool _swipeable = false;
  bool _scrollable = false;
  float _maxYPos = 1;
  bool _inflated = false;
};

}  // namespace QUV::Kit::DynamicScreens::Pages
