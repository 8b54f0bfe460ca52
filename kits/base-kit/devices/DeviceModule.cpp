/*
 * Builds a device manager from the host's model and the country and locale that AndroidLocale
 * reads; the manager stores these values, so a later change of locale shows only in a newly made
 * one.
 */
#include "kits/base-kit/devices/DeviceModule.h"

#include "host/device/DeviceInfo.h"
#include "kits/base-kit/devices/DeviceManagerImpl.h"
#include "kits/base-kit/utils/AndroidLocale.h"

namespace QUV::Kit::BaseKit::Devices {

std::unique_ptr<DeviceManager> DeviceModule::ProvideDeviceManager() {
  return std::make_unique<DeviceManagerImpl>(ProvideDeviceModel(), getCountryCode(), getLocale());
}

std::string DeviceModule::ProvideDeviceModel() { return host::device::DeviceInfo::Current().model; }

std::optional<std::string> DeviceModule::getCountryCode() { return Utils::AndroidLocale::GetAndroidCountry(); }

std::optional<std::string> DeviceModule::getLocale() { return Utils::AndroidLocale::GetAndroidLocale(); }

}  // namespace QUV::Kit::BaseKit::Devices
