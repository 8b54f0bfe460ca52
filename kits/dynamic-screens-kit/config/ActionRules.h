#pragma once
// What a button's action carries: its parameters and the rules that pick what runs after it succeeded.
// Plain data filled by the configuration reader. Any thread.
#include "kits/dynamic-screens-kit/config/DynamicConfiguration.h"

#include <optional>
#include <string>
#include <vector>

namespace QUV::Kit::DynamicScreens {

struct ContextualStateAction {
  std::string contextualStateIdentifier;
  std::string targetValue;
};

// `value` names a navigation target of the current graph.
struct ConditionalNavigationTargetRule {
  OrderedStringMap conditions;  // state name -> expected value
  std::string value;
};

struct ActionParameters {
  std::optional<std::string> actionParameter;  // "custom": keep the button's own picture
  std::optional<std::string> url;
  bool insert_tracking = false;
  std::vector<ContextualStateAction> contextualStateActions;
  std::optional<std::vector<ConditionalNavigationTargetRule>> navigationTargetConditionalRules;
  std::optional<std::string> buttonStyle;  // "black", "white", "white_outline"
};

struct ConditionalActionChainRule;

struct ConditionalActionRule {
  OrderedStringMap conditions;
  std::vector<ConditionalActionChainRule> value;  // only the first entry is used
};

struct ConditionalActionChainRule {
  std::optional<std::string> action;  // an action name; anything unknown reads as "continue"
  std::optional<ActionParameters> actionParameters;
  std::vector<ConditionalActionRule> actionsAfterSuccessConditionalRules;  // nested without limit
};

}  // namespace QUV::Kit::DynamicScreens
