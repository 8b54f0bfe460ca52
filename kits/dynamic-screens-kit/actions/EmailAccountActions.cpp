/*
 * Logs in or registers with the form of the page on screen, and asks the host for a rewarded
 * video. Each link reads what it needs when it starts, passes a guarded callback to the host and
 * finishes from that callback. A failure shows the host's message in a pop-up and ends the chain;
 * a success lets the next link start. The two account links also mark the shared user flags as
 * registered and send their own start, success and failure events.
 */
#include "kits/dynamic-screens-kit/actions/EmailAccountActions.h"

#include "host/core/Errors.h"
#include "kits/dynamic-screens-kit/analytics/AnalyticsSender.h"
#include "kits/dynamic-screens-kit/contracts/IPageContainer.h"
#include "kits/dynamic-screens-kit/contracts/InquiriesHandler.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"

namespace QUV::Kit::DynamicScreens {
namespace {

// Passed with the events of both e-mail links to tell them from those of the social sign-ins,
// which pass their own provider.
constexpr const char* EmailProvider = "quv";

InquiriesHandler& Host(const ChainServices& services) {
  if (!services.inquiriesHandler) throw host::InvalidOperation("The kit has no host to ask");
  return *services.inquiriesHandler;
}

// The form cannot be read without a container, so a null one throws; Start catches it and ends the
// link before the host is asked.
IPageContainer& Container(IPageContainer* container) {
  if (!container) throw host::InvalidOperation("The chain has no page container to read the form from");
  return *container;
}

}  // namespace

void LoginAction::DoAction() {
  const auto credentials = Container(_pageContainer).GetCredentials();
  Host(_services).Login(credentials.Username, credentials.Password,
                        Guarded([this](bool success, const std::string& error) { HandleLoginEnd(success, error); }));
}

void LoginAction::HandleLoginEnd(bool success, const std::string& errorMsg) {
  if (!success) {
    ShowInformationPopup("Login failed", errorMsg, "Ok");
    FinishAction(false);
    return;
  }
  // Set before FinishAction, which starts the next link at once. Only Registered changes: flags of
  // false and false become true and false, as a log-in says nothing about validation.
  if (_services.userStatusFlags) _services.userStatusFlags->Registered = true;
  FinishAction(true);
}

void LoginAction::SendOperationStartAnalytics(const OperationEventParams& body) {
  if (_analyticsSender) _analyticsSender->SendLoginStart(body, EmailProvider);
}
void LoginAction::SendOperationSuccessAnalytics(const OperationEventParams& body) {
  if (_analyticsSender) _analyticsSender->SendLoginSuccess(body, EmailProvider);
}
void LoginAction::SendOperationFailureAnalytics(const OperationEventParams& body) {
  if (_analyticsSender) _analyticsSender->SendLoginFailure(body, EmailProvider);
}

// Consent and credentials are both read before the host is called, so the answer callback needs
// nothing more from the form.
void RegisterAction::DoAction() {
  auto& container = Container(_pageContainer);
  const auto rgpd = container.GetRgpdStatus();
  const auto credentials = container.GetCredentials();
  Host(_services).Register(
      credentials.Username, credentials.Password, rgpd,
      Guarded([this](bool success, const std::string& error) { HandleRegistrationEnd(success, error); }));
}

// The flag is touched only on success, so a refused registration leaves the user state as it was.
void RegisterAction::HandleRegistrationEnd(bool success, const std::string& errorMsg) {
  if (!success) {
    ShowInformationPopup("Registration failed", errorMsg, "Ok");
    FinishAction(false);
    return;
  }
  if (_services.userStatusFlags) _services.userStatusFlags->Registered = true;
  FinishAction(true);
}

void RegisterAction::SendOperationStartAnalytics(const OperationEventParams& body) {
  if (_analyticsSender) _analyticsSender->SendRegisterStart(body, EmailProvider);
}
void RegisterAction::SendOperationSuccessAnalytics(const OperationEventParams& body) {
  if (_analyticsSender) _analyticsSender->SendRegisterSuccess(body, EmailProvider);
}
void RegisterAction::SendOperationFailureAnalytics(const OperationEventParams& body) {
  if (_analyticsSender) _analyticsSender->SendRegisterFailure(body, EmailProvider);
}

void RewardedVideoAction::DoAction() {
  Host(_services).ShowRewardedVideo(
      Guarded([this](bool success, const std::string& error) { HandleVideoWatched(success, error); }));
}

// The host's result is passed on unchanged as the link's result, and the pop-up comes before the
// chain ends. No account event is sent, since the analytics hooks are not overridden here.
void RewardedVideoAction::HandleVideoWatched(bool success, const std::string& errorMessage) {
  if (!success) ShowInformationPopup("Error", errorMessage, "Ok");
  FinishAction(success);
}

}  // namespace QUV::Kit::DynamicScreens
