#pragma once
// The action vocabulary of the configuration: a button's keyword and a follow-up step's keyword. Keywords
// match exactly; anything unknown, or no keyword, means moving to the next page. Any thread.
#include <optional>
#include <string>
#include <string_view>

namespace QUV::Kit::DynamicScreens {

enum class ActionType {
  Next,
  OpenView,
  Close,
  ReturnToApp,
  OpenURL,
  Login,
  Register,
  AppleSignIn,
  FbSignIn,
  SetContextualStates,
  appAction,
};

namespace ActionsParser {
ActionType ParseAction(std::optional<std::string_view> actionKey);
// The keyword of a member; "continue" for Next and for a value outside the enum.
std::string FormatAction(ActionType type);
}  // namespace ActionsParser

}  // namespace QUV::Kit::DynamicScreens
