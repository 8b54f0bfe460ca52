#pragma once
// The platform's advertising identifier, asked once per process and kept. Main thread.
#include <functional>
#include <string>

namespace QUV::Kit::EventKit {

struct AdvertisingIdUtils {
  // At once when the identifier is known, otherwise when the platform answers (empty when it has none).
  static void GetAsyncAdvertisingId(std::function<void(const std::string&)> callback);
};

// The tracking-authorisation prompt exists on iOS only; nothing reads these settings on Android.
struct AppTrackingTransparency {
  enum class AuthorizationStatus { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };
  static inline bool ForceRequestTracking = false;
};

}  // namespace QUV::Kit::EventKit
