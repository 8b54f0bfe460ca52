/*
 * Gives chain links their services and one way to show a message: the popup callback when it is
 * set, otherwise the native dialog.
 */
#include "kits/dynamic-screens-kit/actions/ChainAction.h"

#include "host/core/Log.h"
#include "host/device/Dialog.h"

namespace QUV::Kit::DynamicScreens {

// The base receives just the parts it needs, while the full set is kept for the links built on
// this class.
ChainAction::ChainAction(const ChainServices& services, OperationChainMetadata chainData, int indexInChain)
    : GenericAction(services.setLoaderVisible, std::move(chainData), indexInChain, services.analyticsSender,
                    services.pageContainer),
      _services(services) {}

void ChainAction::ShowInformationPopup(const std::string& title, const std::string& message,
                                       const std::string& button) const {
  if (_services.popup)
    _services.popup(title, message, button);
  else
    ShowNativeInformationPopup(title, message, button);
}

void ShowNativeInformationPopup(const std::string& title, const std::string& message, const std::string& button) {
  // A std::exception from the dialog ends as a warning, so it does not reach the calling link. The
  // user's choice is ignored.
  try {
    host::device::ShowDialog({title, message, button, std::nullopt}, [](host::device::DialogChoice) {});
  } catch (const std::exception& e) {
    // Without a scene there is nowhere to show it; the chain still ends as it must.
    host::log::Warn("{}: {} ({})", title, message, e.what());
  }
}

}  // namespace QUV::Kit::DynamicScreens
