/*
 * Sends the kit's messages to the host log through two replaceable jobs, one for info and one for
 * log lines. Changing the level swaps both jobs, so the print methods need no level check.
 */
#include "kits/ads-kit/tools/Debugger.h"

#include "host/core/Log.h"

namespace QUVKits::Tools::Debugger {

using BaseAds::Setting::LogLevel;

void InfoJob::PrintInfo(const std::string& message) { host::log::Info("[Ads-kit Info] {}", message); }
void LogJob::PrintLog(const std::string& message) { host::log::Info("[Ads-kit Log] {}", message); }

// Both jobs are always set, with silent ones for what is off: NONE silences both, LOG prints both,
// and another level prints info only.
std::pair<std::unique_ptr<AInfoJob>, std::unique_ptr<ALogJob>> DebuggerFactory::CreateLogLevelSlave(LogLevel logLevel) {
  std::unique_ptr<AInfoJob> info;
  std::unique_ptr<ALogJob> log;
  if (logLevel == LogLevel::NONE)
    info = std::make_unique<NoInfoJob>();
  else
    info = std::make_unique<InfoJob>();
  if (logLevel == LogLevel::LOG)
    log = std::make_unique<LogJob>();
  else
    log = std::make_unique<NoLogJob>();
  return {std::move(info), std::move(log)};
}

Debugger::Debugger() { std::tie(_infoJob, _logJob) = DebuggerFactory::CreateLogLevelSlave(LogLevel::NONE); }

Debugger& Debugger::Instance() {
  // A function-local static is built at the first call, so even early messages find both jobs.
  static Debugger instance;
  return instance;
}

void Debugger::SetLogLevel(LogLevel logLevel) {
  auto& self = Instance();
  std::tie(self._infoJob, self._logJob) = DebuggerFactory::CreateLogLevelSlave(logLevel);
}

void Debugger::Log(const std::string& message) { Instance()._logJob->PrintLog(message); }
void Debugger::Info(const std::string& message) { Instance()._infoJob->PrintInfo(message); }
// Bypasses the jobs, so no level can silence it.
void Debugger::LogError(const std::string& message) { host::log::Error("[Ads-kit Log] {}", message); }

}  // namespace QUVKits::Tools::Debugger
