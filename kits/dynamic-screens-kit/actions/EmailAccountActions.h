#pragma once
// E-mail log-in and registration with the credentials of the page on screen; both go through the host and
// report themselves as "quv" account events. Main thread.
#include "kits/dynamic-screens-kit/actions/ChainAction.h"

namespace QUV::Kit::DynamicScreens {

class LoginAction final : public ChainAction {
 public:
  using ChainAction::ChainAction;
  ActionType GetActionType() const override { return ActionType::Login; }

 protected:
  void DoAction() override;
  void SendOperationStartAnalytics(const OperationEventParams& body) override;
  void SendOperationSuccessAnalytics(const OperationEventParams& body) override;
  void SendOperationFailureAnalytics(const OperationEventParams& body) override;

 private:
  void HandleLoginEnd(bool success, const std::string& errorMsg);
};

class RegisterAction final : public ChainAction {
 public:
  using ChainAction::ChainAction;
  ActionType GetActionType() const override { return ActionType::Register; }

 protected:
  void DoAction() override;
  void SendOperationStartAnalytics(const OperationEventParams& body) override;
  void SendOperationSuccessAnalytics(const OperationEventParams& body) override;
  void SendOperationFailureAnalytics(const OperationEventParams& body) override;

 private:
  void HandleRegistrationEnd(bool success, const std::string& errorMsg);
};

// The host's answer to a rewarded-video request decides; on success the chain goes on out of the flow.
class RewardedVideoAction final : public ChainAction {
 public:
  using ChainAction::ChainAction;
  ActionType GetActionType() const override { return ActionType::appAction; }

 protected:
  void DoAction() override;

 private:
  void HandleVideoWatched(bool success, const std::string& errorMessage);
};

}  // namespace QUV::Kit::DynamicScreens
