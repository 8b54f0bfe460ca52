#pragma once
// The account service over the users service. Requests run as jobs of the executor and go through one sender
// that refreshes a refused access token and replays the request once. Every change of the user is written to
// the account file at once. Main thread only; it must outlive the requests it started.
#include "kits/account-kit/service/AppleAuthManager.h"
#include "kits/account-kit/service/QuvAccountManager.h"
#include "kits/account-kit/storage/QuvAccountStorage.h"
#include "kits/base-kit/async/AsyncJob.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/network/RequestSender.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QUV::Kit::AccountKit {

// Base addresses of the users service, each in its production and development form; paths are appended.
struct UsersServiceUrls {
  std::string productionAuthorization, productionApi;
  std::string developmentAuthorization, developmentApi;
};

// Where anonymous credentials would be shared with sibling apps on iOS; it shares nothing on any platform here.
class iOSAppGroupBridge {
 public:
  iOSAppGroupBridge(bool isProd, std::string appGroup) : _appGroup(std::move(appGroup)), _isProd(isProd) {}
  std::optional<std::string> GetUsername() const { return std::nullopt; }
  std::optional<std::string> GetUserPassword() const { return std::nullopt; }
  void SetUsername(const std::string&) {}
  void SetPassword(const std::string&) {}
  const std::string& AppGroup() const { return _appGroup; }
  bool IsProd() const { return _isProd; }

 private:
  std::string _appGroup;
  bool _isProd;
};

class QuvAccountManagerImpl final : public QuvAccountManager {
 public:
  using Sender = BaseKit::Network::RefreshTokenRequestSender;

  QuvAccountManagerImpl(std::unique_ptr<QuvAccountStorage> storage, BaseKit::Devices::DeviceManager* deviceManager,
                        std::unique_ptr<Sender> requestSender, std::unique_ptr<IAppleAuthManager> appleAuthManager,
                        BaseKit::Async::AsyncJobExecutor* asyncJobExecutor, std::string deviceType,
                        std::string installationId, std::string appKey, std::string appGroup, bool isProd,
                        const UsersServiceUrls& urls);
  ~QuvAccountManagerImpl() override;

  host::Event<>& OnUserLogged() override { return _onUserLogged; }
  host::Event<>& OnReady() override { return _onReady; }
  bool IsReady() const override { return _isReady; }
  std::shared_ptr<const QuvUser> User() const override { return _user; }

  void RegisterUserWithEmail(std::string email, std::string password, bool acceptTerms,
                             std::function<void(std::shared_ptr<const EmailUser>)> onSuccess, OnFail onFail) override;
  void SigninWithProviderAndLinkToAnonymous(ProviderEnum provider, bool acceptTerms, std::function<void()> onSuccess,
                                            OnFail onFail) override;
  void ConnectUser(std::string email, std::string password,
                   std::function<void(std::shared_ptr<const EmailUser>)> onSuccess, OnFail onFail) override;
  void AddEmailToAnonymousUser(std::string email, bool acceptTerms, std::function<void()> onSuccess,
                               OnFail onFail) override;
  void AddEmailAndPasswordToAnonymousUser(std::string email, std::optional<std::string> password,
                                          std::function<void()> onSuccess, OnFail onFail) override;
  void GetMyEmail(std::function<void(const UserEmailState&)> onSuccess, OnFail onFail) override;

  // The start-up requests; public, but only the service itself calls them.
  void RegisterAnonymousUser(const std::function<void()>& onSuccess, const OnFail& onFail);
  void LinkProviderToAnonymousUser(const ProviderCredentials& providerCredentials, bool acceptTerms,
                                   const std::function<void()>& onSuccess, const OnFail& onFail);
  void LinkProviderToAnonymousUser(std::string token, bool acceptTerms, ProviderEnum provider,
                                   const std::function<void()>& onSuccess, const OnFail& onFail);
  void ConnectAnonymousUser(const std::string& anonymousUsername, const std::string& anonymousPassword,
                            const std::function<void()>& onSuccess, const OnFail& onFail);
  std::optional<std::string> GetApiToken() const;
  std::optional<std::string> GetRefreshToken() const;

