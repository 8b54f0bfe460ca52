#include "kits/dynamic-screens-kit/utils/IosScreenUtils.h"

#include "host/core/Errors.h"

#include <algorithm>

namespace QUV::Kit::DynamicScreens {

std::string IosScreenUtils::GetIosDeviceFamily(const BaseKit::Devices::DeviceManager& deviceManager, int width,
                                               int height) {
  if (deviceManager.GetDeviceTarget() != BaseKit::Devices::DeviceTarget::Ios) {
    throw host::InvalidOperation("DynamicViewSceneManager - Should not get here !");
  }
  const double ratio = double(std::max(width, height)) / std::max(1, std::min(width, height));
  if (deviceManager.IsEditor() && ratio < 1.7) {
    if (width > 2731 || height > 2731) return "ipad_pro_large";
    if (width >= 2224) return "ipad_pro";
    if (height < 2224) return "ipad_standard";
    return "ipad_pro";
  }
  if (width >= 2688 || height >= 2688 || width == 1792 || height == 1792) return "iphone_x_large";
  if (width > 2435 || height > 2435) return "iphone_x_medium";
  if (width >= 2208 || height >= 2208) return "iphone_large";
  if (width > 1333) return "iphone_medium";
  if (height < 1334) return "iphone_small";
  return "iphone_medium";
}

}  // namespace QUV::Kit::DynamicScreens
