#pragma once
// The last answer to the back key: asks whether to leave the application. Before the application ends, work
// that must not be lost (a recording being captured or encoded) is given the chance to finish: see QuitGate.
// Main thread.
#include "app/shell/backkey/GlobalInputManager.h"
#include "host/scene/Ref.h"

#include <string>

namespace QUV::Kit::LocalizationKit {
class ILocalizationManager;
}

namespace QuitDialog {

class QuitDialogManager {
 public:
  virtual ~QuitDialogManager() = default;
  virtual void Destroy() = 0;
};

class QuitDialogManagerImpl final : public QuitDialogManager,
                                    public GlobalInput::OnBackPressedListener,
                                    public host::Object {
 public:
  // The texts' keys; their English is "Rondix Pro", "You are about to quit the game", "Cancel" and "Quit".
  static constexpr const char* TitleKey = "quit_dialog_title";
  static constexpr const char* MessageKey = "quit_dialog_message";
  static constexpr const char* CancelKey = "quit_dialog_cancel";
  static constexpr const char* QuitKey = "quit_dialog_quit";

  // Registers itself at the Quit priority. A null dispatcher raises; without a localisation manager the dialog
  // shows its keys.
  explicit QuitDialogManagerImpl(GlobalInput::GlobalInputManager* globalInputManager,
                                 const QUV::Kit::LocalizationKit::ILocalizationManager* localization = nullptr);
  ~QuitDialogManagerImpl() override;

  void Destroy() override;
  bool OnBackPressed() override;
  void ShowDialog();
  bool DialogOpen() const { return _dialogOpen; }

 private:
  std::string Text(const char* key) const;

  GlobalInput::GlobalInputManager* _globalInputManager;
  const QUV::Kit::LocalizationKit::ILocalizationManager* _localization;
  bool _registered = false;
  bool _dialogOpen = false;
};

}  // namespace QuitDialog
