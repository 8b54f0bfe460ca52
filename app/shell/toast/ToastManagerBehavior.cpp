/*
 * Fills in the toast's text, then lets a coroutine switch the card on, wait ToastDuration and
 * switch it off. ShowToast and ShowText differ only in whether the text goes through the
 * localization manager. Both the text and the card may be unset.
 */
#include "app/shell/toast/ToastManagerBehavior.h"

#include "app/shell/screens/ScreenBehaviour.h"
#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"
#include "kits/localization-kit/ILocalizationManager.h"

namespace TreskScripts::Toasts {

void ToastManagerBehavior::OnCreate() {
  if (toastCanvasScaler && Screen::ScreenBehaviour::IsTablet())
    toastCanvasScaler->SetReferenceResolution(TreskScripts::Utils::TabletUtils::CanvasResolutionReference);
  // Hides the card whatever state the template left it in, so that it agrees with _displayed.
  SetDisplay(false);
}

void ToastManagerBehavior::ShowToast(const std::string& text) {
  // Without a localization manager the key itself is shown.
  if (toastText) toastText->SetText(localizationManager ? localizationManager->GetLocalizedValue(text) : text);
  StartRoutine(DisplayToast(this), "DisplayToast");
}

void ToastManagerBehavior::ShowText(const std::string& text) {
  if (toastText) toastText->SetText(text);
  StartRoutine(DisplayToast(this), "DisplayToast");
}

host::Routine ToastManagerBehavior::DisplayToast(ToastManagerBehavior* self) {
  self->SetDisplay(true);
  co_await host::Seconds(ToastDuration);
  self->SetDisplay(false);
}

void ToastManagerBehavior::SetDisplay(bool display) {
  _displayed = display;
  if (toastCard) toastCard->SetActive(display);
}

}  // namespace TreskScripts::Toasts
