/*
 * Splits the device's locale tag into language and country anew on each call; both locale getters
 * share that reading, while the SDK level comes from the device manager.
 */
#include "kits/base-kit/utils/AndroidLocale.h"

#include "host/core/Host.h"
#include "host/device/DeviceInfo.h"
#include "kits/base-kit/devices/DeviceManagerImpl.h"

namespace QUV::Kit::BaseKit::Utils {
namespace {

struct LocaleParts {
  std::string language, country;
};

// The device facts hold a normalised tag, language[-Script][-REGION]; the locale object has no script.
std::optional<LocaleParts> ReadLocale() {
  if (!host::Host::Running()) return std::nullopt;
  const std::string& tag = host::device::DeviceInfo::Current().locale;
  if (tag.empty()) return std::nullopt;
  LocaleParts parts;
  size_t dash = tag.find('-');
  parts.language = tag.substr(0, dash);
  if (dash != std::string::npos) {
    // Only the last part is looked at: "zh-Hant-TW" gives "TW", "zh-Hant" gives no country because
    // "Hant" has four letters, and a plain "de" never gets here.
    size_t last = tag.rfind('-');
    std::string final = tag.substr(last + 1);
    if (final.size() != 4) parts.country = final;  // a four-letter final part is the script
  }
  return parts;
}

}  // namespace

std::optional<std::string> AndroidLocale::GetAndroidLocale() {
  auto parts = ReadLocale();
  if (!parts) return std::nullopt;
  return parts->language + "-" + parts->country;
}

std::optional<std::string> AndroidLocale::GetAndroidCountry() {
  auto parts = ReadLocale();
  if (!parts) return std::nullopt;
  return parts->country;
}

int AndroidLocale::getSDKInt() {
  // The editor is ruled out first, so the device manager is not asked there.
  if (host::device::DeviceInfo::Current().editor) return -1;
  return Devices::DeviceManagerImpl::GetAndroidSDKInt();
}

}  // namespace QUV::Kit::BaseKit::Utils
