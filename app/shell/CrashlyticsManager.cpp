/*
 * Forwards both kinds of report unchanged to the host's crash reporter, without keeping any state.
 */
#include "app/shell/CrashlyticsManager.h"

#include "host/sdk/CrashReporter.h"

namespace TreskScripts::Utils {

void CrashlyticsManager::Log(const std::string& message) { host::sdk::CrashReporter::Get().Log(message); }

void CrashlyticsManager::LogException(const std::string& message) {
  host::sdk::CrashReporter::Get().LogException(message);
}

}  // namespace TreskScripts::Utils
