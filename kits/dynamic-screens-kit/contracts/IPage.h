/*
 * Splits a page into two separate interfaces: one through which it is filled from its description,
 * and one through which the carousel places, fades and activates it and reports its visibility.
 * The carousel holds back the first slide's show calls until Inflated is true.
 */
#pragma once
// A page as its container and the carousel see it. Main thread.
#include "kits/dynamic-screens-kit/config/Page.h"
#include "kits/dynamic-screens-kit/contracts/PageContainerData.h"

#include <memory>
#include <string>
#include <vector>

namespace host {
class Node;
}
namespace host::ui {
class CanvasGroup;
}

namespace QUV::Kit::DynamicScreens {

class IPageContainer;
class IActionsManager;
class IAnalyticsSender;
class UiElementsReferenceGraph;
class UiElement;
class NavigationFlow;
struct PlacementData;

class IPage {
 public:
  virtual ~IPage() = default;
  virtual void Inflate(std::shared_ptr<const Page> pageDescription, PageKind pageKind, IPageContainer& container,
                       UiElementsReferenceGraph& uiElementsReferencesGraph, IActionsManager& actionsManager,
                       IAnalyticsSender& analyticsSender, const PlacementData& placementData,
                       const NavigationFlow& navigationFlow, const PageContainerData& pageContainerData,
                       bool usesMasking, bool swipeable) = 0;
  virtual const std::string& Id() const = 0;  // the description's viewID
  virtual const std::vector<UiElement*>& UiElements() const = 0;
  virtual const Page& Description() const = 0;
};

// The carousel's view of a page.
class ScrollablePage {
 public:
  virtual ~ScrollablePage() = default;
  virtual host::Node& Transform() = 0;
  virtual host::ui::CanvasGroup& CanvasGroup() = 0;
  virtual void SetActive(bool active) = 0;
  virtual bool Inflated() const = 0;
  // Page height in screen heights: 1 fills the screen, 1.5 reaches half a screen below it.
  virtual float MaxYPos() const = 0;
  // Concerns the step from this page to the next one, not the step into this page.
  virtual bool IsSlidingAnimation() const = 0;
  virtual bool Swipeable() const = 0;
  virtual bool Scrollable() const = 0;
  virtual void OnSlideDidShow() = 0;
  // Comes before OnSlideDidShow, already when a drag towards the page starts; that drag may still
  // spring back.
  virtual void OnSlideWillShow() = 0;
  virtual void OnSlideDidHide() = 0;
};

}  // namespace QUV::Kit::DynamicScreens
