#pragma once
// What a page container's buttons ask of it; one per page container. Main thread.

namespace QUV::Kit::DynamicScreens {

// Defined with the conditional actions.
struct ConditionalNavigationTarget;
struct ConditionalActionData;

class IActionsManager {
 public:
  virtual ~IActionsManager() = default;
  // On the last slide the container closes.
  virtual void ShowNextPage() = 0;
  virtual void ClosePageContainer() = 0;
  // Closes every page container of the flow.
  virtual void ReturnToApp() = 0;
  virtual void StartNavigationFlow(bool manualIntent, const ConditionalNavigationTarget& navigationTarget) = 0;
  virtual void ShowRewardedVideo(bool manualIntent) = 0;
  // Each runs the account action and then the follow-up rules.
  virtual void StartRegisterFlow(bool manualIntent, const ConditionalActionData& postActionTarget) = 0;
  virtual void StartLoginFlow(bool manualIntent, const ConditionalActionData& postActionTarget) = 0;
  virtual void StartAppleLoginFlow(bool manualIntent, const ConditionalActionData& postActionTarget) = 0;
  virtual void StartFacebookLoginFlow(bool manualIntent, const ConditionalActionData& postActionTarget) = 0;
};

}  // namespace QUV::Kit::DynamicScreens
