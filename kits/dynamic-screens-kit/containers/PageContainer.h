#pragma once
// One full-screen server-driven screen of a flow: it waits for the configuration when needed, inflates its
// background, carousel and foreground pages, keeps its contextual states, hands the account actions what the
// current page holds, and reports itself. A container that cannot be shown says why and closes, so the user
// is never left on an empty screen. Main thread.
#include "host/core/Event.h"
#include "host/core/Routine.h"
#include "host/scene/Ref.h"
#include "kits/dynamic-screens-kit/analytics/AnalyticsSender.h"
#include "kits/dynamic-screens-kit/config/ConfigurationParser.h"
#include "kits/dynamic-screens-kit/contracts/IDynamicScreenKitCore.h"
#include "kits/dynamic-screens-kit/contracts/IPageContainer.h"
#include "kits/dynamic-screens-kit/contracts/LoaderController.h"
#include "kits/dynamic-screens-kit/contracts/Placement.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace QUV::Kit::DynamicScreens {
class IActionsManager;
class IDynamicConfigurationSynchronizer;
class InquiriesHandler;
}  // namespace QUV::Kit::DynamicScreens

// The configuration's record of a container is DynamicScreens::PageContainer; the objects that show one live here.
namespace QUV::Kit::DynamicScreens::Containers {

class PageContainer;

// What the presenter and its view ask of each other.
namespace PageContainerContract {
class View {
 public:
  virtual ~View() = default;
  virtual IPage& InflatePage(const PagePtr& pageData, const std::string& pageUuid, PageKind kind,
                             IActionsManager& actionsManager, IAnalyticsSender& analyticsSender,
                             const PlacementData& placementData, const NavigationFlow& navigationFlow,
                             const PageContainerData& pageContainerData, int slideIdx, bool swipeable) = 0;
  virtual void BumpSortingOrder(int deltaChange) = 0;
  virtual void Destroy() = 0;
  virtual ScrollView& scrollView() = 0;
};

class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void OnViewDestroyed() = 0;
};
}  // namespace PageContainerContract

// Makes the actions manager of a container once the container exists.
using ActionsManagerFactory = std::function<std::unique_ptr<IActionsManager>(PageContainer& container)>;

class PageContainer final : public IPageContainer, public PageContainerContract::Presenter, public host::Object {
 public:
  static constexpr const char* UsernameFormKey = "username";
  static constexpr const char* PasswordFormKey = "password";

  struct Collaborators {
    IConfigurationParser* configurationParser = nullptr;
    IDynamicConfigurationSynchronizer* synchronizer = nullptr;
    IPageContainerUnloader* pageContainerUnloader = nullptr;
    IAnalyticsSender* analyticsSender = nullptr;
    ILoaderController* loader = nullptr;
    host::Component* routineHolder = nullptr;
    UserStatusFlags* userStatusFlags = nullptr;
    ActionsManagerFactory makeActionsManager;
  };

  PageContainer(std::string uuid, bool isRootPageContainer, PageContainerContract::View& view,
                Collaborators collaborators, const ApplicationData& applicationData, PlacementData placementData,
                NavigationFlow navigationFlow);
  ~PageContainer() override;

  PageContainerEvent& OnInflationStart() override { return _onInflationStart; }
  void CheckSynchronizationState() override;
  void BumpSortingOrder(int deltaChange) override;
  GlobalOffer::Credentials GetCredentials() const override;
  std::optional<bool> GetRgpdStatus() const override;
  ScrollView* GetScrollView() override;
  const OrderedStringMap& ContextualStates() const override { return _contextualStates; }
  void HandleContextualStateChange(const std::string& stateIdentifier, const std::string& newValue) override;
  const std::string& Uuid() const override { return _uuid; }
  int PageCount() const override { return static_cast<int>(_movingPages.size()); }
  IPage* GetPage(int pageIdx) override;
  void ForceNextSlideIfCustom(IEmbeddedUiElement& embeddedUiElement) override;
  void Destroy() override;
  void OnViewWillShow() override;
  void OnViewWillHide() override;
  const ApplicationData& GetApplicationData() const override { return _applicationData; }
  const PlacementData& GetPlacementData() const override { return _placementData; }
  const NavigationFlow& CurrentNavigationFlow() const override { return _currentNavigationFlow; }
  // The flow as the kit core knows it now: a container made before the configuration arrived learns the flow's
  // pack and graph only when it inflates. Assigned in place, so the pages that read it see the new ids.
  void AdoptNavigationFlow(const NavigationFlow& flow) { _currentNavigationFlow = flow; }

  // "username" and "password" of the page at this slide; the password has no value without a password field.
  std::map<std::string, std::optional<std::string>> GetFormValues(int slideIndex) const;
  // The presenter's view went away: no more events reach it.
  void OnViewDestroyed() override;
  bool Shown() const { return _inflated; }

 private:
  static host::Routine WaitForSynchronizationEnd(host::Ref<PageContainer> self);
  void HandleSynchronizationEnd();
  void ShowContainer();
  void Inflate();
  void CloseBecause(const std::string& why);
  void SendPageChangeEvent(std::optional<int> previousSlide, int newSlide);
  void HandleLoaderCancel();
  void HandleLoaderRetry();
  IAnalyticsSender::PageContainerEventParams ContainerParams() const;
  int CurrentSlide() const;

  PageContainerContract::View* _view;
  Collaborators _c;
  std::unique_ptr<IActionsManager> _actionsManager;
  const ApplicationData& _applicationData;
  PlacementData _placementData;
  NavigationFlow _currentNavigationFlow;
  IPage* _backgroundPage = nullptr;
  std::vector<IPage*> _movingPages;
  std::vector<IPage*> _staticPages;
  IPage* _foregroundPage = nullptr;
  std::string _uuid;
  bool _isRootPageContainer;
  PageContainerPtr _pageContainerDescription;
  PageContainerData _pageContainerData;
  PageContainerType _containerType = PageContainerType::SinglePageContainer;
  OrderedStringMap _contextualStates;
  PageContainerEvent _onInflationStart;
  host::Subscription _slideChanged, _cancel, _retry;
  bool _inflated = false;
  bool _closing = false;
};

}  // namespace QUV::Kit::DynamicScreens::Containers
