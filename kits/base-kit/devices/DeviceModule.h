#pragma once
// Makes device managers. Every call reads the device again and makes a new instance. Main thread.
#include "kits/base-kit/devices/DeviceManager.h"

#include <memory>

namespace QUV::Kit::BaseKit::Devices {

struct DeviceModule {
  static std::unique_ptr<DeviceManager> ProvideDeviceManager();
  static std::string ProvideDeviceModel();
  static std::optional<std::string> getCountryCode();
  static std::optional<std::string> getLocale();
};

}  // namespace QUV::Kit::BaseKit::Devices
