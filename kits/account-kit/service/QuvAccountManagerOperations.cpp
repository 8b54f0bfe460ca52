// The account operations: their requests to the users service and what their replies change.
#include "host/core/Log.h"
#include "host/io/Json.h"
#include "host/sdk/SignIn.h"
#include "kits/account-kit/model/QuvAccountDataParser.h"
#include "kits/account-kit/network/AccountKitUtils.h"
#include "kits/account-kit/service/QuvAccountManagerImpl.h"
#include "kits/account-kit/service/TypedReply.h"
#include "kits/base-kit/utils/Precondition.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace QUV::Kit::AccountKit {

using namespace BaseKit::Network;
using namespace SerializedClasses;
using BaseKit::Utils::Precondition;
using host::io::Json;

namespace {

constexpr const char* OnSuccessMissing = "[accountManager] onSuccess callback should be provided";
constexpr const char* OnSuccesMissing = "[accountManager] onSucces callback should be provided";
constexpr const char* OnFailMissing = "[accountManager] onFail callback should be provided";
constexpr const char* CallbackMissing = "callback should be provide";

std::string MissingUser(const QuvUserResponse& r) {
  if (r.user_instance_id.empty()) return "the reply holds no user instance id";
  if (r.access_token.empty() || r.refresh_token.empty()) return "the reply holds no tokens";
  // Refused here rather than stored: a later request would fail to send it as a header at every start.
  if (!AccountKitUtils::IsUsableToken(r.access_token) || !AccountKitUtils::IsUsableToken(r.refresh_token))
    return "the reply holds a token that cannot be sent";
  return {};
}

RequestError ProviderError(std::string detail, std::string serverDetail = {}) {
  return RequestError(RequestErrorStatus::None, 0, std::move(detail), std::move(serverDetail));
}

}  // namespace

std::shared_ptr<WebRequestRetryWrapper> QuvAccountManagerImpl::Wrap(Creator creator) const {
  return std::make_shared<WebRequestRetryWrapper>(
      std::move(creator), WebRequestRetryWrapper::DefaultShouldRetryFunction,
      WebRequestRetryWrapper::UnimportantRequestTimeout, WebRequestRetryWrapper::StandardRequestTimeout, 0);
}

// Made again before a replay, so the header then carries the refreshed token.
QuvAccountManagerImpl::Creator QuvAccountManagerImpl::AuthorizedPost(const std::string& path,
                                                                     std::function<std::string()> body,
                                                                     bool keepResponse) const {
  return [this, url = _authorizationUrl + path, body = std::move(body), keepResponse] {
    auto request = keepResponse ? AccountKitUtils::CreateJsonPostRequestWithResponse(url, body())
                                : AccountKitUtils::CreateJsonPostRequest(url, body());
    if (HasAccessToken()) request->SetRequestHeader("Authorization", _user->Token.AccessToken);
    return request;
  };
}

void QuvAccountManagerImpl::RegisterAnonymousUser(const std::function<void()>& onSuccess, const OnFail& onFail) {
  Precondition::CheckNotNull(onSuccess, OnSuccesMissing);
  Precondition::CheckNotNull(onFail, OnFailMissing);
  std::string body = host::io::Dump(ToJson(AnonymousUserCreationBody{_appKey, _deviceType, _installationId}));
  std::string url = _authorizationUrl + "/user/anonymous/register";
  detail::SendTyped<QuvAnonymousUserResponse>(
      *_requestSender, Wrap([url, body] { return AccountKitUtils::CreateJsonPostRequestWithResponse(url, body); }),
      [](const QuvAnonymousUserResponse& r) { return MissingUser(r); },
      Guarded([this, onSuccess](const QuvAnonymousUserResponse& response) {
        SetAnonymousUser(QuvAccountDataParser::GetAnonymousUser(response));
        onSuccess();
      }),
      GuardedFail(onFail));
}

