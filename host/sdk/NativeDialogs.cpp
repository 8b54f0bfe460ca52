/*
 * Writes each dialog to the log and appends it to a list that drops its oldest entry beyond
 * MaxShown.
 */
#include "host/sdk/NativeDialogs.h"

#include "host/core/Host.h"
#include "host/core/Log.h"

namespace host::sdk {

NativeDialogs& NativeDialogs::Get() { return Host::Current().Slot<NativeDialogs>(); }

void NativeDialogs::ShowInformation(std::string title, std::string message, std::string button) {
  // Logged first, because the strings are moved from below.
  log::Info("native dialog \"{}\": {} [{}]", title, message, button);
  _shown.push_back({std::move(title), std::move(message), {std::move(button)}});
  if (_shown.size() > MaxShown) _shown.pop_front();
}

}  // namespace host::sdk
