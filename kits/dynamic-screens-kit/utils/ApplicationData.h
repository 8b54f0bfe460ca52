#pragma once
// State records the kit core keeps and hands to page containers and views. Main thread.
#include "kits/dynamic-screens-kit/sync/AppManifest.h"

#include <optional>
#include <string>

namespace QUV::Kit::DynamicScreens {

struct ApplicationData {
  std::string AppToken;
  std::optional<AppManifest> Manifest;

  bool IsFilled() const { return !AppToken.empty() && Manifest.has_value(); }
};

// Filled from the host's mail status; read by display rules.
struct UserStatusFlags {
  std::optional<bool> Registered;
  std::optional<bool> Validated;
};

}  // namespace QUV::Kit::DynamicScreens