void QuvAccountManagerImpl::ConnectAnonymousUser(const std::string& anonymousUsername,
                                                 const std::string& anonymousPassword,
                                                 const std::function<void()>& onSuccess, const OnFail& onFail) {
  Precondition::CheckNeitherNullOrEmpty(std::string_view(anonymousPassword), "anonymous password is null");
  Precondition::CheckNeitherNullOrEmpty(std::string_view(anonymousUsername), "anonymous username is null");
  Precondition::CheckNotNull(onSuccess, OnSuccessMissing);
  Precondition::CheckNotNull(onFail, OnFailMissing);
  AnonymousUserLoginBody login;
  login.app_key = _appKey;
  login.device_type = _deviceType;
  login.installation_id = _installationId;
  login.password = anonymousPassword;
  login.username = anonymousUsername;
  std::string body = host::io::Dump(ToJson(login)), url = _authorizationUrl + "/user/anonymous/login";
  detail::SendTyped<QuvUserResponse>(
      *_requestSender, Wrap([url, body] { return AccountKitUtils::CreateJsonPostRequestWithResponse(url, body); }),
      MissingUser, Guarded([this, onSuccess, anonymousUsername, anonymousPassword](const QuvUserResponse& response) {
        WhenAnonymousUserLogged(QuvAccountDataParser::GetAnonymousUser(response, anonymousUsername, anonymousPassword));
        onSuccess();
      }),
      GuardedFail(onFail));
}

void QuvAccountManagerImpl::RegisterUserWithEmail(std::string email, std::string password, bool acceptTerms,
                                                  std::function<void(std::shared_ptr<const EmailUser>)> onSuccess,
                                                  OnFail onFail) {
  std::optional<std::string> givenPassword;
  if (!password.empty()) givenPassword = std::move(password);
  Precondition::CheckNotNull(onSuccess, OnSuccesMissing);
  Precondition::CheckNotNull(onFail, OnFailMissing);
  QuvUserCreationBody creation;
  creation.app_key = _appKey;
  creation.device_type = _deviceType;
  creation.installation_id = _installationId;
  creation.password = givenPassword;
  creation.email = email;
  creation.accept_terms = acceptTerms;
  std::string url = _authorizationUrl + "/user/mail/register";
  // The language is the device's when the request is made.
  Creator creator = [this, url, creation]() mutable {
    creation.lang = _deviceManager->GetLangCode();
    return AccountKitUtils::CreateJsonPostRequestWithResponse(url, host::io::Dump(ToJson(creation)));
  };
  detail::SendTyped<QuvUserResponse>(*_requestSender, Wrap(std::move(creator)), MissingUser,
                                     Guarded([this, onSuccess, email](const QuvUserResponse& response) {
                                       auto user = QuvAccountDataParser::GetEmailUser(response, email);
                                       WhenUserLogged(user);
                                       onSuccess(user);
                                     }),
                                     GuardedFail(onFail));
}

void QuvAccountManagerImpl::ConnectUser(std::string email, std::string password,
                                        std::function<void(std::shared_ptr<const EmailUser>)> onSuccess,
                                        OnFail onFail) {
  Precondition::CheckNotNull(onSuccess, OnSuccessMissing);
  Precondition::CheckNotNull(onFail, OnFailMissing);
  QuvUserLoginBody login;
  login.app_key = _appKey;
  login.device_type = _deviceType;
  login.installation_id = _installationId;
  login.password = std::move(password);
  login.email = email;
  std::string body = host::io::Dump(ToJson(login)), url = _authorizationUrl + "/user/mail/login";
  detail::SendTyped<QuvUserResponse>(
      *_requestSender, Wrap([url, body] { return AccountKitUtils::CreateJsonPostRequestWithResponse(url, body); }),
      MissingUser, Guarded([this, onSuccess, email](const QuvUserResponse& response) {
        auto user = QuvAccountDataParser::GetEmailUser(response, email);
        WhenUserLogged(user);
        onSuccess(user);
      }),
      GuardedFail(onFail));
}

