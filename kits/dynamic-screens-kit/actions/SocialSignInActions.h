#pragma once
// Sign-in with Apple and with the social network: the provider signs the user in, the users service records
// the consent (and, for the social network, attaches its identity to the account), then the mail status is
// fetched again. Each failure shows at most one pop-up and ends the chain. Main thread.
#include "kits/dynamic-screens-kit/actions/ChainAction.h"

#include <optional>

namespace host::io {
class HttpOperation;
}

namespace QUV::Kit::DynamicScreens {

// The users-service requests both sign-ins send: POST with the account's token, a body of JSON strings.
class UsersServiceRequests {
 public:
  // {"accept_terms":"true"|"false"}, or {} when the page has no consent box.
  static std::string AcceptTermsBody(std::optional<bool> rgpd);
  static std::string FacebookProviderBody(const std::string& facebookToken, std::optional<bool> rgpd);
  // `done` gets whether the request completed with a status below 400.
  static std::shared_ptr<host::io::HttpOperation> Post(const std::string& url, const std::string& accessToken,
                                                       std::string body, std::function<void(bool)> done);
};

class SocialSignInAction : public ChainAction {
 public:
  using ChainAction::ChainAction;

 protected:
  void SendOperationStartAnalytics(const OperationEventParams& body) override;
  void SendOperationSuccessAnalytics(const OperationEventParams& body) override;
  void SendOperationFailureAnalytics(const OperationEventParams& body) override;
  virtual const char* Provider() const = 0;

  // Sends the users-service request and goes on with the mail status once it has answered.
  void TrackRgpdStatus(const std::string& path, const std::string& accessToken, std::string body);
  void HandleRgpdRequestComplete(bool success);
  void HandleMailStatusFetch(bool registered, bool validated);

 private:
  std::shared_ptr<host::io::HttpOperation> _request;
};

class AppleSignInAction final : public SocialSignInAction {
 public:
  using SocialSignInAction::SocialSignInAction;
  ActionType GetActionType() const override { return ActionType::AppleSignIn; }

 protected:
  void DoAction() override;
  const char* Provider() const override { return "apple"; }

 private:
  void HandleSignInComplete(bool success, const std::string& errorMsg);
  std::optional<bool> _rgpdStatus;
};

class FacebookLoginAction final : public SocialSignInAction {
 public:
  using SocialSignInAction::SocialSignInAction;
  ActionType GetActionType() const override { return ActionType::FbSignIn; }

 protected:
  void DoAction() override;
  const char* Provider() const override { return "facebook"; }

 private:
  void HandleFacebookLoginDone(bool loggedIn, const std::string& facebookToken);
};

}  // namespace QUV::Kit::DynamicScreens
