#pragma once
// The kit's initialisation: builds the manifest, synchronises when due, falls back to the kept archive, then
// marks the kit initialised and tells the host, once. Main thread.
#include "host/core/Routine.h"
#include "kits/dynamic-screens-kit/contracts/PageContainerData.h"
#include "kits/dynamic-screens-kit/contracts/Placement.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace host {
class Component;
}
namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}

namespace QUV::Kit::DynamicScreens {

class IConfigurationParser;
class IDynamicConfigurationSynchronizer;
struct ApplicationData;

class IDynamicScreenSdkInitializer {
 public:
  virtual ~IDynamicScreenSdkInitializer() = default;
  // ArgumentError, before anything starts, when the manifest cannot be built.
  virtual void Initialize(std::vector<AppPlacement> appPlacements, std::vector<std::string> appCapabilities,
                          std::string appToken, Orientation orientation, std::vector<std::string> appRequirements,
                          std::string installID, ApplicationData* applicationData,
                          std::function<void()> initializationCompletion) = 0;
};

class DynamicScreenSdkInitializer final : public IDynamicScreenSdkInitializer {
 public:
  // Everything must outlive the initialiser; `cacheFile` is the archive the downloader keeps.
  DynamicScreenSdkInitializer(host::Component* facade, IConfigurationParser* configurationParser,
                              IDynamicConfigurationSynchronizer* synchronizer,
                              IInitializationFlagHolder* initializationFlagHolder,
                              const BaseKit::Devices::DeviceManager* deviceManager, std::filesystem::path cacheFile);

  void Initialize(std::vector<AppPlacement> appPlacements, std::vector<std::string> appCapabilities,
                  std::string appToken, Orientation orientation, std::vector<std::string> appRequirements,
                  std::string installID, ApplicationData* applicationData,
                  std::function<void()> initializationCompletion) override;

  bool DoesHaveCachedConfigurationPath();
  // InvalidOperation when there is no kept archive.
  std::filesystem::path GetCachedConfigurationPath();
  bool CachedConfigurationLoaded() const { return _cachedConfigurationLoaded; }

 private:
  host::Routine InitializationRoutine(ApplicationData* applicationData, std::function<void()> completion);
  // False when there was nothing to load.
  bool LoadCachedArchive();

  host::Component* _facade;
  IConfigurationParser* _configurationParser;
  IDynamicConfigurationSynchronizer* _dynamicConfigurationSynchronizer;
  IInitializationFlagHolder* _initializationFlagHolder;
  const BaseKit::Devices::DeviceManager* _deviceManager;
  std::filesystem::path _cacheFile;
  bool _cachedConfigurationLoaded = false;
};

// The device family the manifest names: the Android screen class.
std::string ScreenSizeCategory(const BaseKit::Devices::DeviceManager& deviceManager);

}  // namespace QUV::Kit::DynamicScreens