void QuvAccountManagerImpl::AddEmailToAnonymousUser(std::string email, bool acceptTerms,
                                                    std::function<void()> onSuccess, OnFail onFail) {
  Precondition::CheckNotNull(onSuccess, OnSuccessMissing);
  Precondition::CheckNotNull(onFail, OnFailMissing);
  if (!HasAccessToken()) return onFail(AccountKitUtils::GetNotConnectedRequestError());
  std::string body = host::io::Dump(Json{{"email", email}, {"accept_terms", acceptTerms}});
  _requestSender->RequestJob(Wrap(AuthorizedPost(
                                 "/user/me/mail/add", [body] { return body; }, true)),
                             std::function<void()>(Guarded([this, onSuccess, email] {
                               WhenAddEmailToCurrentUser(email);
                               onSuccess();
                             })),
                             GuardedFail(onFail), true);
}

void QuvAccountManagerImpl::AddEmailAndPasswordToAnonymousUser(std::string email, std::optional<std::string> password,
                                                               std::function<void()> onSuccess, OnFail onFail) {
  Precondition::CheckNotNull(onSuccess, OnSuccessMissing);
  Precondition::CheckNotNull(onFail, OnFailMissing);
  if (!HasAccessToken()) return onFail(AccountKitUtils::GetNotConnectedRequestError());
  Json json = Json::object();
  json["email"] = email;
  json["password"] = password ? Json(*password) : Json(nullptr);
  std::string body = host::io::Dump(json);
  _requestSender->RequestJob(Wrap(AuthorizedPost(
                                 "/user/me/mail/add", [body] { return body; }, true)),
                             std::function<void()>(Guarded([this, onSuccess, email] {
                               WhenAddEmailToCurrentUser(email);
                               onSuccess();
                             })),
                             GuardedFail(onFail), true);
}

void QuvAccountManagerImpl::GetMyEmail(std::function<void(const UserEmailState&)> onSuccess, OnFail onFail) {
  Precondition::CheckNotNull(onSuccess, OnSuccessMissing);
  Precondition::CheckNotNull(onFail, OnFailMissing);
  if (!HasAccessToken()) return onFail(AccountKitUtils::GetNotConnectedRequestError());
  Creator creator = [this, url = _apiUrl + "/me/email"] {
    auto request = WebRequest::Get(url);
    if (HasAccessToken()) request->SetRequestHeader("Authorization", _user->Token.AccessToken);
    return request;
  };
  detail::SendTyped<EmailResponse>(
      *_requestSender, Wrap(std::move(creator)), nullptr,
      Guarded([onSuccess](const EmailResponse& r) { onSuccess(QuvAccountDataParser::GetUserEmailState(r)); }),
      GuardedFail(onFail));
}

void QuvAccountManagerImpl::SigninWithProviderAndLinkToAnonymous(ProviderEnum provider, bool acceptTerms,
                                                                 std::function<void()> onSuccess, OnFail onFail) {
  SigninWithProvider(
      provider,
      [this, acceptTerms, onSuccess, onFail](const ProviderCredentials& credentials) {
        LinkProviderToAnonymousUser(credentials, acceptTerms, onSuccess, onFail);
      },
      onFail);
}

void QuvAccountManagerImpl::LinkProviderToAnonymousUser(const ProviderCredentials& providerCredentials,
                                                        bool acceptTerms, const std::function<void()>& onSuccess,
                                                        const OnFail& onFail) {
  LinkProviderToAnonymousUser(providerCredentials.AccessToken, acceptTerms, providerCredentials.ProviderEnum, onSuccess,
                              onFail);
}

void QuvAccountManagerImpl::LinkProviderToAnonymousUser(std::string token, bool acceptTerms, ProviderEnum provider,
                                                        const std::function<void()>& onSuccess, const OnFail& onFail) {
  Precondition::CheckNotNull(onSuccess, CallbackMissing);
  Precondition::CheckNotNull(onFail, CallbackMissing);
  if (!HasAccessToken()) return onFail(AccountKitUtils::GetNotConnectedRequestError());
  std::string body = host::io::Dump(Json{{"token", token}, {"accept_terms", acceptTerms}});
  std::string path = "/user/me/provider/" + BaseKit::EnumUtils::GetEnumCustomStringName(provider) + "/add";
  _requestSender->RequestJob(Wrap(AuthorizedPost(
                                 path, [body] { return body; }, false)),
                             std::function<void()>(Guarded([this, onSuccess, provider] {
                               if (_user)
                                 WhenProviderUserRegister(QuvAccountDataParser::GetProviderUser(*_user, provider));
                               onSuccess();
                             })),
                             GuardedFail(onFail), true);
}

