/*
 * Turns requests from a page container into scrolling, unloading or a started chain of actions.
 * Each chain start takes one snapshot of origin, container and page, gives it to every link
 * together with the shared services, joins the links through NextAction and starts the first. The
 * links report back through the setLoaderVisible callback, which drives both the loader and the
 * carousel's scroll lock. The manager keeps no reference to a chain once it has started it.
 */
#include "kits/dynamic-screens-kit/actions/ActionsManager.h"

#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/dynamic-screens-kit/actions/ConditionalAction.h"
#include "kits/dynamic-screens-kit/actions/EmailAccountActions.h"
#include "kits/dynamic-screens-kit/actions/NavigationAction.h"
#include "kits/dynamic-screens-kit/actions/SocialSignInActions.h"
#include "kits/dynamic-screens-kit/containers/ScrollView.h"
#include "kits/dynamic-screens-kit/contracts/IDynamicScreenKitCore.h"
#include "kits/dynamic-screens-kit/contracts/IPage.h"
#include "kits/dynamic-screens-kit/contracts/IPageContainer.h"

namespace QUV::Kit::DynamicScreens {

ActionsManager::ActionsManager(InquiriesHandler* inquiriesHandler, IPageContainerUnloader* pageContainerUnloader,
                               IAnalyticsSender* analyticsSender, UserStatusFlags* userStatusFlags,
                               host::Component* routineHolder, IPageContainer* pageContainer, ScrollView* scrollView,
                               ILoaderController* loader, KitServices kitServices)
    : _pageContainerUnloader(pageContainerUnloader),
      _scrollView(scrollView),
      _loader(loader),
      _pageContainer(pageContainer),
      _deviceManager(kitServices.deviceManager) {
  // The callback captures this, so it also carries a weak reference to the _alive token and does
  // nothing once that has expired; without the check, a link that outlives the manager would call
  // into a destroyed object.
  _services.setLoaderVisible = [this, alive = std::weak_ptr<const bool>(_alive)](bool visible, ActionType origin) {
    if (!alive.expired()) SetLoaderVisibility(visible, origin);
  };
  _services.analyticsSender = analyticsSender;
  _services.pageContainer = pageContainer;
  _services.inquiriesHandler = inquiriesHandler;
  _services.userStatusFlags = userStatusFlags;
  _services.routineHolder = routineHolder;
  _services.actionsManager = this;
  _services.kitCore = kitServices.kitCore;
  _services.usersApiUrl = std::move(kitServices.usersApiUrl);
  _services.alive = _alive;
  _services.popup = std::move(kitServices.popup);
}

void ActionsManager::ShowNextPage() {
  // Without a scroll view, or when it reports that it did not move on, the next step is to leave
  // the container.
  if (!_scrollView || !_scrollView->ScrollToNextSlide()) ClosePageContainer();
}

void ActionsManager::ClosePageContainer() {
  if (_pageContainerUnloader) _pageContainerUnloader->UnloadLastPageContainer();
}

// Unlike ClosePageContainer, which unloads just the last container, this unloads them all.
void ActionsManager::ReturnToApp() {
  if (_pageContainerUnloader) _pageContainerUnloader->UnloadAllPageContainers();
}

void ActionsManager::StartNavigationFlow(bool manualIntent, const ConditionalNavigationTarget& navigationTarget) {
  ForgeNavigationAction(GenerateOperationChainData(manualIntent), navigationTarget, 0)->Start();
}

std::shared_ptr<GenericAction> ActionsManager::ForgeNavigationAction(
    OperationChainMetadata chainData, const ConditionalNavigationTarget& navigationTarget, int index) {
  return std::make_shared<ConditionalNavigationAction>(navigationTarget, _services, std::move(chainData), index);
}

void ActionsManager::ShowRewardedVideo(bool manualIntent) {
  const auto chain = GenerateOperationChainData(manualIntent);
  auto video = std::make_shared<RewardedVideoAction>(_services, chain, 0);
  // The follow-up navigation carries no target of its own. It has index 1 and the same chain data
  // as the video, so both links report the same origin and page.
  video->NextAction = std::make_shared<NavigationAction>(std::nullopt, _services, chain, 1);
  video->Start();
}

// Shared by the four sign-in and register flows; Account is the first link, built from services,
// chain data and index 0.
template <typename Account>
void ActionsManager::StartAccountFlow(bool manualIntent, const ConditionalActionData& postActionTarget) {
  const auto chain = GenerateOperationChainData(manualIntent);
  auto account = std::make_shared<Account>(_services, chain, 0);
  // Without follow-up rules the chain ends with the account action instead of waiting on a rule that never comes.
  if (!postActionTarget.Rules.empty())
    account->NextAction = std::make_shared<ConditionalAction>(postActionTarget, _services, chain, 1);
  // Start comes last because the follow-up link has to be in place before the account action runs.
  account->Start();
}

void ActionsManager::StartRegisterFlow(bool manualIntent, const ConditionalActionData& postActionTarget) {
  StartAccountFlow<RegisterAction>(manualIntent, postActionTarget);
}

void ActionsManager::StartLoginFlow(bool manualIntent, const ConditionalActionData& postActionTarget) {
  StartAccountFlow<LoginAction>(manualIntent, postActionTarget);
}

void ActionsManager::StartAppleLoginFlow(bool manualIntent, const ConditionalActionData& postActionTarget) {
  // An unknown device is treated like Android: the user gets the message and no chain is built, so
  // the follow-up rules do not run and the loader is not touched.
  if (!_deviceManager || _deviceManager->GetDeviceTarget() == BaseKit::Devices::DeviceTarget::Android) {
    const char* title = "Error";
    const char* message = "Apple Login is not supported on Android devices.";
    if (_services.popup)
      _services.popup(title, message, "Ok");
    else
      ShowNativeInformationPopup(title, message, "Ok");
    return;
  }
  StartAccountFlow<AppleSignInAction>(manualIntent, postActionTarget);
}

void ActionsManager::StartFacebookLoginFlow(bool manualIntent, const ConditionalActionData& postActionTarget) {
  StartAccountFlow<FacebookLoginAction>(manualIntent, postActionTarget);
}

// The page is the one shown when the chain starts, and it stays so in the chain's data even if the
// carousel moves later. It is empty when the container, the scroll view or the page is absent; the
// container id is filled in without needing a scroll view.
OperationChainMetadata ActionsManager::GenerateOperationChainData(bool manualIntent) const {
  std::string page;
  if (_pageContainer && _scrollView)
    if (auto* shown = _pageContainer->GetPage(_scrollView->CurrentSlideIdx())) page = shown->Id();
  return {manualIntent ? OperationChainOriginType::User : OperationChainOriginType::Background,
          _pageContainer ? _pageContainer->Uuid() : std::string{}, page};
}

void ActionsManager::SetLoaderVisibility(bool visible, ActionType origin) {
  const auto loaderOrigin = ConvertActionToLoaderOrigin(origin);
  // Leaving here also keeps the scroll lock as it is, since ShowLoader and HideLoader change both
  // together.
  if (!loaderOrigin) return;
  if (visible)
    ShowLoader(*loaderOrigin);
  else
    HideLoader(*loaderOrigin);
}

void ActionsManager::ShowLoader(LoaderEvents::LoaderOrigin origin) {
  if (_loader) {
    // Cancelling is switched off before the loader appears, so it is not shown in a cancellable
    // state first.
    _loader->SetCancellable(false);
    _loader->SetVisibilityState(LoaderState::Loading, origin);
  }
  if (_scrollView) _scrollView->inhibitScroll = true;
}

void ActionsManager::HideLoader(LoaderEvents::LoaderOrigin origin) {
  if (_loader) _loader->SetVisibilityState(LoaderState::Hidden, origin);
  // The lock is a plain flag, not a count: one hide frees the carousel however many shows came
  // before it. It is changed even when there is no loader.
  if (_scrollView) _scrollView->inhibitScroll = false;
}

}  // namespace QUV::Kit::DynamicScreens
