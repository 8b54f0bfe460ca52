/*
 * Builds the node tree of one container and serves as the view its presenter draws through.
 * OnCreate makes the canvas, the layers and a default loader; Setup then creates the presenter,
 * which subscribes to the scroll view at once, so OnCreate must have run. InflatePage in turn
 * needs Setup, as it passes the presenter and the reference graph on to the page. When the node is
 * destroyed, OnDestroy tells the presenter to let go of this view.
 */
#include "kits/dynamic-screens-kit/containers/PageContainerRoot.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "kits/dynamic-screens-kit/containers/ScrollView.h"
#include "kits/dynamic-screens-kit/pages/Page.h"
#include "kits/dynamic-screens-kit/utils/DefaultLoaderController.h"

#include <algorithm>

namespace QUV::Kit::DynamicScreens::Containers {

void PageContainerRoot::OnCreate() {
  auto& root = GetNode();
  _canvas = &root.AddComponent<host::ui::Canvas>();
  _canvas->SetOverrideSorting(true);
  _canvasScaler = &root.AddComponent<host::ui::CanvasScaler>();
  // Drawing order, bottom first: background, carousel, static layer, foreground, loader.
  auto stretched = [&](const char* name) -> host::Node& {
    auto& node = root.AddChild(name);
    // Anchors at opposite corners with no size delta make the layer fill its parent at any size.
    node.Rect().SetAnchors({0, 0}, {1, 1});
    node.Rect().SetSizeDelta({0, 0});
    return node;
  };
  _backgroundElements = &stretched("Background").AddComponent<Pages::Page>();
  _scrollView = &stretched("Carousel").AddComponent<ScrollView>();
  _staticPagesLayer = &stretched("Static pages");
  _foregroundElements = &stretched("Foreground").AddComponent<Pages::Page>();
  _defaultLoader = &DefaultLoaderController::Build(root);
}

PageContainer& PageContainerRoot::Setup(std::string pageContainerUuid, int depth, bool isRootPageContainer,
                                        PageContainer::Collaborators collaborators,
                                        UiElementsReferenceGraph& uiElementsReferencesGraph,
                                        const ApplicationData& applicationData, PlacementData placementData,
                                        NavigationFlow navigationFlow, const AssetsGraph* assetsGraph) {
  _canvas->SetSortingOrder(depth);
  _uiElementsReferencesGraph = &uiElementsReferencesGraph;
  _assetsGraph = assetsGraph;
  // The two fixed pages exist since OnCreate, so they get the graph here; carousel and static
  // pages get it in NewPage.
  _backgroundElements->SetAssetsGraph(assetsGraph);
  _foregroundElements->SetAssetsGraph(assetsGraph);
  SetupCanvasScaler();
  // Both defaults must be filled in before the collaborators are moved into the presenter, whose
  // constructor subscribes to the loader's buttons. A loader given by the caller wins over the
  // built-in one.
  if (!collaborators.loader) collaborators.loader = _defaultLoader;
  if (!collaborators.userStatusFlags) collaborators.userStatusFlags = &uiElementsReferencesGraph.GetUserStatusFlags();
  _presenter = std::make_shared<PageContainer>(std::move(pageContainerUuid), isRootPageContainer, *this,
                                               std::move(collaborators), applicationData, std::move(placementData),
                                               std::move(navigationFlow));
  // The reference stays valid only while a shared owner, such as this root, keeps the presenter.
  return *_presenter;
}

ILoaderController* PageContainerRoot::DefaultLoader() const { return _defaultLoader; }

// Turns the reference resolution to the screen's orientation: a reference of 1920 x 1080 becomes
// 1080 x 1920 with match 1 on a portrait screen, and stays 1920 x 1080 with match 0 on a landscape
// one. A square screen counts as landscape. Sorting the sides first makes the result the same
// whichever way round the reference was.
void PageContainerRoot::SetupCanvasScaler() {
  const host::Vec2 reference = _canvasScaler->referenceResolution();
  const float shortSide = std::min(reference.x, reference.y), longSide = std::max(reference.x, reference.y);
  const auto& screen = host::Host::Current().Screen();
  if (screen.width < screen.height) {
    _canvasScaler->SetReferenceResolution({shortSide, longSide});
    _canvasScaler->SetMatchWidthOrHeight(1);
  } else {
    _canvasScaler->SetReferenceResolution({longSide, shortSide});
    _canvasScaler->SetMatchWidthOrHeight(0);
  }
}

Pages::Page& PageContainerRoot::NewPage(host::Node& parent, const std::string& name, bool active) {
  auto& node = parent.AddChild(name);
  node.Rect().SetAnchors({0, 0}, {1, 1});
  node.Rect().SetSizeDelta({0, 0});
  node.Rect().SetLocalScale({1, 1});
  node.Rect().SetAnchoredPosition({0, 0});
  auto& page = node.AddComponent<Pages::Page>();
  page.SetAssetsGraph(_assetsGraph);
  // Activation is settled last, once the page has its place and its assets graph.
  node.SetActive(active);
  return page;
}

// Background and foreground fill the pages made in OnCreate, while moving and static kinds add a
// new node per call. Of the new pages only slide 0 starts active. Masking applies to moving and
// static pages, and the swipeable argument counts for moving pages alone.
IPage& PageContainerRoot::InflatePage(const PagePtr& pageData, const std::string& pageUuid, PageKind kind,
                                      IActionsManager& actionsManager, IAnalyticsSender& analyticsSender,
                                      const PlacementData& placementData, const NavigationFlow& navigationFlow,
                                      const PageContainerData& pageContainerData, int slideIdx, bool swipeable) {
  Pages::Page* page = nullptr;
  bool masking = false;
  switch (kind) {
    case PageKind::Background:
      page = _backgroundElements;
      break;
    case PageKind::Foreground:
      page = _foregroundElements;
      break;
    case PageKind::Moving:
      page = &NewPage(_scrollView->GetNode(), "Page - " + pageUuid, slideIdx == 0);
      masking = true;
      break;
    case PageKind::Static:
      page = &NewPage(*_staticPagesLayer, "Page", slideIdx == 0);
      masking = true;
      swipeable = false;
      break;
    default:
      // During the container's inflation this exception is caught in ShowContainer, which then
      // closes the container.
      throw host::ArgumentError("kind is out of range");
  }
  if (kind == PageKind::Background || kind == PageKind::Foreground) swipeable = false;
  page->Inflate(pageData, kind, *_presenter, *_uiElementsReferencesGraph, actionsManager, analyticsSender,
                placementData, navigationFlow, pageContainerData, masking, swipeable);
  return *page;
}

bool PageContainerRoot::IsActiveInHierarchy() const { return GetNode().ActiveInHierarchy(); }

// Relative to the present order: at 10, a change of 5 gives 15, and a change of -5 takes it back.
void PageContainerRoot::BumpSortingOrder(int deltaChange) {
  _canvas->SetSortingOrder(_canvas->sortingOrder() + deltaChange);
}

int PageContainerRoot::SortingOrder() const { return _canvas->sortingOrder(); }

void PageContainerRoot::Destroy() {
  // The check makes a repeated call harmless.
  if (!GetNode().Destroyed()) GetNode().Destroy();
}

void PageContainerRoot::OnDestroy() {
  // The presenter is null if Setup was not called. As it is shared, it can outlive this node and
  // must not keep a pointer to it.
  if (_presenter) _presenter->OnViewDestroyed();
}

}  // namespace QUV::Kit::DynamicScreens::Containers
