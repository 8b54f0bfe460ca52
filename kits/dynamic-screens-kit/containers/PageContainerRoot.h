#pragma once
// The screen of a page container: a canvas above the app with a background page, the carousel of moving
// pages, a layer for static pages, a foreground page and the kit's loading overlay. It makes the presenter, creates
// pages on request and destroys itself on request. Main thread.
#include "host/scene/Component.h"
#include "kits/dynamic-screens-kit/containers/PageContainer.h"

#include <memory>

namespace host::ui {
class Canvas;
class CanvasScaler;
}  // namespace host::ui

namespace QUV::Kit::DynamicScreens {
class DefaultLoaderController;
}

namespace QUV::Kit::DynamicScreens::Pages {
class Page;
}

namespace QUV::Kit::DynamicScreens::Containers {

class PageContainerRoot final : public host::Component, public PageContainerContract::View {
 public:
  // Builds the layers on the node; the presenter comes with Setup.
  void OnCreate() override;

  PageContainer& Setup(std::string pageContainerUuid, int depth, bool isRootPageContainer,
                       PageContainer::Collaborators collaborators, UiElementsReferenceGraph& uiElementsReferencesGraph,
                       const ApplicationData& applicationData, PlacementData placementData,
                       NavigationFlow navigationFlow, const AssetsGraph* assetsGraph = nullptr);

  IPage& InflatePage(const PagePtr& pageData, const std::string& pageUuid, PageKind kind,
                     IActionsManager& actionsManager, IAnalyticsSender& analyticsSender,
                     const PlacementData& placementData, const NavigationFlow& navigationFlow,
                     const PageContainerData& pageContainerData, int slideIdx, bool swipeable) override;
  bool IsActiveInHierarchy() const;
  void BumpSortingOrder(int deltaChange) override;
  void Destroy() override;
  ScrollView& scrollView() override { return *_scrollView; }

  int SortingOrder() const;
  PageContainer* Presenter() const { return _presenter.get(); }
  // The kit's own loading overlay, for a host that gives none.
  ILoaderController* DefaultLoader() const;
  // The shared presenter, for the kit core's stack.
  std::shared_ptr<PageContainer> SharedPresenter() const { return _presenter; }

 protected:
  void OnDestroy() override;

 private:
  void SetupCanvasScaler();
  Pages::Page& NewPage(host::Node& parent, const std::string& name, bool active);

  host::ui::CanvasScaler* _canvasScaler = nullptr;
  host::ui::Canvas* _canvas = nullptr;
  Pages::Page* _backgroundElements = nullptr;
  ScrollView* _scrollView = nullptr;
  host::Node* _staticPagesLayer = nullptr;
  Pages::Page* _foregroundElements = nullptr;
  DefaultLoaderController* _defaultLoader = nullptr;
  std::shared_ptr<PageContainer> _presenter;
  UiElementsReferenceGraph* _uiElementsReferencesGraph = nullptr;
  const AssetsGraph* _assetsGraph = nullptr;
};

}  // namespace QUV::Kit::DynamicScreens::Containers
