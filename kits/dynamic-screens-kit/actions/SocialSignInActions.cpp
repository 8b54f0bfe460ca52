/*
 * Signs the user in with Apple or Facebook and then tells the users service about it. After the
 * provider's answer both links fetch the host's access token, check the network and post a JSON
 * body; from there the shared base class takes over, asks for the mail status, stores it in the
 * user flags and finishes. Each stage starts in the callback of the one before, and the first
 * failure ends the link.
 */
#include "kits/dynamic-screens-kit/actions/SocialSignInActions.h"

#include "host/core/Errors.h"
#include "host/io/Http.h"
#include "host/sdk/SignIn.h"
#include "kits/dynamic-screens-kit/analytics/AnalyticsSender.h"
#include "kits/dynamic-screens-kit/analytics/SerializationUtils.h"
#include "kits/dynamic-screens-kit/contracts/IPageContainer.h"
#include "kits/dynamic-screens-kit/contracts/InquiriesHandler.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"
#include "kits/dynamic-screens-kit/utils/DynamicScreensConstants.h"

namespace QUV::Kit::DynamicScreens {
namespace {

constexpr const char* TryLater = "An error occured, please try again later.";
constexpr const char* CheckConnection =
    "An error occured, please check that you are connected to the internet, restart the application, and try again";

InquiriesHandler& Host(const ChainServices& services) {
  if (!services.inquiriesHandler) throw host::InvalidOperation("The kit has no host to ask");
  return *services.inquiriesHandler;
}

// Consent has three states: given adds accept_terms as "true", refused adds it as "false", and
// unknown leaves the field out, so the service is not told of a choice the user did not make.
void AddConsent(Utils::JsonMap& body, std::optional<bool> rgpd) {
  if (rgpd) body.emplace_back("accept_terms", *rgpd ? "true" : "false");
}

}  // namespace

std::string UsersServiceRequests::AcceptTermsBody(std::optional<bool> rgpd) {
  Utils::JsonMap body;
  AddConsent(body, rgpd);
  return Utils::SerializationUtils::Jsonify(body);
}

std::string UsersServiceRequests::FacebookProviderBody(const std::string& facebookToken, std::optional<bool> rgpd) {
  Utils::JsonMap body{{"token", facebookToken}};
  AddConsent(body, rgpd);
  return Utils::SerializationUtils::Jsonify(body);
}

// The access token goes into the Authorization header exactly as given, with no scheme put before
// it. Every result other than Success reaches the callback as false, so the caller cannot tell a
// refused request from a lost connection.
std::shared_ptr<host::io::HttpOperation> UsersServiceRequests::Post(const std::string& url,
                                                                    const std::string& accessToken, std::string body,
                                                                    std::function<void(bool)> done) {
  host::io::HttpRequest request;
  request.method = host::io::HttpMethod::Post;
  request.url = url;
  request.headers = {{"content-type", "application/json"}, {"Authorization", accessToken}};
  request.body = std::move(body);
  return host::io::Send(std::move(request), [done = std::move(done)](host::io::HttpOperation& op) {
    done(op.Result() == host::io::HttpResult::Success);
  });
}

// The address is a plain concatenation, so the slash between base and path must come from one of
// them.
void SocialSignInAction::TrackRgpdStatus(const std::string& path, const std::string& accessToken, std::string body) {
  _request = UsersServiceRequests::Post(_services.usersApiUrl + path, accessToken, std::move(body),
                                        Guarded([this](bool success) { HandleRgpdRequestComplete(success); }));
}

void SocialSignInAction::HandleRgpdRequestComplete(bool success) {
  // The request is over, so the link lets go of the operation before it goes on.
  _request.reset();
  if (!success) {
    ShowInformationPopup("Error", CheckConnection, "Ok");
    FinishAction(false);
    return;
  }
  // The sign-in may have changed the account's state, so the link finishes only after the host has
  // been asked again.
  Host(_services).GetMailStatus(
      Guarded([this](bool registered, bool validated) { HandleMailStatusFetch(registered, validated); }));
}

// Both flags are written before FinishAction, as the next link starts inside that call.
void SocialSignInAction::HandleMailStatusFetch(bool registered, bool validated) {
  if (_services.userStatusFlags) {
    _services.userStatusFlags->Registered = registered;
    _services.userStatusFlags->Validated = validated;
  }
  FinishAction(true);
}

// Social sign-ins are reported as registrations, not log-ins, and are told apart by Provider().
void SocialSignInAction::SendOperationStartAnalytics(const OperationEventParams& body) {
  if (_analyticsSender) _analyticsSender->SendRegisterStart(body, Provider());
}
void SocialSignInAction::SendOperationSuccessAnalytics(const OperationEventParams& body) {
  if (_analyticsSender) _analyticsSender->SendRegisterSuccess(body, Provider());
}
void SocialSignInAction::SendOperationFailureAnalytics(const OperationEventParams& body) {
  if (_analyticsSender) _analyticsSender->SendRegisterFailure(body, Provider());
}

void AppleSignInAction::DoAction() {
  // Read once, before the sign-in starts, and kept: the same value goes to the host now and into
  // the request body later. Without a container it stays unknown.
  _rgpdStatus = _pageContainer ? _pageContainer->GetRgpdStatus() : std::nullopt;
  Host(_services).SignInWithApple(
      _rgpdStatus, Guarded([this](bool success, const std::string& error) { HandleSignInComplete(success, error); }));
}

// Three checks run in order: the sign-in itself, the host's access token, the network. The first
// that fails finishes the link, and nothing is posted.
void AppleSignInAction::HandleSignInComplete(bool success, const std::string& errorMsg) {
  if (!success) {
    ShowInformationPopup("Login failed", errorMsg, "Ok");
    FinishAction(false);
    return;
  }
  const auto token = Host(_services).GetAccessToken();
  if (!token) {
    ShowInformationPopup("Login failed", TryLater, "Ok");
    FinishAction(false);
    return;
  }
  if (!host::io::NetworkReachable()) {
    FinishAction(false);
    return;
  }
  TrackRgpdStatus(DynamicScreensConstants::RGPDPath, *token, UsersServiceRequests::AcceptTermsBody(_rgpdStatus));
}

void FacebookLoginAction::DoAction() {
  host::sdk::SocialSignIn::Get().LogInWithReadPermissions(
      {"public_profile", "email"}, Guarded([this](const host::sdk::SocialSignIn::LoginResult& result) {
        HandleFacebookLoginDone(result.loggedIn, result.accessToken);
      }));
}

// Two tokens are in play: facebookToken travels in the request body, while the host's own access
// token authorizes the request.
void FacebookLoginAction::HandleFacebookLoginDone(bool loggedIn, const std::string& facebookToken) {
  if (!loggedIn) {
    ShowInformationPopup("Login failed", TryLater, "Ok");
    FinishAction(false);
    return;
  }
  const auto token = Host(_services).GetAccessToken();
  if (!token) {
    ShowInformationPopup("Error", CheckConnection, "Ok");
    FinishAction(false);
    return;
  }
  // Consent is read here, after the log-in, so it reflects the page as it is now. Without a
  // container it is unknown and accept_terms is left out.
  const auto rgpd = LivePageContainer() ? LivePageContainer()->GetRgpdStatus() : std::nullopt;
  if (!host::io::NetworkReachable()) {
    FinishAction(false);
    return;
  }
  TrackRgpdStatus(DynamicScreensConstants::FbAttachPath, *token,
                  UsersServiceRequests::FacebookProviderBody(facebookToken, rgpd));
}

}  // namespace QUV::Kit::DynamicScreens
