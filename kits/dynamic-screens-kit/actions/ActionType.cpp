/*
 * Translates between action keywords and enum members through one table, searched from the front
 * in both directions.
 */
#include "kits/dynamic-screens-kit/actions/ActionType.h"

#include <array>
#include <utility>

namespace QUV::Kit::DynamicScreens {
namespace {

// A new enum member needs a row here: without one no keyword parses to it, and it is formatted as
// "continue".
constexpr std::array<std::pair<ActionType, std::string_view>, 11> Keywords{{
    {ActionType::Next, "continue"},
    {ActionType::OpenView, "open_view"},
    {ActionType::Close, "leave"},
    {ActionType::ReturnToApp, "return_app"},
    {ActionType::OpenURL, "open_url"},
    {ActionType::Login, "login"},
    {ActionType::Register, "register"},
    {ActionType::AppleSignIn, "apple_sign_in"},
    {ActionType::FbSignIn, "facebook_sign_in"},
    {ActionType::SetContextualStates, "setContextualStates"},
    {ActionType::appAction, "app_action"},
}};

}  // namespace

namespace ActionsParser {

ActionType ParseAction(std::optional<std::string_view> actionKey) {
  if (!actionKey) return ActionType::Next;
  for (auto [type, keyword] : Keywords)
    if (keyword == *actionKey) return type;
  // A differently cased keyword ends up here too: "Login" gives Next, while "login" gives Login.
  return ActionType::Next;
}

std::string FormatAction(ActionType type) {
  for (auto [member, keyword] : Keywords)
    if (member == type) return std::string(keyword);
  return "continue";
}

}  // namespace ActionsParser
}  // namespace QUV::Kit::DynamicScreens
