#pragma once
// A link that goes to a fixed navigation target; without one it leaves the flow. Main thread.
#include "kits/dynamic-screens-kit/actions/ChainAction.h"
#include "kits/dynamic-screens-kit/contracts/Placement.h"

#include <optional>

namespace QUV::Kit::DynamicScreens {

class NavigationAction final : public ChainAction {
 public:
  NavigationAction(std::optional<NavigationTarget> navigationTarget, const ChainServices& services,
                   OperationChainMetadata chainData, int indexInChain);
  ActionType GetActionType() const override { return _navigationTarget ? ActionType::OpenView : ActionType::Next; }

 protected:
  void DoAction() override;

 private:
  std::optional<NavigationTarget> _navigationTarget;
};

// Hands a target to the kit core; an empty target closes every container of the flow.
void NavigateThroughKit(IDynamicScreenKitCore* kitCore, const NavigationTarget& target);

}  // namespace QUV::Kit::DynamicScreens
