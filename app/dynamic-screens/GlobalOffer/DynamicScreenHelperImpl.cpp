/*
 * Joins the kit's facade to the application's accounts, events, pictures and back key. Initialize
 * comes first: its completion marks the kit ready and adds the event interceptor.
 * DisplayOnBoarding announces the flow and listens to the back key, and the placement's outcome
 * undoes both before the caller is told. The facade is given this and callbacks that hold it bare,
 * so the helper must outlive their use.
 */
#include "app/dynamic-screens/GlobalOffer/DynamicScreenHelperImpl.h"

#include "app/dynamic-screens/DynamicScreenConstants.h"
#include "app/dynamic-screens/DynamicScreenDownloadHelper.h"
#include "app/dynamic-screens/DynamicViewEventInterceptor.h"
#include "host/core/Host.h"
#include "kits/base-kit/InstallationIdProvider.h"
#include "kits/dynamic-screens-kit/config/ConfigurationParser.h"
#include "kits/dynamic-screens-kit/contracts/PageContainerData.h"
#include "kits/dynamic-screens-kit/core/DynamicScreenKitCore.h"
#include "kits/dynamic-screens-kit/core/DynamicScreensKitFacade.h"
#include "kits/event-kit/IEventSender.h"

namespace QUV::GlobalOffer {

namespace DS = Kit::DynamicScreens;

DynamicScreenHelperImpl::DynamicScreenHelperImpl(DS::IDynamicScreensKitFacade& dsKitFacade,
                                                 DS::GlobalOffer::IAccountManager& accountManager,
                                                 Kit::EventKit::IEventSender& eventSender,
                                                 const Kit::BaseKit::InstallationIdProvider& installationIdProvider,
                                                 TexturesProvider textures)
    : _dsKitFacade(&dsKitFacade),
      _accountManager(&accountManager),
      _eventSender(&eventSender),
      _installationIdProvider(&installationIdProvider),
      _textures(std::move(textures)) {}

// The manager was given a pointer to a member of this object, so it has to drop it before the
// member goes.
DynamicScreenHelperImpl::~DynamicScreenHelperImpl() { ListenToBackKey(false); }

bool DynamicScreenHelperImpl::ShouldDisplayOnBoarding() {
  if (_dsKitFacade->HasOnboardingBeenCompleted()) return false;
  // Without any configuration, kept or fetched, the onboarding could only wait for one: this launch goes to the
  // application and the onboarding stays due.
  auto* parser = DS::DynamicScreenKitCore::Instance().Parser();
  // Until Initialize has completed the answer is true, because nothing is known of the
  // configuration yet. After that a missing parser counts as no configuration.
  return !_initialized || (parser && parser->IsConfigurationLoaded());
}

void DynamicScreenHelperImpl::Initialize(const std::string&, const std::string&, const std::string& appToken,
                                         std::function<void()> completion) {
  // The provider is called here and not in the constructor, so the texture service need only exist
  // by now. The facade gets a plain pointer to the helper, which this object keeps alive.
  _downloadHelper = std::make_unique<Kit::Bridges::DynamicScreenDownloadHelper>(*_textures());
  _dsKitFacade->Initialize({DS::AppPlacement(DynamicScreenPlacementOnboarding)},
                           {GorrinScripts::DynamicScreens::DynamicScreenConstants::EMBEDDED_CROSS_CAPABILITY}, appToken,
                           DS::Orientation::Portrait, {}, _installationIdProvider->GetInstallationId(),
                           _downloadHelper.get(), this, TextureSdkVersion, [this, completion = std::move(completion)] {
                             // The flag and the interceptor come before the completion: if that
                             // asks ShouldDisplayOnBoarding, the configuration decides, and events
                             // it sends through this sender find the interceptor in place.
                             _initialized = true;
                             _eventSender->AddInterceptor(std::make_shared<DynamicViewEventInterceptor>());
                             if (completion) completion();
                           });
}

// All state is set before ShowPlacement, so an outcome delivered inside that call still finds it
// and can undo it.
void DynamicScreenHelperImpl::DisplayOnBoarding(DS::PlacementOutcomeHandler completion) {
  VisiblePlacement(true);
  _placementIsOnBoarding = true;
  ListenToBackKey(true);
  _dsKitFacade->ShowPlacement(
      DynamicScreenPlacementOnboarding,
      [this, completion = std::move(completion)](DS::PlacementOutcome outcome, const std::string& key,
                                                 const std::string& pack, const std::string& graph) {
        ListenToBackKey(false);
        VisiblePlacement(false);
        _placementIsOnBoarding = false;
        // Marked before the caller's completion runs, so that ShouldDisplayOnBoarding already says
        // false there. Other outcomes leave the mark unset.
        if (outcome == DS::PlacementOutcome::Completed) _dsKitFacade->MarkOnboardingComplete();
        if (completion) completion(outcome, key, pack, graph);
      });
}

void DynamicScreenHelperImpl::ListenToBackKey(bool listen) {
  // Removal comes first whatever the argument, so asking twice leaves one registration. It goes to
  // the manager that was registered with, which may no longer be the current one, or may be gone.
  if (auto* manager = _backKeyManager.Get()) manager->RemoveOnBackPressedListeners(&_backKeyListener);
  _backKeyManager.Reset();
  if (!listen) return;
  // Without a current manager the onboarding still runs, but the back key does not reach it.
  if (auto* manager = GlobalInput::GlobalInputManagerImpl::Current()) {
    manager->AddOnBackPressedListeners(&_backKeyListener, GlobalInput::GlobalInputManager::Priority::NavigationBack);
    _backKeyManager = manager;
    _backKeyListener.listeningSince = host::Host::Current().Time().time;
  }
}

bool DynamicScreenHelperImpl::BackKeyListener::OnBackPressed() {
  // A press reaches listeners once it has settled, so one made before the onboarding was asked for arrives
  // here too: it was meant for the loading screen, and goes on to what that screen does with it.
  const double pressedAt = host::Host::Current().Time().time - GlobalInput::GlobalInputManagerImpl::SettleSeconds;
  // If listening began at 20.0, a press handled half a settle time later counts as made half a
  // settle time before 20.0, and is passed on.
  if (pressedAt < listeningSince) return false;
  auto& core = DS::DynamicScreenKitCore::Instance();
  // An empty stack has no page to close, so false lets the press go on to other listeners; true
  // below ends it here.
  if (core.StackSize() == 0) return false;
  core.UnloadLastPageContainer();
  return true;
}

void DynamicScreenHelperImpl::VisiblePlacement(bool visible) {
  // Listeners hear changes only: true twice in a row is raised once. The value is stored before
  // the event, so a handler that sets the same value again returns here.
  if (_visiblePlacement == visible) return;
  _visiblePlacement = visible;
  _flowChanged.Raise(visible);
}

void DynamicScreenHelperImpl::Register(const std::string& username, const std::string& password,
                                       std::optional<bool> rgpd, DS::ReportCallback callback) {
  _accountManager->SignUpEmailUser(username, password, rgpd, std::move(callback));
}

void DynamicScreenHelperImpl::Login(const std::string& username, const std::string& password,
                                    DS::ReportCallback callback) {
  _accountManager->SignInEmailUser(username, password, std::move(callback));
}

void DynamicScreenHelperImpl::SignInWithApple(std::optional<bool> rgpd, DS::ReportCallback callback) {
  _accountManager->SignInAppleUser(rgpd, std::move(callback));
}

void DynamicScreenHelperImpl::GetMailStatus(DS::MailStatusCallback callback) {
  _accountManager->GetMyCredentialAccountState(
      [callback = std::move(callback)](bool isRegister, const std::string&, bool needConfirmation, const std::string&) {
        // The second value needs both conditions: a registered address still to be confirmed gives
        // true and false, an unknown one gives false twice.
        callback(isRegister, isRegister && !needConfirmation);
      });
}

std::optional<std::string> DynamicScreenHelperImpl::GetAccessToken() { return _accountManager->GetAccessToken(); }

void DynamicScreenHelperImpl::ShowRewardedVideo(DS::ReportCallback callback) {
  // Refuses within the call itself, so a flow that waits for the answer is not held up.
  if (callback) callback(false, "No rewarded video is available.");
}

void DynamicScreenHelperImpl::SendEvent(const std::string& eventType, const std::string& eventValue) {
  _eventSender->SendEvent(eventType, eventValue);
}

}  // namespace QUV::GlobalOffer
