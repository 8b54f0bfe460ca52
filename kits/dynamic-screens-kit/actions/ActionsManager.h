#pragma once
// A page container's way through the flow: it moves the carousel, closes containers, and builds and starts
// the chains of the navigation, account and rewarded-video actions, showing the loader while their links
// run. One per page container, dropped with it; links still waiting for the host then do nothing more.
// Main thread.
#include "kits/dynamic-screens-kit/actions/ChainAction.h"
#include "kits/dynamic-screens-kit/contracts/IActionsManager.h"
#include "kits/dynamic-screens-kit/contracts/LoaderController.h"

#include <memory>

namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}

namespace QUV::Kit::DynamicScreens {

class IPageContainerUnloader;
class ScrollView;

class ActionsManager final : public IActionsManager {
 public:
  // What the manager reaches besides its container; the kit core provides all of it.
  struct KitServices {
    IDynamicScreenKitCore* kitCore = nullptr;
    const BaseKit::Devices::DeviceManager* deviceManager = nullptr;
    std::string usersApiUrl;
    decltype(ChainServices::popup) popup;  // the native dialog when empty
  };

  ActionsManager(InquiriesHandler* inquiriesHandler, IPageContainerUnloader* pageContainerUnloader,
                 IAnalyticsSender* analyticsSender, UserStatusFlags* userStatusFlags, host::Component* routineHolder,
                 IPageContainer* pageContainer, ScrollView* scrollView, ILoaderController* loader,
                 KitServices kitServices);

  void ShowNextPage() override;
  void ClosePageContainer() override;
  void ReturnToApp() override;
  void StartNavigationFlow(bool manualIntent, const ConditionalNavigationTarget& navigationTarget) override;
  void ShowRewardedVideo(bool manualIntent) override;
  void StartRegisterFlow(bool manualIntent, const ConditionalActionData& postActionTarget) override;
  void StartLoginFlow(bool manualIntent, const ConditionalActionData& postActionTarget) override;
  void StartAppleLoginFlow(bool manualIntent, const ConditionalActionData& postActionTarget) override;
  void StartFacebookLoginFlow(bool manualIntent, const ConditionalActionData& postActionTarget) override;

  OperationChainMetadata GenerateOperationChainData(bool manualIntent) const;
  // The one link of a navigation chain; it never has a next one.
  std::shared_ptr<GenericAction> ForgeNavigationAction(OperationChainMetadata chainData,
                                                       const ConditionalNavigationTarget& navigationTarget, int index);
  // Links without a loader origin (a contextual-state step) leave the loader as it is.
  void SetLoaderVisibility(bool visible, ActionType origin);

 private:
  template <typename Account>
  void StartAccountFlow(bool manualIntent, const ConditionalActionData& postActionTarget);
  void ShowLoader(LoaderEvents::LoaderOrigin origin);
  void HideLoader(LoaderEvents::LoaderOrigin origin);

  IPageContainerUnloader* _pageContainerUnloader;
  ScrollView* _scrollView;
  ILoaderController* _loader;
  IPageContainer* _pageContainer;
  const BaseKit::Devices::DeviceManager* _deviceManager;
  std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
  ChainServices _services;
};

}  // namespace QUV::Kit::DynamicScreens
