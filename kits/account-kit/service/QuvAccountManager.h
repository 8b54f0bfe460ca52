#pragma once
// The one current user of the users service for this installation, and the account operations. Every
// operation returns at once; its outcome comes through exactly one of its callbacks, on the main thread.
// Main thread only.
#include "host/core/Event.h"
#include "kits/account-kit/model/QuvUser.h"
#include "kits/account-kit/network/UsersServiceRecords.h"
#include "kits/base-kit/network/RequestError.h"

#include <functional>
#include <memory>
#include <string>

namespace QUV::Kit::AccountKit {

using OnFail = std::function<void(const BaseKit::Network::RequestError&)>;

class QuvAccountManager {
 public:
  virtual ~QuvAccountManager() = default;

  // After a new user logged in or registered; not when the stored one is loaded.
  virtual host::Event<>& OnUserLogged() = 0;
  // Once, when IsReady turns true. With a stored user that happens before anyone can subscribe: test IsReady.
  virtual host::Event<>& OnReady() = 0;
  virtual bool IsReady() const = 0;
  // None while there is no user.
  virtual std::shared_ptr<const QuvUser> User() const = 0;

  // An empty password registers without one.
  virtual void RegisterUserWithEmail(std::string email, std::string password, bool acceptTerms,
                                     std::function<void(std::shared_ptr<const EmailUser>)> onSuccess,
                                     OnFail onFail) = 0;
  virtual void SigninWithProviderAndLinkToAnonymous(ProviderEnum provider, bool acceptTerms,
                                                    std::function<void()> onSuccess, OnFail onFail) = 0;
  virtual void ConnectUser(std::string email, std::string password,
                           std::function<void(std::shared_ptr<const EmailUser>)> onSuccess, OnFail onFail) = 0;
  virtual void AddEmailToAnonymousUser(std::string email, bool acceptTerms, std::function<void()> onSuccess,
                                       OnFail onFail) = 0;
  // No password sends "password": null.
  virtual void AddEmailAndPasswordToAnonymousUser(std::string email, std::optional<std::string> password,
                                                  std::function<void()> onSuccess, OnFail onFail) = 0;
  virtual void GetMyEmail(std::function<void(const UserEmailState&)> onSuccess, OnFail onFail) = 0;
};

}  // namespace QUV::Kit::AccountKit
