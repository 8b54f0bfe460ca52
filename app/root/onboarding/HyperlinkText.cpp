/*
 * Opens _url on a click; the address is read at that moment, so it may be set after creation.
 */
#include "app/root/onboarding/HyperlinkText.h"

#include "host/device/OpenUrl.h"
#include "host/ui/Button.h"

namespace GorrinScripts::Onboarding {

void HyperlinkText::OnCreate() {
  if (_button) _click = _button->OnClick().Subscribe(host::Guard(this, [this] { host::device::OpenUrl(_url); }));
}

}  // namespace GorrinScripts::Onboarding
