#include "app/shell/backkey/QuitDialogManager.h"

#include "app/shell/backkey/QuitGate.h"
#include "host/device/Dialog.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/localization-kit/ILocalizationManager.h"

namespace QuitDialog {

using QUV::Kit::BaseKit::Utils::Precondition;

QuitDialogManagerImpl::QuitDialogManagerImpl(GlobalInput::GlobalInputManager* globalInputManager,
                                             const QUV::Kit::LocalizationKit::ILocalizationManager* localization)
    : _globalInputManager(globalInputManager), _localization(localization) {
  Precondition::CheckNotNull(globalInputManager);
  _registered = _globalInputManager->AddOnBackPressedListeners(this, GlobalInput::GlobalInputManager::Priority::Quit);
}

QuitDialogManagerImpl::~QuitDialogManagerImpl() { MarkDead(); }

void QuitDialogManagerImpl::Destroy() {
  if (std::exchange(_registered, false)) _globalInputManager->RemoveOnBackPressedListeners(this);
}

bool QuitDialogManagerImpl::OnBackPressed() {
  ShowDialog();
  return true;
}

std::string QuitDialogManagerImpl::Text(const char* key) const {
  return _localization ? _localization->GetLocalizedValue(key) : std::string(key);
}

void QuitDialogManagerImpl::ShowDialog() {
  // A second press while the question is on screen would stack a second one over it.
  if (_dialogOpen) return;
  _dialogOpen = true;
  // Escape answers the dialog's cancel button, so "Cancel" is that one: a back press never quits by itself.
  host::device::DialogSpec spec{Text(TitleKey), Text(MessageKey), Text(QuitKey), Text(CancelKey)};
  host::device::ShowDialog(spec, host::Guard(this, [this](host::device::DialogChoice choice) {
                             _dialogOpen = false;
                             if (choice == host::device::DialogChoice::Confirm) QuitGate::RequestQuit();
                           }));
}

}  // namespace QuitDialog
