/*
 * Prepares the kit at start: Initialize fills the shared application data and hands a routine to
 * the facade component, and that routine synchronises if needed, then unpacks the kept archive
 * when no configuration is loaded. The parser's loaded state links the two sources, since the
 * archive is tried only if synchronising left nothing loaded. The application data must stay alive
 * until the routine ends, because it is passed by pointer across suspension points.
 */
#include "kits/dynamic-screens-kit/sync/DynamicScreenSdkInitializer.h"

#include "host/core/AppIdentity.h"
#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/scene/Component.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/dynamic-screens-kit/config/ConfigurationParser.h"
#include "kits/dynamic-screens-kit/sync/DynamicConfigurationSynchronizer.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"
#include "kits/dynamic-screens-kit/utils/FacebookHelper.h"

namespace QUV::Kit::DynamicScreens {

std::string ScreenSizeCategory(const BaseKit::Devices::DeviceManager& deviceManager) {
  switch (deviceManager.GetScreenRatio()) {
    case BaseKit::ScreenRatio::ratio_16_9:
      return "android_16_9";
    case BaseKit::ScreenRatio::ratio_4_3:
      return "android_4_3";
    case BaseKit::ScreenRatio::ratio_18_9:
      return "android_18_9";
  }
  // Reached only for a ratio that is none of the three named values, which then counts as 18:9.
  return "android_18_9";
}

DynamicScreenSdkInitializer::DynamicScreenSdkInitializer(host::Component* facade,
                                                         IConfigurationParser* configurationParser,
                                                         IDynamicConfigurationSynchronizer* synchronizer,
                                                         IInitializationFlagHolder* initializationFlagHolder,
                                                         const BaseKit::Devices::DeviceManager* deviceManager,
                                                         std::filesystem::path cacheFile)
    : _facade(facade),
      _configurationParser(configurationParser),
      _dynamicConfigurationSynchronizer(synchronizer),
      _initializationFlagHolder(initializationFlagHolder),
      _deviceManager(deviceManager),
      _cacheFile(std::move(cacheFile)) {}

void DynamicScreenSdkInitializer::Initialize(std::vector<AppPlacement> appPlacements,
                                             std::vector<std::string> appCapabilities, std::string appToken,
                                             Orientation orientation, std::vector<std::string> appRequirements,
                                             std::string installID, ApplicationData* applicationData,
                                             std::function<void()> initializationCompletion) {
  FacebookHelper::Initialize();
  applicationData->AppToken = std::move(appToken);
  // A throw while the manifest is built leaves the optional empty and skips StartRoutine, so the
  // routine can dereference the manifest without checking it.
  applicationData->Manifest.emplace(appPlacements, std::move(appCapabilities), orientation, appRequirements,
                                    std::move(installID), _deviceManager->GetDeviceTarget(),
                                    _deviceManager->GetLangCode().value_or(""), host::AppIdentity::Current().version,
                                    ScreenSizeCategory(*_deviceManager));
  _facade->StartRoutine(InitializationRoutine(applicationData, std::move(initializationCompletion)),
                        "DynamicScreensInitialization");
}

// The completion is taken by value so that the coroutine frame owns it while the routine is
// suspended.
host::Routine DynamicScreenSdkInitializer::InitializationRoutine(ApplicationData* applicationData,
                                                                 std::function<void()> completion) {
  const bool due = _dynamicConfigurationSynchronizer->NeedToSynchronize();
  // Evaluated into its own variable, not inside the condition: the call also discards an
  // unsuitable loaded configuration, and short-circuiting would skip that whenever a
  // synchronisation is already due.
  const bool forced = _dynamicConfigurationSynchronizer->ShouldForceSynchronization(*applicationData->Manifest);
  if (due || forced) {
    if (_dynamicConfigurationSynchronizer->IsSynchronizing()) {
      // A synchronisation started elsewhere is waited for, not repeated; its outcome is judged
      // below by whether a configuration is loaded.
      co_await host::Until([s = _dynamicConfigurationSynchronizer] { return !s->IsSynchronizing(); });
    } else {
      co_await _dynamicConfigurationSynchronizer->Synchronize(applicationData);
    }
  }
  // The loaded check comes first, so the file is not looked for, and no warning is logged, when a
  // configuration is present.
  if (!_configurationParser->IsConfigurationLoaded() && DoesHaveCachedConfigurationPath()) LoadCachedArchive();
  // Set even when neither source gave a configuration, and before the completion runs, so the
  // callback already finds the kit initialised.
  _initializationFlagHolder->MarkInitialized(true);
  if (completion) completion();
}

bool DynamicScreenSdkInitializer::DoesHaveCachedConfigurationPath() {
  _cachedConfigurationLoaded = false;
  std::error_code error;
  // The error_code overload does not throw for a missing or unreadable path; it just gives false.
  const bool exists = std::filesystem::is_regular_file(_cacheFile, error);
  if (!exists) host::log::Warn("Sync failed and no valid cache found");
  return exists;
}

std::filesystem::path DynamicScreenSdkInitializer::GetCachedConfigurationPath() {
  _cachedConfigurationLoaded = false;
  std::error_code error;
  if (!std::filesystem::is_regular_file(_cacheFile, error)) {
    throw host::InvalidOperation(
        "Didn't find any Zip data to load, this should not happen, please call DoesHaveCachedConfigurationPath to "
        "check the existence of the cached config");
  }
  return _cacheFile;
}

bool DynamicScreenSdkInitializer::LoadCachedArchive() {
  try {
    _configurationParser->UnzipRawDownload(host::io::ReadFile(GetCachedConfigurationPath()));
  } catch (const std::exception& e) {
    // A kept archive that does not unpack is a decoding failure: the kit starts without configuration, and the
    // archive goes, so that it does not fail every later start as well.
    host::log::Error("Kept screen configuration could not be unpacked: {}", e.what());
    std::error_code ignored;
    // A failed removal is ignored too; the archive then stays and is tried again at a later start.
    std::filesystem::remove(_cacheFile, ignored);
    return false;
  }
  // Must follow the unpacking: GetCachedConfigurationPath resets this flag, so setting it earlier
  // would be undone.
  _cachedConfigurationLoaded = true;
  return true;
}

}  // namespace QUV::Kit::DynamicScreens
