#pragma once
// The address of a view's background picture, chosen by the screen's quality and class. Any thread.
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/dynamic-screens-kit/config/UiElementDescription.h"

#include <optional>
#include <string>

namespace QUV::Kit::DynamicScreens::AssetsHelper {

std::optional<std::string> ReadAssetUrl(const UiElementDescription& description,
                                        const BaseKit::Devices::DeviceManager& deviceManager);
// "1", "2" or "3" by quality; with fallbacks a missing key gives the best one present.
std::optional<std::string> ChooseAssetUrlByScreenDefinition(const UiElementDescription& description,
                                                            const OrderedStringMap& urls,
                                                            BaseKit::Devices::ScreenQuality screenQuality,
                                                            bool shouldTryFallbacks);

}  // namespace QUV::Kit::DynamicScreens::AssetsHelper
