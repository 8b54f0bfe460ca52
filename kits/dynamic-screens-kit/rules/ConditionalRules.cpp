/*
 * Matches a rule's conditions against named string states and lets the first rule that holds
 * decide. BuildRuleStates makes the states, and both choosers test their rules with RuleHolds.
 */
#include "kits/dynamic-screens-kit/rules/ConditionalRules.h"

#include "kits/dynamic-screens-kit/utils/ApplicationData.h"

#include <algorithm>

namespace QUV::Kit::DynamicScreens {

OrderedStringMap BuildRuleStates(const UserStatusFlags& flags, const OrderedStringMap& contextualStates) {
  OrderedStringMap states = contextualStates;
  // A flag that is not known yet counts as "false", so a rule can test for "false" but not for
  // unknown.
  states.emplace_back("registered", flags.Registered.value_or(false) ? "true" : "false");
  states.emplace_back("validated", flags.Validated.value_or(false) ? "true" : "false");
  return states;
}

bool RuleHolds(const OrderedStringMap& conditions, const OrderedStringMap& states) {
  return std::ranges::all_of(conditions, [&](const auto& condition) {
    // A condition on a state that is not in the list fails, even if it asks for "false".
    const auto* value = FindValue(states, condition.first);
    return value && *value == condition.second;
  });
}

const ConditionalActionChainRule* ConditionalActionData::ChooseStep(const OrderedStringMap& states) const {
  // The search stops at the first rule that holds, even if it carries no step. The result points
  // into Rules and is valid only while they stay unchanged.
  for (const auto& rule : Rules)
    if (RuleHolds(rule.conditions, states)) return rule.value.empty() ? nullptr : &rule.value.front();
  return nullptr;
}

NavigationTarget ConditionalNavigationTarget::Value(const UserStatusFlags& flags,
                                                    const OrderedStringMap& pageContainerCurrentStates) const {
  if (_rules.size() == 1) return {_rules.front().value};
  const auto states = BuildRuleStates(flags, pageContainerCurrentStates);
  for (const auto& rule : _rules)
    if (RuleHolds(rule.conditions, states)) return {rule.value};
  return {};
}

}  // namespace QUV::Kit::DynamicScreens
