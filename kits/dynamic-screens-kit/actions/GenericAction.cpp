/*
 * Runs one link of a chain from start to finish. Start shows the loader, reports the start and
 * calls DoAction; FinishAction, called at once or later from a callback, reports the result, hides
 * the loader and starts the next link on success. The finished flag makes the end happen once,
 * whichever path reaches it first. Links must be owned by a shared_ptr, because both methods take
 * a reference to themselves to survive the callbacks they make.
 */
#include "kits/dynamic-screens-kit/actions/GenericAction.h"

#include "host/core/Log.h"
#include "kits/dynamic-screens-kit/contracts/IPageContainer.h"
#include "kits/dynamic-screens-kit/contracts/Placement.h"

#include <array>
#include <utility>

namespace QUV::Kit::DynamicScreens {

GenericAction::GenericAction(LoaderCallback setLoaderVisible, OperationChainMetadata chainData, int indexInChain,
                             IAnalyticsSender* analyticsSender, IPageContainer* pageContainer)
    : _analyticsSender(analyticsSender),
      _pageContainer(pageContainer),
      SetLoaderVisible(std::move(setLoaderVisible)),
      _chainData(std::move(chainData)),
      _indexInChain(indexInChain) {}

void GenericAction::Start() {
  auto self = shared_from_this();  // a callback may drop the last other owner
  if (SetLoaderVisible) SetLoaderVisible(true, GetActionType());
  SendOperationStartAnalytics(GenerateAnalyticsBody());
  try {
    DoAction();
  } catch (const std::exception& e) {
    // A link that cannot run must not leave the loader up: the chain ends as a failure.
    host::log::Error("Action {} of chain {} failed: {}", ActionsParser::FormatAction(GetActionType()), _chainData.Id,
                     e.what());
    // DoAction may have finished the link before it threw; that result then stands.
    if (!_finished) FinishAction(false);
  }
}

void GenericAction::FinishAction(bool successful) {
  if (_finished) return;
  // Set before any callback runs, so a nested call to FinishAction returns at once.
  _finished = true;
  auto self = shared_from_this();
  const auto body = GenerateAnalyticsBody();
  if (successful)
    SendOperationSuccessAnalytics(body);
  else
    SendOperationFailureAnalytics(body);
  HandleActionDone(successful);
  // Hidden before the next link starts, because that link shows the loader again under its own
  // type. Login followed by a conditional action gives: shown for Login, hidden for Login, shown
  // for Next. The other way round, the late hide would hit the new link's loader.
  if (SetLoaderVisible) SetLoaderVisible(false, GetActionType());
  if (successful && NextAction) {
    // Moved out so that the finished link no longer owns the rest of the chain. After a failure
    // NextAction stays where it is, unstarted.
    std::shared_ptr<GenericAction> next = std::move(NextAction);
    next->Start();
  }
}

OperationEventParams GenericAction::GenerateAnalyticsBody() const {
  const auto operation = ActionsParser::FormatAction(GetActionType());
  auto* container = LivePageContainer();
  // Without a live container the five placement and flow fields stay empty, but the operation,
  // chain and index are still reported.
  if (!container) return {{}, {}, {}, {}, {}, operation, _chainData, _indexInChain};
  const auto& placement = container->GetPlacementData();
  const auto& flow = container->CurrentNavigationFlow();
  return {placement.Key,
          placement.DisplayAttemptId,
          flow.NavigationPackId(),
          flow.NavigationGraphId(),
          flow.FlowId(),
          operation,
          _chainData,
          _indexInChain};
}

SimpleAction::SimpleAction(std::function<void()> callback, ActionType type, LoaderCallback setLoaderVisible,
                           OperationChainMetadata chainData, int indexInChain, IAnalyticsSender* analyticsSender,
                           IPageContainer* pageContainer)
    : GenericAction(std::move(setLoaderVisible), std::move(chainData), indexInChain, analyticsSender, pageContainer),
      _callback(std::move(callback)),
      _type(type) {}

// An empty callback counts as success. One that throws skips FinishAction(true), and Start ends
// the link as a failure.
void SimpleAction::DoAction() {
  if (_callback) _callback();
  FinishAction(true);
}

std::optional<LoaderEvents::LoaderOrigin> ConvertActionToLoaderOrigin(ActionType type) {
  using O = LoaderEvents::LoaderOrigin;
  // Keep the size equal to the number of rows: a spare slot would be a value-initialized pair that
  // could match an action type by accident.
  static constexpr std::array<std::pair<ActionType, O>, 9> Origins{{
      {ActionType::Next, O::NavigationNext},
      {ActionType::OpenView, O::NavigationOpenView},
      {ActionType::Close, O::NavigationNextClose},
      {ActionType::ReturnToApp, O::NavigationReturnApp},
      {ActionType::Login, O::Login},
      {ActionType::Register, O::Register},
      {ActionType::AppleSignIn, O::AppleSignIn},
      {ActionType::FbSignIn, O::FacebookLogin},
      {ActionType::appAction, O::RewardedVideo},
  }};
  for (auto [t, origin] : Origins)
    if (t == type) return origin;
  return std::nullopt;
}

}  // namespace QUV::Kit::DynamicScreens
