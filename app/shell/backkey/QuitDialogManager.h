#pragma once
// The last answer to the back key: asks whether to leave the application. Before the application ends, work
// that must not be lost (a recording being captured or encoded) is given the chance to finish: see QuitGate.
// Main thread.
#include "app/shell/backkey/GlobalInputManager.h"

#include <string>

namespace QuitDialog {

class QuitDialogManager {
 public:
  virtual ~QuitDialogManager() = default;
  virtual void Destroy() = 0;
};

class QuitDialogManagerImpl final : public QuitDialogManager, public GlobalInput::OnBackPressedListener {
 public:
  static constexpr const char* Title = "Rondix Pro";
  static constexpr const char* Message = "You are about to quit the game";
  static constexpr const char* CancelLabel = "Cancel";
  static constexpr const char* QuitLabel = "Quit";

  // Registers itself at the Quit priority. A null dispatcher raises.
  explicit QuitDialogManagerImpl(GlobalInput::GlobalInputManager* globalInputManager);
  ~QuitDialogManagerImpl() override;

  void Destroy() override;
  bool OnBackPressed() override;
  void ShowDialog();
  bool DialogOpen() const { return _dialogOpen; }

 private:
  GlobalInput::GlobalInputManager* _globalInputManager;
  bool _registered = false;
  bool _dialogOpen = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuitDialog
