/*
 * Logs more messages than the crash reporter keeps, then checks what it holds.
 */
#include "app/shell/CrashlyticsManager.h"
#include "host/core/Host.h"
#include "host/sdk/CrashReporter.h"

#include <gtest/gtest.h>

TEST(CrashlyticsManager, BreadcrumbsAndNonFatalsReachTheReporterAndStayBounded) {
  host::Host host(std::make_unique<host::SimulatedClock>());
  using TreskScripts::Utils::CrashlyticsManager;
  for (size_t i = 0; i < host::sdk::CrashReporter::MaxBreadcrumbs + 10; ++i)
    CrashlyticsManager::Log("screen " + std::to_string(i));
  CrashlyticsManager::LogException("pack failed to load");
  auto& reporter = host::sdk::CrashReporter::Get();
  EXPECT_EQ(reporter.Breadcrumbs().size(), host::sdk::CrashReporter::MaxBreadcrumbs);
  // The last index is MaxBreadcrumbs + 9, so 265 means a limit of 256: the newest message stays
  // and the oldest ten are gone.
  EXPECT_EQ(reporter.Breadcrumbs().back(), "screen 265");
  EXPECT_EQ(reporter.NonFatals().back(), "pack failed to load");
}
