#pragma once
// The keys the application uses with the remote-configuration and A/B-test kits, and the event field of its A/B
// interceptor.
#include <string_view>

namespace GorrinScripts::RemoteConfig {

struct RemoteConfigConstant {
  static constexpr std::string_view StorageFileVersion = "v2";
  static constexpr std::string_view CatalogFileKey = "catalog_file_id";
};

}  // namespace GorrinScripts::RemoteConfig

namespace GorrinScripts::ABTest {

struct ABTestConstant {
  static constexpr std::string_view ABTestEventColumnName = "abtests";
  static constexpr std::string_view AbTestKey = "abtest_key";
  static constexpr std::string_view Variation = "variation";
  static constexpr std::string_view ABTestStorageFileVersion = "_v1";
  static constexpr std::string_view EnableAmplitudeKey = "amplitude_event_001";
  static constexpr std::string_view EnableAmplitudeVariation = "event_amplitude_on";
  static constexpr std::string_view ControlAmplitudeVariation = "control";
};

}  // namespace GorrinScripts::ABTest
