#pragma once
// The rules a button or a follow-up step carries: which step runs after an action succeeded, and which
// navigation target an "open_view" leads to. Rules are tried in order against the rule states. Any thread.
#include "kits/dynamic-screens-kit/config/ActionRules.h"
#include "kits/dynamic-screens-kit/contracts/Placement.h"

#include <vector>

namespace QUV::Kit::DynamicScreens {

struct UserStatusFlags;

// The container's contextual states plus "registered" and "validated", each "true" or "false".
OrderedStringMap BuildRuleStates(const UserStatusFlags& flags, const OrderedStringMap& contextualStates);
// Every condition equals the state of its name; a rule without conditions always holds.
bool RuleHolds(const OrderedStringMap& conditions, const OrderedStringMap& states);

struct ConditionalActionData {
  std::vector<ConditionalActionRule> Rules;
  // The step of the first rule that holds; none when no rule holds or it gives no step.
  const ConditionalActionChainRule* ChooseStep(const OrderedStringMap& states) const;
};

struct ConditionalNavigationTarget {
  std::vector<ConditionalNavigationTargetRule> _rules;
  // A single rule decides alone; no rule that holds gives an empty target.
  NavigationTarget Value(const UserStatusFlags& flags, const OrderedStringMap& pageContainerCurrentStates) const;
};

}  // namespace QUV::Kit::DynamicScreens
