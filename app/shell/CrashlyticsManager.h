#pragma once
// The one door to the crash reporter's log: every breadcrumb and non-fatal error of the application goes
// through here. Main thread only.
#include <string>

namespace TreskScripts::Utils {

struct CrashlyticsManager {
  // One line of the breadcrumb log.
  static void Log(const std::string& message);
  // A non-fatal error built from the message.
  static void LogException(const std::string& message);
};

}  // namespace TreskScripts::Utils
