#pragma once
// The device manager over the running host's device facts. Model, country and locale are fixed when it is
// made; the screen and the SDK level are read at each call. Main thread.
#include "kits/base-kit/devices/DeviceManager.h"

namespace QUV::Kit::BaseKit::Devices {

class DeviceManagerImpl : public DeviceManager {
 public:
  DeviceManagerImpl(std::string deviceModel, std::optional<std::string> deviceCountry,
                    std::optional<std::string> deviceLanguage);

  std::string GetDeviceModel() const override { return _deviceModel; }
  std::optional<std::string> GetDeviceCountryCode() const override { return _deviceCountry; }
  std::optional<std::string> GetLangCode() const override { return _deviceLanguage; }
  std::string GetDeviceCountryName() const override;
  bool IsEditor() const override;
  ScreenRatio GetScreenRatio() const override;
  bool IsDevelopmentBuild() const override;
  RuntimeType GetRuntimeType() const override;
  DeviceTarget GetDeviceTarget() const override { return DeviceTarget::Android; }
  std::string GetBackendDeviceType() const override;
  std::string GetDeviceVersion() const override;
  ScreenQuality ReadScreenQuality() const override;

  bool IsLandscape() const;
  // Raises host::InvalidOperation when the device facts hold no SDK level.
  static int GetAndroidSDKInt();

 private:
  std::string _deviceModel;
  std::optional<std::string> _deviceCountry;
  std::optional<std::string> _deviceLanguage;
};

// The English name of a region given by its two-letter code, or none when the code names no region.
std::optional<std::string> EnglishRegionName(std::string_view countryCode);

}  // namespace QUV::Kit::BaseKit::Devices
