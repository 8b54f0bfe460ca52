/*
 * Keeps breadcrumbs and non-fatal errors in bounded queues, and answers the dependency check
 * through a deferred call that reports Available.
 */
#include "host/sdk/CrashReporter.h"

#include "host/core/Host.h"
#include "host/core/Log.h"

namespace host::sdk {

CrashReporter& CrashReporter::Get() { return Host::Current().Slot<CrashReporter>(); }

void CrashReporter::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  Host::Current().Defer(Phase::Queued, [done = std::move(done)] {
    if (done) done(DependencyStatus::Available);
  });
}

void CrashReporter::Log(std::string breadcrumb) {
  _breadcrumbs.push_back(std::move(breadcrumb));
  // The 257th entry pushes out the oldest.
  if (_breadcrumbs.size() > MaxBreadcrumbs) _breadcrumbs.pop_front();
}

void CrashReporter::LogException(std::string message) {
  // Logged first, because the text is moved into the queue afterwards.
  log::Warn("non-fatal error: {}", message);
  _nonFatals.push_back(std::move(message));
  if (_nonFatals.size() > MaxNonFatals) _nonFatals.pop_front();
}

}  // namespace host::sdk
