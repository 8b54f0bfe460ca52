#pragma once
// Which remote picture a view shows on this screen, from its phone and tablet address maps. Main thread.
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/dynamic-screens-kit/config/UiElementDescription.h"

#include <optional>
#include <string>

namespace QUV::Kit::DynamicScreens {

class AssetsHelper {
 public:
  static constexpr float CenteredPivot[2] = {0.5f, 0.5f};

  // The phone map's address unless the screen is 4:3 or the phone map gives none, then the tablet map's.
  static std::optional<std::string> ReadAssetUrl(const UiElementDescription& description,
                                                 const BaseKit::Devices::DeviceManager& deviceManager);

  // The address for the screen's quality ("1" Poor, "2" Average, "3" Good); with fallbacks a missing key falls
  // back to "3", then "2", then "1".
  static std::optional<std::string> ChooseAssetUrlByScreenDefinition(const UiElementDescription& description,
                                                                     const OrderedStringMap& urls,
                                                                     BaseKit::Devices::ScreenQuality screenQuality,
                                                                     bool shouldTryFallbacks);
};

}  // namespace QUV::Kit::DynamicScreens
