#pragma once
// A short message over every screen for 4 s. Each call starts its own timer and none is stopped, so a second
// toast replaces the text at once and the toast still goes when the first call's time runs out. Main thread.
#include "host/core/Routine.h"
#include "host/scene/Component.h"

#include <string>

namespace host::ui {
class Text;
class CanvasScaler;
}  // namespace host::ui

namespace QUV::Kit::LocalizationKit {
class ILocalizationManager;
}

namespace TreskScripts::Toasts {

class ToastManager {
 public:
  virtual ~ToastManager() = default;
  // A text key shows its translation; any other text shows as given.
  virtual void ShowToast(const std::string& text) = 0;
  // A text already in the user's language (one that names a file, say), shown as given.
  virtual void ShowText(const std::string& text) = 0;
};

class ToastManagerBehavior final : public host::Component, public ToastManager {
 public:
  static constexpr const char* ToastValueDisplay = "Display";
  static constexpr double ToastDuration = 4;

  void ShowToast(const std::string& text) override;
  void ShowText(const std::string& text) override;
  bool Displayed() const { return _displayed; }

  // Set by the template: the message, the card that shows and hides, the canvas's scaler.
  host::ui::Text* toastText = nullptr;
  host::Node* toastCard = nullptr;
  host::ui::CanvasScaler* toastCanvasScaler = nullptr;
  const QUV::Kit::LocalizationKit::ILocalizationManager* localizationManager = nullptr;  // may be none

 protected:
  void OnCreate() override;

 private:
  static host::Routine DisplayToast(ToastManagerBehavior* self);
  void SetDisplay(bool display);
  bool _displayed = false;
};

}  // namespace TreskScripts::Toasts
