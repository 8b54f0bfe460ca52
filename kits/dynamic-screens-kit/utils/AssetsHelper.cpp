/*
 * Picks the address of an element's asset from its phone and tablet lists, first by screen ratio
 * and then by screen quality.
 */
#include "kits/dynamic-screens-kit/utils/AssetsHelper.h"

#include "host/core/Log.h"

namespace QUV::Kit::DynamicScreens {

using BaseKit::Devices::ScreenQuality;

std::optional<std::string> AssetsHelper::ReadAssetUrl(const UiElementDescription& description,
                                                      const BaseKit::Devices::DeviceManager& deviceManager) {
  const ScreenQuality quality = deviceManager.ReadScreenQuality();
  const auto& parameters = description.typeParameters;
  std::optional<std::string> phone;
  if (!parameters.iPhoneURLs.empty()) {
    phone = ChooseAssetUrlByScreenDefinition(description, parameters.iPhoneURLs, quality, true);
    // A 4:3 screen goes on to look for a tablet address and keeps the phone one as a fallback;
    // other ratios use the tablet list only when no phone address was found.
    if (phone && deviceManager.GetScreenRatio() != BaseKit::ScreenRatio::ratio_4_3) return phone;
  }
  if (parameters.iPadURLs.empty()) return phone;
  if (auto tablet = ChooseAssetUrlByScreenDefinition(description, parameters.iPadURLs, quality, true)) return tablet;
  return phone;
}

std::optional<std::string> AssetsHelper::ChooseAssetUrlByScreenDefinition(const UiElementDescription& description,
                                                                          const OrderedStringMap& urls,
                                                                          ScreenQuality screenQuality,
                                                                          bool shouldTryFallbacks) {
  if (urls.empty()) return std::nullopt;
  const char* key = nullptr;
  switch (screenQuality) {
    case ScreenQuality::Poor:
      key = "1";
      break;
    case ScreenQuality::Average:
      key = "2";
      break;
    case ScreenQuality::Good:
      key = "3";
      break;
  }
  // A quality outside the three cases gives no address, without trying the fallbacks.
  if (!key) return std::nullopt;
  if (const std::string* url = FindValue(urls, key)) return *url;
  if (!shouldTryFallbacks) return std::nullopt;
  // Best quality first: with keys "1" and "3" and Average quality, "2" is missing and "3" is
  // returned. The error below therefore means a non-empty list with none of the three keys.
  for (const char* fallback : {"3", "2", "1"}) {
    if (const std::string* url = FindValue(urls, fallback)) return *url;
  }
  host::log::Error("Could not find a valid URL key for view {}", description.id);
  return std::nullopt;
}

}  // namespace QUV::Kit::DynamicScreens
