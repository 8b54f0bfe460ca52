#pragma once
// A pressable view: its press runs the configured action through the container's actions manager, or opens
// a web link. Main thread.
#include "kits/dynamic-screens-kit/actions/ActionType.h"
#include "kits/dynamic-screens-kit/rules/ConditionalRules.h"
#include "kits/dynamic-screens-kit/views/UiElement.h"

#include <functional>
#include <string_view>

namespace host::ui {
class Button;
}

namespace QUV::Kit::DynamicScreens {

class IActionsManager;
class IAnalyticsSender;

class ButtonView final : public UiElement {
 public:
  void SetReferences(IActionsManager& actionsManager, IAnalyticsSender* analyticsSender);
  bool SpecializedSetup(const AssetsGraph* assetsGraph) override;
  void OnButtonClick();
  std::string EnrichUrl(const std::string& baseUrl) const;
  void TriggerContextualStatesChanges();
  // Where web links go; the desktop's opener unless a test sets its own.
  std::function<bool(std::string_view)> OpenLink;

  ActionType GetActionType() const { return _actionType; }

 protected:
  void OnStart() override;

 private:
  void ApplySignInLook(const Sprite& picture, bool apple);

  host::ui::Button* _button = nullptr;
  IActionsManager* _actionsManager = nullptr;
  ActionParameters _actionDescription;
  ActionType _actionType = ActionType::Next;
  std::string _actionParameter;
  std::string _url;
  ConditionalActionData _postActionBehaviour;
  ConditionalNavigationTarget _openViewTarget;
  bool _insertTracking = false;
  std::vector<ContextualStateAction> _changeContextualStatesActions;
  host::Subscription _click;
};

}  // namespace QUV::Kit::DynamicScreens
