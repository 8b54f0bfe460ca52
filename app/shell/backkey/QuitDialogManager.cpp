#include "app/shell/backkey/QuitDialogManager.h"

#include "app/shell/backkey/QuitGate.h"
#include "host/device/Dialog.h"
#include "kits/base-kit/utils/Precondition.h"

namespace QuitDialog {

using QUV::Kit::BaseKit::Utils::Precondition;

QuitDialogManagerImpl::QuitDialogManagerImpl(GlobalInput::GlobalInputManager* globalInputManager)
    : _globalInputManager(globalInputManager) {
  Precondition::CheckNotNull(globalInputManager);
  _registered = _globalInputManager->AddOnBackPressedListeners(this, GlobalInput::GlobalInputManager::Priority::Quit);
}

QuitDialogManagerImpl::~QuitDialogManagerImpl() { *_alive = false; }

void QuitDialogManagerImpl::Destroy() {
  if (std::exchange(_registered, false)) _globalInputManager->RemoveOnBackPressedListeners(this);
}

bool QuitDialogManagerImpl::OnBackPressed() {
  ShowDialog();
  return true;
}

void QuitDialogManagerImpl::ShowDialog() {
  // A second press while the question is on screen would stack a second one over it.
  if (_dialogOpen) return;
  _dialogOpen = true;
  // Escape answers the dialog's cancel button, so "Cancel" is that one: a back press never quits by itself.
  host::device::DialogSpec spec{Title, Message, QuitLabel, std::string(CancelLabel)};
  std::weak_ptr<bool> alive = _alive;
  host::device::ShowDialog(spec, [this, alive](host::device::DialogChoice choice) {
    if (alive.expired()) return;
    _dialogOpen = false;
    if (choice == host::device::DialogChoice::Confirm) QuitGate::RequestQuit();
  });
}

}  // namespace QuitDialog
