#pragma once
// The links that read the rules: a conditional action picks and builds the step that follows a successful
// action, a conditional navigation action picks where an "open_view" leads. Both first ask the host for the
// mail status, so that the rules see fresh flags. Main thread.
#include "kits/dynamic-screens-kit/actions/ChainAction.h"
#include "kits/dynamic-screens-kit/rules/ConditionalRules.h"

namespace QUV::Kit::DynamicScreens {

class ConditionalAction final : public ChainAction {
 public:
  ConditionalAction(ConditionalActionData data, const ChainServices& services, OperationChainMetadata chainData,
                    int indexInChain);
  // Its loader origin is the next page's and its operation "continue": nothing configures another.
  ActionType GetActionType() const override { return ActionType::Next; }

  // The first rule that holds gives the step. A rule naming a state that does not exist is an ArgumentError;
  // no rule that holds, or one without a step, is a FormatError.
  std::shared_ptr<GenericAction> ChooseNextAction(const std::vector<ConditionalActionRule>& rules,
                                                  const OrderedStringMap& states);
  // The link of one step, with its own follow-up conditional action chained after it where it has rules.
  // ArgumentError for "open_url", which no step may use.
  std::shared_ptr<GenericAction> CraftNextAction(const ConditionalActionChainRule& step);

 protected:
  void DoAction() override;

 private:
  void HandleMailStatusFetch(bool registered, bool validated);
  void HandleAllDataFetched();
  void TriggerContextualStatesChanges(const std::optional<ActionParameters>& actionParameters);

  ConditionalActionData _data;
};

class ConditionalNavigationAction final : public ChainAction {
 public:
  ConditionalNavigationAction(ConditionalNavigationTarget conditionalTarget, const ChainServices& services,
                              OperationChainMetadata chainData, int indexInChain);
  ActionType GetActionType() const override { return ActionType::OpenView; }

 protected:
  void DoAction() override;

 private:
  void HandleMailStatusFetch(bool registered, bool validated);

  ConditionalNavigationTarget _conditionalTarget;
};

}  // namespace QUV::Kit::DynamicScreens