 private:
  // A request that waits for the end of a connection.
  class PendingRequest {
   public:
    PendingRequest(OnFail onFail, std::function<void()> sendRequest)
        : _onFail(std::move(onFail)), _sendRequest(std::move(sendRequest)) {}
    void SendRequest() const { _sendRequest(); }
    void FailTheRequest() const;

   private:
    OnFail _onFail;
    std::function<void()> _sendRequest;
  };

  void InitializeFacebook(std::function<void()> callback = {});
  void InitializeUserConnection();
  void InitializeAnonymousUser();
  void SetIsReady();
  void SetAnonymousUser(const std::shared_ptr<AnonymousUser>& user);
  void WhenAnonymousUserRegister(const std::shared_ptr<AnonymousUser>& user) { SetAnonymousUser(user); }
  void WhenAnonymousUserLogged(const std::shared_ptr<AnonymousUser>& user) { SetAnonymousUser(user); }
  void OnFailLoginOrRegister();
  void WhenUserLogged(const std::shared_ptr<EmailUser>& user);
  void WhenAddEmailToCurrentUser(const std::string& email);
  void WhenProviderUserRegister(const std::shared_ptr<ProviderUser>& user);
  bool HasAccessToken() const;

  void SigninWithProvider(ProviderEnum provider, const std::function<void(const ProviderCredentials&)>& onSuccess,
                          const OnFail& onFail);
  void SignInWithApple(const std::function<void(const ProviderCredentials&)>& onSuccess, const OnFail& onFail);
  void SigninWithFacebookIfInitialize(const std::function<void(const ProviderCredentials&)>& onSuccess,
                                      const OnFail& onFail);
  void InternalSigninWithFacebook(const std::function<void(const ProviderCredentials&)>& onSuccess,
                                  const OnFail& onFail);
  void CancelIosAuthJob();
  static host::Routine UpdateIosAuth(QuvAccountManagerImpl* self, std::weak_ptr<int> alive);

  void AddAPendingRequest(std::function<void()> sendRequest, OnFail onFail);
  void UnstackPendingRequests();
  void RunAllRequestFromPending();
  void FailPendingStack();

  // The wire layer.
  using Creator = BaseKit::Network::WebRequestRetryWrapper::RequestCreator;
  std::shared_ptr<BaseKit::Network::WebRequestRetryWrapper> Wrap(Creator creator) const;
  Creator AuthorizedPost(const std::string& path, std::function<std::string()> body, bool keepResponse) const;
  bool ShouldRefreshToken(const BaseKit::Network::IWebRequestRetryWrapper& requestWrapper) const;
  std::unique_ptr<BaseKit::Network::WebRequest> RefreshTokenRequestCreator() const;
  void RefreshTokenCallback(const std::string& rawBody);
  // Guards callbacks that may arrive after the service is gone.
  template <class F>
  auto Guarded(F f) const;
  // The same for a failure from the users service, which then reaches the caller without secrets.
  OnFail GuardedFail(const OnFail& onFail) const;
  // Writes the current user to the account file; a file that cannot be written leaves the user in memory for
  // this run, so the operation still answers.
  void Persist();

  bool _isReady = false;
  std::shared_ptr<QuvUser> _user;
  host::Event<> _onUserLogged, _onReady;
  std::string _authorizationUrl;
  std::string _apiUrl;
  std::string _deviceType;
  std::string _installationId;
  std::string _appKey;
  std::unique_ptr<QuvAccountStorage> _storage;
  BaseKit::Devices::DeviceManager* _deviceManager;
  std::unique_ptr<iOSAppGroupBridge> _iOSAppGroupBridge;
  std::unique_ptr<Sender> _requestSender;
  std::unique_ptr<IAppleAuthManager> _appleAuthManager;
  BaseKit::Async::AsyncJobExecutor* _asyncJobExecutor;
  bool _isConnectionInProgress = false;
  BaseKit::Async::AsyncJobPtr _iosAuthJob;
  std::vector<PendingRequest> _pendingRequests;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace QUV::Kit::AccountKit

namespace QUV::Kit::AccountKit {

template <class F>
auto QuvAccountManagerImpl::Guarded(F f) const {
  return [alive = std::weak_ptr<int>(_alive), f = std::move(f)](auto&&... args) {
    if (alive.lock()) f(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace QUV::Kit::AccountKit
