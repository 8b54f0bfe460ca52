/*
 * Decides when the screen configuration must be fetched again and runs one fetch from start to
 * report. Synchronize waits for the application data, asks ShouldForceSynchronization whether the
 * present configuration still fits, and lets a new downloader do the transfer. Its flags then
 * decide what is stored and tracked. The parser is shared with the downloader, which unpacks into
 * it, so its loaded state is the common measure of whether there is a configuration.
 */
#include "kits/dynamic-screens-kit/sync/DynamicConfigurationSynchronizer.h"

#include "host/core/Log.h"
#include "host/io/Preferences.h"
#include "kits/dynamic-screens-kit/config/ConfigurationParser.h"
#include "kits/dynamic-screens-kit/tracking/IPerformanceTracker.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"
#include "kits/dynamic-screens-kit/utils/LocalTime.h"

namespace QUV::Kit::DynamicScreens {

using PerformanceTracking::IPerformanceTracker;

DynamicConfigurationSynchronizer::DynamicConfigurationSynchronizer(IConfigurationParser* configurationParser,
                                                                   host::io::Preferences* preferences,
                                                                   DownloaderSettings downloaderSettings)
    : _configurationParser(configurationParser),
      _preferences(preferences),
      _downloaderSettings(std::move(downloaderSettings)) {}

// With a configuration loaded, the time of the last success decides. A stored time that is absent
// or does not parse asks for a synchronisation, and so does a delay that is reached exactly.
bool DynamicConfigurationSynchronizer::NeedToSynchronize() {
  if (!_configurationParser->IsConfigurationLoaded()) return true;
  int64_t last = 0;
  if (!ParseLocalDateTime(_preferences->GetString(LastSynchTimeKey), last)) return true;
  // Both times are wall-clock milliseconds, so the difference is divided by 1000 to compare it in
  // seconds: 90000 becomes 90.
  return (LocalWallMillis() - last) / 1000.0 >= MinimalDelayBetweenSynchronization;
}

bool DynamicConfigurationSynchronizer::ShouldForceSynchronization(const AppManifest& manifest) {
  if (!_configurationParser->IsConfigurationLoaded()) return true;
  ConfigurationPtr configuration;
  try {
    configuration = _configurationParser->ParseDynamicConfiguration();
  } catch (const std::exception& e) {
    // The pointer stays null after a failed parse, and null is never compatible. An unreadable
    // configuration is therefore dropped in the same way as one that no longer fits the app.
    host::log::Warn("Screen configuration root file unreadable: {}", e.what());
  }
  if (AreConfigurationAndApplicationCompatible(configuration.get(), manifest)) return false;
  host::log::Error("DS3 cache has been deemed obsolete, forced synchronization incoming...");
  _configurationParser->InvalidateCache();
  return true;
}

host::Routine DynamicConfigurationSynchronizer::Synchronize(const ApplicationData* applicationData) {
  _synchronizing = true;
  // A routine stopped with its owner still ends the synchronisation, so that no waiter waits for ever.
  struct EndOnExit {
    bool& flag;
    ~EndOnExit() { flag = false; }
  } endOnExit{_synchronizing};
  // Taken before the wait for the application data, so time spent there is part of the download's
  // time-out.
  const double start = SynchronizationClock();
  _downloader = std::make_unique<DynamicConfigurationDownloader>(_downloaderSettings);
  co_await host::Until([applicationData] { return applicationData->IsFilled(); });

  // Must follow the wait, because the manifest is read here, and precede the download, which needs
  // the answer to judge a late reply.
  const bool forced = ShouldForceSynchronization(*applicationData->Manifest);
  const std::string attemptId = _performanceTracker ? _performanceTracker->SendSynchronizationTry() : std::string();
  co_await _downloader->StartDownload(applicationData->AppToken, applicationData->Manifest->ToJson(),
                                      _configurationParser, start, forced);

  // Both checks are needed: the archive must have unpacked and the parser must now report a
  // configuration. Only then is the time stored, so a failed attempt does not postpone the next
  // one.
  if (_downloader->Decoded() && _configurationParser->IsConfigurationLoaded()) {
    _preferences->SetString(LastSynchTimeKey, FormatLocalDateTime(LocalWallMillis()));
    _preferences->Save();
    if (_performanceTracker) _performanceTracker->SendSynchronizationSuccess(attemptId);
  } else if (_performanceTracker) {
    // An answer that was accepted but gave no usable configuration is a decoding failure. No
    // network, an error or a time-out counts as a failed fetch.
    _performanceTracker->SendSynchronizationFailure(attemptId,
                                                    _downloader->SuccessfulDownload()
                                                        ? IPerformanceTracker::SynchronizationError::DecodingFailed
                                                        : IPerformanceTracker::SynchronizationError::FetchFailed,
                                                    "");
  }
}

}  // namespace QUV::Kit::DynamicScreens