void QuvAccountManagerImpl::SigninWithProvider(ProviderEnum provider,
                                               const std::function<void(const ProviderCredentials&)>& onSuccess,
                                               const OnFail& onFail) {
  Precondition::CheckNotNull(onSuccess, CallbackMissing);
  Precondition::CheckNotNull(onFail, CallbackMissing);
  switch (provider) {
    case ProviderEnum::Facebook:
      return SigninWithFacebookIfInitialize(onSuccess, onFail);
    case ProviderEnum::Apple:
      return SignInWithApple(onSuccess, onFail);
  }
  throw std::out_of_range("provider");
}

void QuvAccountManagerImpl::SignInWithApple(const std::function<void(const ProviderCredentials&)>& onSuccess,
                                            const OnFail& onFail) {
  CancelIosAuthJob();
  try {
    _appleAuthManager->LoginWithAppleId(
        Guarded([this, onSuccess, onFail](const IAppleAuthManager::Credential& credential) {
          CancelIosAuthJob();
          if (!credential.isAppleIdCredential)
            return onFail(ProviderError("cannot get apple access Token from data received"));
          onSuccess(ProviderCredentials(credential.identityToken, ProviderEnum::Apple));
        }),
        Guarded([this, onFail](const IAppleAuthManager::Error& error) {
          CancelIosAuthJob();
          onFail(RequestError(RequestErrorStatus::None, error.code, error.text, error.localizedDescription));
        }));
  } catch (const DummyAuthManager::NotImplemented& e) {
    // Without Sign in with Apple the caller still hears of the attempt.
    return onFail(ProviderError(e.what()));
  }
  _iosAuthJob = BaseKit::Async::MakeJob(UpdateIosAuth(this, _alive), [](bool) {});
  _asyncJobExecutor->Execute(_iosAuthJob);
}

host::Routine QuvAccountManagerImpl::UpdateIosAuth(QuvAccountManagerImpl* self, std::weak_ptr<int> alive) {
  host::log::Info("RunRoutine");
  while (alive.lock()) {
    self->_appleAuthManager->Update();
    co_await host::NextFrame();
  }
}

void QuvAccountManagerImpl::CancelIosAuthJob() {
  if (!_iosAuthJob) return;
  auto job = std::move(_iosAuthJob);
  _iosAuthJob = nullptr;
  _asyncJobExecutor->Cancel(job);
}

void QuvAccountManagerImpl::SigninWithFacebookIfInitialize(
    const std::function<void(const ProviderCredentials&)>& onSuccess, const OnFail& onFail) {
  if (host::sdk::SocialSignIn::Get().IsInitialized()) return InternalSigninWithFacebook(onSuccess, onFail);
  InitializeFacebook([this, onSuccess, onFail] {
    if (host::sdk::SocialSignIn::Get().IsInitialized()) return InternalSigninWithFacebook(onSuccess, onFail);
    onFail(ProviderError("Facebook fail to initialize"));
  });
}

void QuvAccountManagerImpl::InternalSigninWithFacebook(const std::function<void(const ProviderCredentials&)>& onSuccess,
                                                       const OnFail& onFail) {
  host::sdk::SocialSignIn::Get().LogInWithReadPermissions(
      {"public_profile", "email"}, Guarded([onSuccess, onFail](const host::sdk::SocialSignIn::LoginResult& result) {
        if (result.loggedIn && !result.accessToken.empty())
          return onSuccess(ProviderCredentials(result.accessToken, ProviderEnum::Facebook));
        onFail(ProviderError("Facebook Error", result.error));
      }));
}

}  // namespace QUV::Kit::AccountKit
