#include "kits/ads-kit/base/APublishersWrapper.h"

#include "kits/ads-kit/tools/Debugger.h"
#include "kits/base-kit/devices/DeviceManager.h"

#include <algorithm>
#include <cctype>

namespace QUVKits::BaseAds::Tracking::Data {
namespace {

std::string RuntimeTypeName(QUV::Kit::BaseKit::RuntimeType type) {
  using QUV::Kit::BaseKit::RuntimeType;
  switch (type) {
    case RuntimeType::Android:
      return "Android";
    case RuntimeType::Ios:
      return "Ios";
    case RuntimeType::Editor:
      return "Editor";
    case RuntimeType::NotSupported:
      break;
  }
  return "NotSupported";
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

AppTracking::AppTracking(const QUV::Kit::BaseKit::Devices::DeviceManager& deviceManager,
                         const Setting::Publisher::APublisherSetting& setting)
    : InstallationID(setting.InstallationID.value_or("")),
      AppId(Lower(setting.AppId.value_or(""))),
      DeviceType(RuntimeTypeName(deviceManager.GetRuntimeType())) {}

}  // namespace QUVKits::BaseAds::Tracking::Data

namespace QUVKits::BaseAds::Wrapper {

APublishersWrapper::APublishersWrapper(const QUV::Kit::BaseKit::Devices::DeviceManager& deviceManager,
                                       const Setting::Publisher::APublisherSetting& setting)
    : IsDevMode(setting.isDevMode),
      _appTrackingData((Tools::Debugger::Debugger::SetLogLevel(setting.LogLevel),
                        Tracking::Data::AppTracking(deviceManager, setting))) {}

}  // namespace QUVKits::BaseAds::Wrapper
