/*
 * Turns a page description into live views and passes the container's slide events on to them.
 * Inflate takes over the description and prepares the ground. BuildViews then creates the
 * elements, at once on an active node or otherwise at the first SetActive(true). From then on the
 * slide calls walk that one list of elements, and showing and hiding also go through Report to the
 * analytics sender. The navigation flow, the sender and, until the views are built, the container,
 * graph and actions manager are kept as plain pointers, so they must outlive that use.
 */
#include "kits/dynamic-screens-kit/pages/Page.h"

#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "kits/dynamic-screens-kit/analytics/AnalyticsSender.h"
#include "kits/dynamic-screens-kit/config/HtmlColor.h"
#include "kits/dynamic-screens-kit/views/ButtonView.h"
#include "kits/dynamic-screens-kit/views/ElementTemplates.h"

#include <algorithm>
#include <utility>

namespace QUV::Kit::DynamicScreens::Pages {

// Inflate, CanvasGroup and BackgroundImage also call this when the component they need is not
// there yet. A second run finds the components of the first and leaves the image's colour and
// touch setting alone.
void Page::OnCreate() {
  _canvasGroup = GetNode().GetComponent<host::ui::CanvasGroup>();
  if (!_canvasGroup) _canvasGroup = &GetNode().AddComponent<host::ui::CanvasGroup>();
  _image = GetNode().GetComponent<host::ui::Image>();
  if (!_image) {
    // The background and foreground layers stand above the carousel before anything is inflated into them, and
    // may never be: until then they draw nothing and let every touch through.
    _image = &GetNode().AddComponent<host::ui::Image>();
    _image->SetColor(host::render::colors::Transparent);
    _image->SetRaycastTarget(false);
  }
  _mask = GetNode().GetComponent<host::ui::RectMask>();
  if (!_mask) _mask = &GetNode().AddComponent<host::ui::RectMask>();
}

void Page::Inflate(std::shared_ptr<const DynamicScreens::Page> pageDescription, PageKind pageKind,
                   IPageContainer& container, UiElementsReferenceGraph& uiElementsReferencesGraph,
                   IActionsManager& actionsManager, IAnalyticsSender& analyticsSender,
                   const PlacementData& placementData, const NavigationFlow& navigationFlow,
                   const PageContainerData& pageContainerData, bool usesMasking, bool swipeable) {
  if (!_image) OnCreate();
  _analyticsSender = &analyticsSender;
  _description = std::move(pageDescription);
  _pageKind = pageKind;
  _placementData.emplace(placementData);
  _currentNavigationFlow = &navigationFlow;
  _containerData = pageContainerData;
  const auto& description = *_description;

  _mask->SetEnabled(usesMasking);
  _image->SetSprite(nullptr);
  // Overlay pages cover the carousel: only their own views may take touches, never their empty ground.
  _image->SetRaycastTarget(pageKind != PageKind::Foreground && pageKind != PageKind::Static);
  _image->SetColor({0, 0, 0, 0});
  const auto& color = description.backgroundColor;
  // Only a string of at least seven characters, the length of "#RRGGBB", reaches the parser. An
  // empty string, "#fff" and a text that does not parse all end as black.
  const auto parsed = color.size() >= 7 ? ParseHtmlColor(color) : std::nullopt;
  _image->SetColor(parsed.value_or(host::render::colors::Black));

  _swipeable = swipeable;
  _scrollable = description.scrollable;
  // The height starts at 1, one full page, and grows to the lowest bottom edge of a view. A view
  // at y 0.9 with height 0.5 makes it 1.4.
  for (const auto& view : description.views)
    _maxYPos = std::max(_maxYPos, static_cast<float>(view.viewParameters.position[1] + view.viewParameters.size[1]));
  _isSlidingAnimation = description.SlidesIn();
  _inflated = true;

  // A page not on screen builds its views when it is first shown, so a long flow costs only what was seen.
  _pending = Pending{&container, &uiElementsReferencesGraph, &actionsManager};
  if (GetNode().ActiveSelf()) BuildViews();
}

// Runs once for each Inflate: the pending data is taken out before the first view is made, so a
// later or nested call returns at once.
void Page::BuildViews() {
  if (!_pending) return;
  const Pending pending = *std::exchange(_pending, std::nullopt);
  const auto& description = *_description;
  for (const auto& view : description.views) {
    UiElement* element = ElementTemplates::Create(view.type, GetNode());
    if (!element) continue;
    // Buttons get the actions manager and the sender before Setup, so both are in place while the
    // view is set up.
    if (auto* button = dynamic_cast<ButtonView*>(element))
      button->SetReferences(*pending.actionsManager, _analyticsSender);
    const auto [x, y] = view.viewParameters.position;
    const auto [w, h] = view.viewParameters.size;
    auto& rect = element->GetNode().Rect();
    // Descriptions measure y downwards from the top, anchors upwards from the bottom, and y is
    // scaled by the page height while x is not. With a height of 2, a view at y 0.5 and height 0.5
    // spans the anchors 0.5 to 0.75.
    rect.SetAnchors({static_cast<float>(x), 1 - static_cast<float>(y + h) / _maxYPos},
                    {static_cast<float>(x + w), 1 - static_cast<float>(y) / _maxYPos});
    // With no size or offset of its own the rectangle fills its anchors exactly and follows the
    // page when that is resized.
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    bool kept = false;
    try {
      kept = element->Setup(*pending.container, *pending.referencesGraph, view, _assetsGraph);
    } catch (const std::exception& error) {
      // A view that cannot be set up is left out; the rest of the page still shows.
      host::log::Error("View {} of page {} is left out: {}", view.id, description.viewID, error.what());
    }
    if (kept) {
      element->CheckIfConditionallyVisible();
      _uiElements.push_back(element);
    } else {
      // Reached when Setup returned false and when it threw. The element never entered the list,
      // so no slide event can touch the destroyed node.
      element->GetNode().Destroy();
    }
  }
}

const std::string& Page::Id() const {
  static const std::string none;
  return _description ? _description->viewID : none;
}

host::Node& Page::Transform() { return GetNode(); }
host::ui::CanvasGroup& Page::CanvasGroup() {
  if (!_canvasGroup) OnCreate();
  return *_canvasGroup;
}
host::ui::Image& Page::BackgroundImage() {
  if (!_image) OnCreate();
  return *_image;
}
// The views are built before the node is switched on, so the page does not become active empty.
void Page::SetActive(bool active) {
  if (active) BuildViews();
  GetNode().SetActive(active);
}

// Until the views are built the list is empty, so an event sent before the first SetActive(true)
// reaches no element.
void Page::OnSlideWillShow() {
  for (auto* element : _uiElements) element->OnViewWillShow();
}

void Page::OnSlideDidShow() {
  Report(Tracked::Displayed);
  for (auto* element : _uiElements) element->OnViewDidShow();
}

void Page::OnSlideDidHide() {
  Report(Tracked::Dismissed);
  for (auto* element : _uiElements) element->OnViewDidHide();
}

// Background and foreground pages stand beside the slides and are not reported. The placement data
// and the flow need no check of their own, because Inflate sets them together with the
// description.
void Page::Report(Tracked what) const {
  if ((_pageKind != PageKind::Moving && _pageKind != PageKind::Static) || !_analyticsSender || !_description) return;
  const IAnalyticsSender::PageEventParams params(
      _placementData->Key, _placementData->DisplayAttemptId, _currentNavigationFlow->NavigationPackId(),
      _currentNavigationFlow->NavigationGraphId(), _currentNavigationFlow->FlowId(), _containerData.Uuid,
      _containerData.PageContainerType, _description->viewID, _description->capabilities);
  if (what == Tracked::Displayed)
    _analyticsSender->SendPageDisplayed(params);
  else
    _analyticsSender->SendPageDismissed(params);
}

}  // namespace QUV::Kit::DynamicScreens::Pages
