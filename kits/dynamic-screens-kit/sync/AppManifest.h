#pragma once
// The description of the application that the configuration service answers to. Main thread.
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/dynamic-screens-kit/config/DynamicConfiguration.h"
#include "kits/dynamic-screens-kit/contracts/PageContainerData.h"
#include "kits/dynamic-screens-kit/contracts/Placement.h"

#include <string>
#include <utility>
#include <vector>

namespace QUV::Kit::DynamicScreens {

// The kit version the service and the trackers are told.
inline constexpr const char* DsSdkVersion = "3.1.54";

using RequirementsMap = std::vector<std::pair<std::string, std::vector<std::string>>>;

class AppManifest {
 public:
  // Each placement gets its own requirements, then the orientation keys, then `requirements`; the kit's own
  // format capability follows `capabilities`. ArgumentError for a placement key given twice, an orientation
  // outside the enum, or a target other than Android and iOS.
  AppManifest(const std::vector<AppPlacement>& placements, std::vector<std::string> capabilities,
              Orientation orientation, const std::vector<std::string>& requirements, std::string installationId,
              BaseKit::Devices::DeviceTarget deviceTarget, std::string languageCode, std::string appVersion,
              std::string screenSizeQualifier);

  RequirementsMap GetPlacementKeyToRequirements() const { return _placementKeyToRequirements; }
  // Every placement's requirements in placement order, each value once.
  std::vector<std::string> GetRequirements() const;
  std::vector<std::string> GetCapabilities() const { return _capabilities; }
  const std::string& GetInstallationId() const { return _installationId; }
  const std::string& GetLocaleQualifier() const { return _locale; }
  const std::string& GetScreenSizeQualifier() const { return _screenSizeQualifier; }

  // The request body: one compact object, keys in the service's order.
  std::string ToJson() const;

 private:
  std::string _appVersion;
  RequirementsMap _placementKeyToRequirements;
  std::vector<std::string> _capabilities;
  std::string _installationId;
  std::string _locale;
  std::string _screenSizeQualifier;
};

// The keys an orientation adds to every placement's requirements.
std::vector<std::string> OrientationKeys(Orientation orientation);

// The one capability that names the page format this kit reads.
inline constexpr const char* InternalSdkFormatSupported = "rondix_pages_v1";

// Whether the app's requirements are all offered by the configuration and the configuration's all by the app.
bool AreConfigurationAndApplicationCompatible(const DynamicConfiguration* configuration, const AppManifest& manifest);

}  // namespace QUV::Kit::DynamicScreens
