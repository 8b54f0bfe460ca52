/*
 * Reads the conditional rules at run time, once the host has answered with the mail status. Both
 * links here begin with GetMailStatus, store the answer in the shared user flags, then evaluate
 * rules over those flags and the page container's contextual states. One link turns the first rule
 * that holds into a new link, sets it as NextAction and finishes, which starts it; the other turns
 * its rules into a navigation target for the kit core. A chain thus grows one step at a time, as a
 * built step may carry a further rule-reading link behind it.
 */
#include "kits/dynamic-screens-kit/actions/ConditionalAction.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "kits/dynamic-screens-kit/actions/EmailAccountActions.h"
#include "kits/dynamic-screens-kit/actions/NavigationAction.h"
#include "kits/dynamic-screens-kit/actions/SocialSignInActions.h"
#include "kits/dynamic-screens-kit/contracts/IActionsManager.h"
#include "kits/dynamic-screens-kit/contracts/IPageContainer.h"
#include "kits/dynamic-screens-kit/contracts/InquiriesHandler.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"

namespace QUV::Kit::DynamicScreens {
namespace {

// Called from DoAction, so the exception for a missing host lands in GenericAction::Start, which
// ends the link as a failure.
InquiriesHandler& Host(const ChainServices& services) {
  if (!services.inquiriesHandler) throw host::InvalidOperation("The kit has no host to ask");
  return *services.inquiriesHandler;
}

// Resolved when a step runs, not when it is built: a missing manager fails that step's own Start,
// after the conditional action has already succeeded.
IActionsManager& Manager(const ChainServices& services) {
  if (!services.actionsManager) throw host::InvalidOperation("The chain has no actions manager");
  return *services.actionsManager;
}

// The flags are shared with the rest of the chain and optional. Without them the answer is dropped
// and the rules are read against a default UserStatusFlags.
void StoreFlags(const ChainServices& services, bool registered, bool validated) {
  if (!services.userStatusFlags) return;
  services.userStatusFlags->Registered = registered;
  services.userStatusFlags->Validated = validated;
}

}  // namespace

ConditionalAction::ConditionalAction(ConditionalActionData data, const ChainServices& services,
                                     OperationChainMetadata chainData, int indexInChain)
    : ChainAction(services, std::move(chainData), indexInChain), _data(std::move(data)) {}

void ConditionalAction::DoAction() {
  Host(_services).GetMailStatus(
      Guarded([this](bool registered, bool validated) { HandleMailStatusFetch(registered, validated); }));
}

// Flags are stored before any rule is read, as BuildRuleStates takes its values from them.
void ConditionalAction::HandleMailStatusFetch(bool registered, bool validated) {
  StoreFlags(_services, registered, validated);
  // Answered from a host callback: a rule that cannot be read must still end the chain.
  try {
    HandleAllDataFetched();
  } catch (const std::exception& e) {
    host::log::Error("The follow-up of chain {} cannot run: {}", ChainData().Id, e.what());
    // Start's own catch cannot help once DoAction has returned. If the error comes after
    // FinishAction(true) has marked the link finished, this call does nothing.
    FinishAction(false);
  }
}

void ConditionalAction::HandleAllDataFetched() {
  const UserStatusFlags none;
  const auto states = BuildRuleStates(_services.userStatusFlags ? *_services.userStatusFlags : none,
                                      _pageContainer->ContextualStates());
  // Must be set before FinishAction(true), which moves NextAction out and starts it on the spot.
  NextAction = ChooseNextAction(_data.Rules, states);
  FinishAction(true);
}

// Rules are tried in order, and the states a rule names are checked only when its turn comes, so
// an unknown name in a rule after the chosen one goes unnoticed. With rule A false and rule B true
// holding steps x and y, the result is the link for x; y is not used.
std::shared_ptr<GenericAction> ConditionalAction::ChooseNextAction(const std::vector<ConditionalActionRule>& rules,
                                                                   const OrderedStringMap& states) {
  for (const auto& rule : rules) {
    for (const auto& [name, expected] : rule.conditions)
      if (!FindValue(states, name)) throw host::ArgumentError("No state named \"" + name + "\"");
    if (!RuleHolds(rule.conditions, states)) continue;
    // A rule that holds but has no step ends the search; later rules are not tried, and the throw
    // below reports it.
    if (rule.value.empty()) break;
    return CraftNextAction(rule.value.front());
  }
  throw host::FormatError("Could not parse a Next Conditioned Action");
}

std::shared_ptr<GenericAction> ConditionalAction::CraftNextAction(const ConditionalActionChainRule& step) {
  std::shared_ptr<GenericAction> followUp;
  // The step takes this link's own index and its follow-up the next one: a conditional action at
  // index 1 builds a step at 1 and a follow-up at 2, both with the same chain data.
  if (!step.actionsAfterSuccessConditionalRules.empty())
    followUp = std::make_shared<ConditionalAction>(ConditionalActionData{step.actionsAfterSuccessConditionalRules},
                                                   _services, ChainData(), IndexInChain() + 1);
  const int index = IndexInChain();
  auto simple = [&](ActionType type, std::function<void()> run) {
    return std::make_shared<SimpleAction>(std::move(run), type, _services.setLoaderVisible, ChainData(), index,
                                          _services.analyticsSender, _pageContainer);
  };
  // The callbacks below capture s by value, so each holds its own copy of the services and does
  // not depend on this link staying alive.
  const ChainServices& s = _services;
  std::shared_ptr<GenericAction> action;
  switch (ActionsParser::ParseAction(step.action)) {
    case ActionType::Next:
      action = simple(ActionType::Next, [s] { Manager(s).ShowNextPage(); });
      break;
    case ActionType::OpenView: {
      // The target rules are checked while the step is being built, so a step without them ends
      // the chain as a failure of this conditional action and no navigation link starts.
      if (!step.actionParameters || !step.actionParameters->navigationTargetConditionalRules)
        throw host::ArgumentError("The step \"open_view\" has no \"navigationTargetConditionalRules\"");
      ConditionalNavigationTarget target{*step.actionParameters->navigationTargetConditionalRules};
      return std::make_shared<ConditionalNavigationAction>(std::move(target), s, ChainData(), index);
    }
    case ActionType::Close:
      action = simple(ActionType::Close, [s] { Manager(s).ClosePageContainer(); });
      break;
    case ActionType::ReturnToApp:
      action = simple(ActionType::ReturnToApp, [s] { Manager(s).ReturnToApp(); });
      break;
    case ActionType::OpenURL:
      throw host::ArgumentError("A follow-up step cannot open a link");
    case ActionType::Login:
      action = std::make_shared<LoginAction>(s, ChainData(), index);
      break;
    case ActionType::Register:
      action = std::make_shared<RegisterAction>(s, ChainData(), index);
      break;
    case ActionType::AppleSignIn:
      action = std::make_shared<AppleSignInAction>(s, ChainData(), index);
      break;
    case ActionType::FbSignIn:
      action = std::make_shared<FacebookLoginAction>(s, ChainData(), index);
      break;
    // The callback calls a member of this link, so it holds self as well as this. FinishAction
    // moves the step out of NextAction before starting it, so the two links do not go on owning
    // each other. The parameters are copied for the same later run.
    case ActionType::SetContextualStates:
      action = simple(ActionType::SetContextualStates,
                      [this, self = shared_from_this(), parameters = step.actionParameters] {
                        TriggerContextualStatesChanges(parameters);
                      });
      break;
    case ActionType::appAction: {
      // Worked out now from the chain's origin: true for a chain of type User, false for other
      // origins.
      const bool manual = ChainData().Origin.Type == OperationChainOriginType::User;
      action = simple(ActionType::appAction, [s, manual] { Manager(s).ShowRewardedVideo(manual); });
      break;
    }
  }
  // Null when the step has no follow-up rules, which ends the chain after it. Otherwise the
  // follow-up runs only if the step succeeds.
  action->NextAction = std::move(followUp);
  return action;
}

// Applies the changes in list order. Missing parameters throw and so fail the step, while a
// container that has gone makes this return quietly and the step still succeeds.
void ConditionalAction::TriggerContextualStatesChanges(const std::optional<ActionParameters>& actionParameters) {
  if (!actionParameters) throw host::ArgumentError("The step has no \"contextualStateActions\"");
  auto* container = LivePageContainer();
  if (!container) return;
  for (const auto& change : actionParameters->contextualStateActions)
    container->HandleContextualStateChange(change.contextualStateIdentifier, change.targetValue);
}

ConditionalNavigationAction::ConditionalNavigationAction(ConditionalNavigationTarget conditionalTarget,
                                                         const ChainServices& services,
                                                         OperationChainMetadata chainData, int indexInChain)
    : ChainAction(services, std::move(chainData), indexInChain), _conditionalTarget(std::move(conditionalTarget)) {}

void ConditionalNavigationAction::DoAction() {
  Host(_services).GetMailStatus(
      Guarded([this](bool registered, bool validated) { HandleMailStatusFetch(registered, validated); }));
}

// The fresh flags are stored first, so the target is chosen from the host's latest answer together
// with the container's current contextual states.
void ConditionalNavigationAction::HandleMailStatusFetch(bool registered, bool validated) {
  StoreFlags(_services, registered, validated);
  FinishAction(true);
  const UserStatusFlags none;
  const auto target = _conditionalTarget.Value(_services.userStatusFlags ? *_services.userStatusFlags : none,
                                               _pageContainer->ContextualStates());
  NavigateThroughKit(_services.kitCore, target);
}

}  // namespace QUV::Kit::DynamicScreens
