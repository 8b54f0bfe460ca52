/*
 * Gathers what the application needs and offers, writes it as the request body and checks it
 * against a configuration. The constructor merges the requirements of each placement once;
 * GetRequirements and ToJson both read that merged list. The compatibility check then compares
 * needs with offers in both directions.
 */
#include "kits/dynamic-screens-kit/sync/AppManifest.h"

#include "host/core/Errors.h"
#include "host/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace QUV::Kit::DynamicScreens {

namespace {

// Keeps the order of first appearance: adding {"b", "a"} to {"a"} gives {"a", "b"}.
void AppendOnce(std::vector<std::string>& to, const std::vector<std::string>& values) {
  for (const auto& value : values) {
    if (std::find(to.begin(), to.end(), value) == to.end()) to.push_back(value);
  }
}

}  // namespace

std::vector<std::string> OrientationKeys(Orientation orientation) {
  switch (orientation) {
    case Orientation::Portrait:
      return {"orientation_portrait"};
    case Orientation::Landscape:
      return {"orientation_landscape"};
    case Orientation::Both:
      return {"orientation_portrait", "orientation_landscape"};
  }
  // Reached only by a value cast from outside the enum, since each named orientation returns
  // above.
  throw host::ArgumentError("DynamicScreens - Unsupported orientation " + std::to_string(int(orientation)));
}

AppManifest::AppManifest(const std::vector<AppPlacement>& placements, std::vector<std::string> capabilities,
                         Orientation orientation, const std::vector<std::string>& requirements,
                         std::string installationId, BaseKit::Devices::DeviceTarget deviceTarget,
                         std::string languageCode, std::string appVersion, std::string screenSizeQualifier)
    : _appVersion(std::move(appVersion)),
      _capabilities(std::move(capabilities)),
      _installationId(std::move(installationId)),
      _locale(std::move(languageCode)),
      _screenSizeQualifier(std::move(screenSizeQualifier)) {
  using BaseKit::Devices::DeviceTarget;
  // The target is only checked here and not stored, so it does not appear in the request body.
  if (deviceTarget != DeviceTarget::Android && deviceTarget != DeviceTarget::Ios) {
    throw host::ArgumentError("DynamicScreens - Unsupported target NotSupported");
  }
  const auto orientationKeys = OrientationKeys(orientation);
  for (const auto& placement : placements) {
    // Keys must be unique because ToJson uses them as object keys, where a second entry would
    // overwrite the first one's requirements.
    const bool twice = std::any_of(_placementKeyToRequirements.begin(), _placementKeyToRequirements.end(),
                                   [&](const auto& entry) { return entry.first == placement.Key; });
    if (twice) throw host::ArgumentError("DynamicScreens - placement declared twice: " + placement.Key);
    // For a placement needing "a", portrait, and the shared requirement "b", the list becomes "a",
    // "orientation_portrait", "b". Repeated values stay in it; GetRequirements drops them only
    // from its own result.
    std::vector<std::string> all = placement.Requirements;
    all.insert(all.end(), orientationKeys.begin(), orientationKeys.end());
    all.insert(all.end(), requirements.begin(), requirements.end());
    _placementKeyToRequirements.emplace_back(placement.Key, std::move(all));
  }
  // Added for every application, so a configuration that requires this page format finds it among
  // the app's capabilities without the host declaring it.
  _capabilities.push_back(InternalSdkFormatSupported);
}

std::vector<std::string> AppManifest::GetRequirements() const {
  std::vector<std::string> all;
  for (const auto& [key, values] : _placementKeyToRequirements) AppendOnce(all, values);
  return all;
}

std::string AppManifest::ToJson() const {
  host::io::Json placements = host::io::Json::object();
  for (const auto& [key, values] : _placementKeyToRequirements) placements[key] = values;
  // An empty text is sent as JSON null, so the key is present in the body either way.
  const auto textOrNull = [](const std::string& s) { return s.empty() ? host::io::Json() : host::io::Json(s); };
  host::io::Json body = host::io::Json::object();
  body["app_version"] = textOrNull(_appVersion);
  body["ds_sdk_version"] = DsSdkVersion;
  body["placement_key_to_requirements"] = std::move(placements);
  body["capabilities"] = _capabilities;
  body["installation_id"] = textOrNull(_installationId);
  body["locale"] = textOrNull(_locale);
  body["qualifier_screen_size_category"] = textOrNull(_screenSizeQualifier);
  return host::io::Dump(body);
}

bool AreConfigurationAndApplicationCompatible(const DynamicConfiguration* configuration, const AppManifest& manifest) {
  // No configuration counts as incompatible, which lets the caller pass on a failed parse as null.
  if (!configuration) return false;
  const auto contains = [](const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };
  const auto offered = configuration->GetCapabilities();
  const auto appCapabilities = manifest.GetCapabilities();
  const auto appNeeds = manifest.GetRequirements();
  const auto configurationNeeds = configuration->GetRequirements();
  // An empty list of needs is met by anything, but one unmet value on either side is enough to
  // fail. An app needing "orientation_landscape" rejects a configuration that offers only
  // "orientation_portrait", even if the app meets all of the configuration's own needs.
  return std::all_of(appNeeds.begin(), appNeeds.end(), [&](const auto& r) { return contains(offered, r); }) &&
         std::all_of(configurationNeeds.begin(), configurationNeeds.end(),
                     [&](const auto& r) { return contains(appCapabilities, r); });
}

}  // namespace QUV::Kit::DynamicScreens
