/*
 * Answers questions about the device from two sources: the model, country and language handed to
 * the constructor, and the host's device facts, read at each call. The free functions sort raw
 * screen numbers into classes and turn a country code into an English name through ICU, and the
 * methods pass their readings to them. The platform is fixed to Android here, while the runtime
 * type can also be the editor.
 */
#include "kits/base-kit/devices/DeviceManagerImpl.h"

#include <stdexcept>

#include "host/core/Errors.h"
#include "host/device/DeviceInfo.h"

#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <cctype>
#include <cstring>

namespace QUV::Kit::BaseKit::Devices {

using host::device::DeviceInfo;

ScreenRatio ScreenRatioOf(int width, int height) {
  // Below 1 the screen is upright and the division is turned round, so both orientations give the
  // same class: 1080 x 1920 gives 0.56, then 1.78, which is ratio_16_9.
  float r = static_cast<float>(width) / static_cast<float>(height);
  if (r < 1) r = static_cast<float>(height) / static_cast<float>(width);
  // The bounds lie between the nominal ratios 1.33, 1.78 and 2.0, so other shapes fall into a
  // neighbouring class: 3:2 is 1.5 and counts as ratio_4_3.
  if (r < 1.7f) return ScreenRatio::ratio_4_3;
  if (r < 1.9f) return ScreenRatio::ratio_16_9;
  return ScreenRatio::ratio_18_9;
}

ScreenQuality ScreenQualityOf(float dpi) {
  // Both bounds are exclusive: 400 dpi is still Average and 200 dpi is Poor.
  if (dpi > 400) return ScreenQuality::Good;
  if (dpi > 200) return ScreenQuality::Average;
  return ScreenQuality::Poor;
}

std::optional<std::string> EnglishRegionName(std::string_view countryCode) {
  if (countryCode.size() != 2) return std::nullopt;
  std::string code(countryCode);
  // The ICU list compared below holds upper-case codes, so "de" must become "DE" to be found. The
  // cast to unsigned char keeps toupper defined for bytes above 127.
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Only the codes of the standard's list name a region; ICU would echo any other code back as its name.
  bool known = false;
  for (const char* const* it = uloc_getISOCountries(); *it; ++it)
    if (std::strcmp(*it, code.c_str()) == 0) known = true;
  if (!known) return std::nullopt;
  icu::UnicodeString name;
  icu::Locale("", code.c_str()).getDisplayCountry(icu::Locale::getEnglish(), name);
  std::string out;
  name.toUTF8String(out);
  return out.empty() ? std::nullopt : std::optional(out);
}

DeviceManagerImpl::DeviceManagerImpl(std::string deviceModel, std::optional<std::string> deviceCountry,
                                     std::optional<std::string> deviceLanguage)
    : _deviceModel(std::move(deviceModel)),
      _deviceCountry(std::move(deviceCountry)),
      _deviceLanguage(std::move(deviceLanguage)) {}

std::string DeviceManagerImpl::GetDeviceCountryName() const {
  if (_deviceCountry)
    if (auto name = EnglishRegionName(*_deviceCountry)) return *name;
  // Reached when the country is absent or names no region. The dereference relies on "US" being in
  // ICU's country list and having an English name.
  return *EnglishRegionName("US");
}

bool DeviceManagerImpl::IsEditor() const { return DeviceInfo::Current().editor; }

bool DeviceManagerImpl::IsDevelopmentBuild() const { return DeviceInfo::Current().development; }

RuntimeType DeviceManagerImpl::GetRuntimeType() const {
  return DeviceInfo::Current().editor ? RuntimeType::Editor : RuntimeType::Android;
}

std::string DeviceTypeHeader(DeviceTarget target) {
  switch (target) {
    case DeviceTarget::Android:
      return "android";
    case DeviceTarget::Ios:
      return "ios";
    default:
      throw std::out_of_range("deviceTarget");
  }
}

std::string DeviceManagerImpl::GetBackendDeviceType() const {
  // Unlike DeviceTypeHeader this never throws: a target other than Ios is named "android".
  return GetDeviceTarget() == DeviceTarget::Ios ? "ios" : "android";
}

std::string DeviceManagerImpl::GetDeviceVersion() const { return std::to_string(GetAndroidSDKInt()); }

ScreenRatio DeviceManagerImpl::GetScreenRatio() const {
  const auto& screen = DeviceInfo::Screen();
  return ScreenRatioOf(screen.width, screen.height);
}

ScreenQuality DeviceManagerImpl::ReadScreenQuality() const { return ScreenQualityOf(DeviceInfo::Screen().dpi); }

bool DeviceManagerImpl::IsLandscape() const {
  const auto& screen = DeviceInfo::Screen();
  return screen.width > screen.height;
}

int DeviceManagerImpl::GetAndroidSDKInt() {
  int level = DeviceInfo::Current().sdkLevel;
  if (level <= 0) throw host::InvalidOperation("The device facts hold no SDK level");
  return level;
}

}  // namespace QUV::Kit::BaseKit::Devices
