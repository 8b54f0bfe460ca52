#include "kits/account-kit/service/QuvAccountManagerImpl.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Http.h"
#include "host/io/Json.h"
#include "host/sdk/SignIn.h"
#include "kits/account-kit/network/AccountKitUtils.h"
#include "kits/account-kit/network/UsersServiceRecords.h"
#include "kits/base-kit/utils/Precondition.h"

#include <nlohmann/json.hpp>

namespace QUV::Kit::AccountKit {

using BaseKit::Network::RequestError;
using BaseKit::Utils::Precondition;

QuvAccountManagerImpl::QuvAccountManagerImpl(std::unique_ptr<QuvAccountStorage> storage,
                                             BaseKit::Devices::DeviceManager* deviceManager,
                                             std::unique_ptr<Sender> requestSender,
                                             std::unique_ptr<IAppleAuthManager> appleAuthManager,
                                             BaseKit::Async::AsyncJobExecutor* asyncJobExecutor, std::string deviceType,
                                             std::string installationId, std::string appKey, std::string appGroup,
                                             bool isProd, const UsersServiceUrls& urls) {
  Precondition::CheckNotNull(storage);
  Precondition::CheckNotNull(appleAuthManager);
  Precondition::CheckNotNull(deviceManager);
  Precondition::CheckNotNull(requestSender);
  Precondition::CheckNotNull(asyncJobExecutor);
  _storage = std::move(storage);
  _requestSender = std::move(requestSender);
  _asyncJobExecutor = asyncJobExecutor;
  _authorizationUrl = isProd ? urls.productionAuthorization : urls.developmentAuthorization;
  _apiUrl = isProd ? urls.productionApi : urls.developmentApi;
  _installationId = std::move(installationId);
  _appKey = std::move(appKey);
  _deviceType = std::move(deviceType);
  _iOSAppGroupBridge = std::make_unique<iOSAppGroupBridge>(isProd, std::move(appGroup));
  _deviceManager = deviceManager;
  // The sender belongs to this service, so its hooks never outlive it.
  _requestSender->SetOnTokenRequestSuccess([this](const std::string& raw) { RefreshTokenCallback(raw); });
  _requestSender->SetRefreshTokenCreatorFunction([this] { return RefreshTokenRequestCreator(); });
  _requestSender->SetIsTokenErrorFunction(
      [this](const BaseKit::Network::IWebRequestRetryWrapper& w) { return ShouldRefreshToken(w); });
  _appleAuthManager = std::move(appleAuthManager);
  InitializeFacebook();
  InitializeUserConnection();
}

QuvAccountManagerImpl::~QuvAccountManagerImpl() = default;

void QuvAccountManagerImpl::InitializeFacebook(std::function<void()> callback) {
  // The answer may come a frame later, when this manager may be gone.
  if (callback) callback = Guarded(std::move(callback));
  host::sdk::SocialSignIn::Get().ActivateAppTracking(std::move(callback));
}

void QuvAccountManagerImpl::InitializeUserConnection() {
  _user = _storage->ReadStoredUser();
  if (_user) {
    // The stored tokens are used as they are; a refused one is refreshed when it is refused.
    SetIsReady();
    return;
  }
  if (_storage->HoldsUnopenedAccount()) {
    // A new user would stand in for the stored one, which a later start may open again: ready without a user.
    host::log::Warn("[accountManager] the stored account cannot be opened in this run; no new user is made");
    SetIsReady();
    return;
  }
  if (_deviceManager->GetRuntimeType() == BaseKit::RuntimeType::Ios) {
    auto username = _iOSAppGroupBridge->GetUsername();
    auto password = _iOSAppGroupBridge->GetUserPassword();
    if (!username || username->empty() || !password || password->empty()) return InitializeAnonymousUser();
    _isConnectionInProgress = true;
    ConnectAnonymousUser(
        *username, *password, [this] { SetIsReady(); }, [this](const RequestError&) { InitializeAnonymousUser(); });
    return;
  }
  InitializeAnonymousUser();
}

void QuvAccountManagerImpl::InitializeAnonymousUser() {
  _isConnectionInProgress = true;
  RegisterAnonymousUser([this] { SetIsReady(); },
                        [this](const RequestError& error) {
                          _isConnectionInProgress = false;
                          UnstackPendingRequests();
                          SetIsReady();
                          // Ready without a user until the next start, which tries again. The error
                          // reaches here without secrets; one line, as an offline start is ordinary.
                          host::log::Error(
                              "[accountManager] the anonymous registration failed ({}, HTTP {}: {}); no account "
                              "until the next start",
                              BaseKit::Network::ToString(error.errorStatus), error.httpError,
                              host::io::QuotedForLog(error.detail));
                        });
}

void QuvAccountManagerImpl::SetIsReady() {
  if (_isReady) return;
  _isReady = true;
  _onReady.Raise();
}

void QuvAccountManagerImpl::Persist() {
  if (!_user) return;
  try {
    _storage->WriteUser(static_cast<const QuvUser&>(*_user));
  } catch (const std::exception& e) {
    host::log::Warn("[accountManager] the account could not be saved; it is kept for this run only: {}", e.what());
  }
}

OnFail QuvAccountManagerImpl::GuardedFail(const OnFail& onFail) const {
  return Guarded([onFail](const RequestError& error) { onFail(AccountKitUtils::WithoutSecrets(error)); });
}

void QuvAccountManagerImpl::SetAnonymousUser(const std::shared_ptr<AnonymousUser>& user) {
  _user = user;
  Persist();
  _isConnectionInProgress = false;
  UnstackPendingRequests();
  _onUserLogged.Raise();
}

void QuvAccountManagerImpl::OnFailLoginOrRegister() {
  _isConnectionInProgress = false;
  UnstackPendingRequests();
}

void QuvAccountManagerImpl::WhenUserLogged(const std::shared_ptr<EmailUser>& user) {
  _user = user;
  Persist();
  _isConnectionInProgress = false;
  UnstackPendingRequests();
  _onUserLogged.Raise();
}

void QuvAccountManagerImpl::WhenAddEmailToCurrentUser(const std::string& email) {
  if (!_user) return;
  _user = std::make_shared<EmailUser>(_user->UserInstanceId, _user->Token, email);
  Persist();
}

void QuvAccountManagerImpl::WhenProviderUserRegister(const std::shared_ptr<ProviderUser>& user) {
  // An e-mail account keeps its identity; the link only added a way in.
  if (_user && _user->AuthType == AuthType::Email) return;
  _user = user;
  Persist();
  _onUserLogged.Raise();
}

bool QuvAccountManagerImpl::HasAccessToken() const { return _user && !_user->Token.AccessToken.empty(); }

std::optional<std::string> QuvAccountManagerImpl::GetApiToken() const {
  if (!_user) return std::nullopt;
  return _user->Token.AccessToken;
}

std::optional<std::string> QuvAccountManagerImpl::GetRefreshToken() const {
  if (!_user) return std::nullopt;
  return _user->Token.RefreshToken;
}

void QuvAccountManagerImpl::PendingRequest::FailTheRequest() const {
  if (_onFail) _onFail(AccountKitUtils::GetNotConnectedRequestError());
}

void QuvAccountManagerImpl::AddAPendingRequest(std::function<void()> sendRequest, OnFail onFail) {
  _pendingRequests.emplace_back(std::move(onFail), std::move(sendRequest));
  if (!_isConnectionInProgress) InitializeUserConnection();
}

void QuvAccountManagerImpl::UnstackPendingRequests() {
  if (HasAccessToken())
    RunAllRequestFromPending();
  else
    FailPendingStack();
}

void QuvAccountManagerImpl::RunAllRequestFromPending() {
  if (!HasAccessToken()) throw host::InvalidOperation("there should be an access Token at this point");
  auto pending = std::move(_pendingRequests);
  _pendingRequests.clear();
  for (const auto& request : pending) request.SendRequest();
}

void QuvAccountManagerImpl::FailPendingStack() {
  auto pending = std::move(_pendingRequests);
  _pendingRequests.clear();
  for (const auto& request : pending) request.FailTheRequest();
}

// The wire layer's token hooks.

bool QuvAccountManagerImpl::ShouldRefreshToken(const BaseKit::Network::IWebRequestRetryWrapper& requestWrapper) const {
  const auto* request = requestWrapper.Request();
  if (!request || requestWrapper.requestStatus() != BaseKit::Network::RequestErrorStatus::HttpError ||
      request->ResponseCode() != 401)
    return false;
  for (const auto& [name, value] : request->Headers())
    if (name == "Authorization" && !value.empty()) return true;
  return false;
}

std::unique_ptr<BaseKit::Network::WebRequest> QuvAccountManagerImpl::RefreshTokenRequestCreator() const {
  host::io::Json body = host::io::Json::object();
  auto token = GetRefreshToken();
  body["refresh_token"] = token ? host::io::Json(*token) : host::io::Json(nullptr);
  auto request =
      AccountKitUtils::CreateJsonPostRequestWithResponse(_authorizationUrl + "/token/refresh", host::io::Dump(body));
  // The reply is read on the main thread, as the sender hands it over raw: a token and its lifetime take well
  // under a kilobyte, so anything past this is refused while it streams and costs no parse at all.
  constexpr size_t MaxRefreshReplyBytes = size_t{64} << 10;
  request->SetMaxBodyBytes(MaxRefreshReplyBytes);
  return request;
}

void QuvAccountManagerImpl::RefreshTokenCallback(const std::string& rawBody) {
  // An unreadable reply raises before anything changes: the request then fails and the tokens stay.
  auto response = host::io::ParseJson(rawBody).get<SerializedClasses::RefreshTokenResponse>();
  if (response.access_token.empty()) throw host::FormatError("the refresh reply holds no access token");
  if (!AccountKitUtils::IsUsableToken(response.access_token))
    throw host::FormatError("the refresh reply holds a token that cannot be sent");
  if (!_user) return;
  _user->Token.RefreshAccessToken(response.access_token, response.access_token_expiration_time);
  Persist();
}

}  // namespace QUV::Kit::AccountKit
