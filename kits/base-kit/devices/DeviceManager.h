#pragma once
// What the system asks about the device and the build: model, locale, screen classes, platform and the names
// backends expect. Main thread.
#include <optional>
#include <string>

namespace QUV::Kit::BaseKit {

// The platform the application runs on.
enum class RuntimeType { Android = 0, Ios = 1, Editor = 2, NotSupported = 3 };

enum class ScreenRatio { ratio_16_9 = 0, ratio_4_3 = 1, ratio_18_9 = 2 };

}  // namespace QUV::Kit::BaseKit

namespace QUV::Kit::BaseKit::Devices {

// The platform the build is made for.
enum class DeviceTarget { Android = 0, Ios = 1, NotSupported = 2 };

// The platform as the backends' X-Device-Type header names it; a target they do not know raises
// std::out_of_range naming "deviceTarget".
std::string DeviceTypeHeader(DeviceTarget target);

enum class ScreenQuality { Poor = 0, Average = 1, Good = 2 };

class DeviceManager {
 public:
  virtual ~DeviceManager() = default;

  virtual std::string GetDeviceModel() const = 0;
  // Two upper-case letters as the platform gives them ("DE"); none when the locale could not be read.
  virtual std::optional<std::string> GetDeviceCountryCode() const = 0;
  // Language and country joined by "-" ("de-DE"); none when the locale could not be read.
  virtual std::optional<std::string> GetLangCode() const = 0;
  // The English name of the country's region, that of the United States when there is none.
  virtual std::string GetDeviceCountryName() const = 0;
  virtual bool IsEditor() const = 0;
  // Read from the screen at each call.
  virtual ScreenRatio GetScreenRatio() const = 0;
  virtual bool IsDevelopmentBuild() const = 0;
  virtual RuntimeType GetRuntimeType() const = 0;
  virtual DeviceTarget GetDeviceTarget() const = 0;
  // "android" or "ios", as backends name the platform.
  virtual std::string GetBackendDeviceType() const = 0;
  // The platform's SDK level in decimal, read at each call.
  virtual std::string GetDeviceVersion() const = 0;
  virtual ScreenQuality ReadScreenQuality() const = 0;
};

// The ratio class of a screen in either orientation.
ScreenRatio ScreenRatioOf(int width, int height);
// The density class of a screen of `dpi` dots per inch.
ScreenQuality ScreenQualityOf(float dpi);

}  // namespace QUV::Kit::BaseKit::Devices
