#pragma once
// The iOS device family the manifest names and text scaling uses. Main thread.
#include "kits/base-kit/devices/DeviceManager.h"

#include <string>

namespace QUV::Kit::DynamicScreens {

struct IosScreenUtils {
  // InvalidOperation on any target but iOS. `width` and `height` are the screen's pixels.
  static std::string GetIosDeviceFamily(const BaseKit::Devices::DeviceManager& deviceManager, int width, int height);
};

}  // namespace QUV::Kit::DynamicScreens
