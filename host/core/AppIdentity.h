#pragma once
// What the program calls itself towards backends: its package identifier and its version text. Kept in a slot of
// the running host so that a composition root or a test can set them. Main thread.
#include "host/core/Host.h"

#include <string>

namespace host {

struct AppIdentity {
  std::string packageId = "app.rondix";
  std::string version = "1.0.0";

  static const AppIdentity& Current() { return Host::Current().Slot<AppIdentity>(); }
  static void Install(AppIdentity identity) { Host::Current().Slot<AppIdentity>() = std::move(identity); }
};

}  // namespace host
