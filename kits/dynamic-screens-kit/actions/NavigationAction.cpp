/*
 * Sends a link's navigation target to the kit core and then finishes with success. A link without
 * a target passes a default-constructed one, and the rule-based navigation link shares the same
 * hand-over function.
 */
#include "kits/dynamic-screens-kit/actions/NavigationAction.h"

#include "host/core/Log.h"
#include "kits/dynamic-screens-kit/contracts/IDynamicScreenKitCore.h"

namespace QUV::Kit::DynamicScreens {

NavigationAction::NavigationAction(std::optional<NavigationTarget> navigationTarget, const ChainServices& services,
                                   OperationChainMetadata chainData, int indexInChain)
    : ChainAction(services, std::move(chainData), indexInChain), _navigationTarget(std::move(navigationTarget)) {}

void NavigationAction::DoAction() {
  NavigateThroughKit(_services.kitCore, _navigationTarget.value_or(NavigationTarget{}));
  FinishAction(true);
}

// A missing core is logged and not thrown, so the calling link still ends as a success.
void NavigateThroughKit(IDynamicScreenKitCore* kitCore, const NavigationTarget& target) {
  if (!kitCore) {
    host::log::Error("No kit core to navigate to \"{}\"", target.Target);
    return;
  }
  kitCore->NavigateToTarget(target);
}

}  // namespace QUV::Kit::DynamicScreens
