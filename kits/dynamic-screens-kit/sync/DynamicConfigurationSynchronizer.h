#pragma once
// When to fetch a new screen configuration, whether the one kept suits the app, and the synchronisation
// itself. Main thread.
#include "host/core/Routine.h"
#include "kits/dynamic-screens-kit/sync/DynamicConfigurationDownloader.h"

#include <memory>

namespace host::io {
class Preferences;
}
namespace QUV::Kit::DynamicScreens::PerformanceTracking {
class IPerformanceTracker;
}

namespace QUV::Kit::DynamicScreens {

class AppManifest;
struct ApplicationData;

class IDynamicConfigurationSynchronizer {
 public:
  virtual ~IDynamicConfigurationSynchronizer() = default;
  virtual void SetAnalyticsModuleReference(PerformanceTracking::IPerformanceTracker* performanceTracker) = 0;
  virtual bool NeedToSynchronize() = 0;
  // True when nothing is loaded; discards a loaded configuration that does not suit the app.
  virtual bool ShouldForceSynchronization(const AppManifest& manifest) = 0;
  // `applicationData` must outlive the routine.
  virtual host::Routine Synchronize(const ApplicationData* applicationData) = 0;
  virtual bool IsSynchronizing() const = 0;
};

class DynamicConfigurationSynchronizer final : public IDynamicConfigurationSynchronizer {
 public:
  static constexpr double MinimalDelayBetweenSynchronization = 43200;
  static constexpr const char* LastSynchTimeKey = "ds_v3_synch_time";

  // Both must outlive the synchroniser.
  DynamicConfigurationSynchronizer(IConfigurationParser* configurationParser, host::io::Preferences* preferences,
                                   DownloaderSettings downloaderSettings);

  void SetAnalyticsModuleReference(PerformanceTracking::IPerformanceTracker* performanceTracker) override {
    _performanceTracker = performanceTracker;
  }
  bool NeedToSynchronize() override;
  bool ShouldForceSynchronization(const AppManifest& manifest) override;
  host::Routine Synchronize(const ApplicationData* applicationData) override;
  bool IsSynchronizing() const override { return _synchronizing; }

 private:
  IConfigurationParser* _configurationParser;
  host::io::Preferences* _preferences;
  DownloaderSettings _downloaderSettings;
  PerformanceTracking::IPerformanceTracker* _performanceTracker = nullptr;
  std::unique_ptr<DynamicConfigurationDownloader> _downloader;
  bool _synchronizing = false;
};

}  // namespace QUV::Kit::DynamicScreens
