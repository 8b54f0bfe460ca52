#pragma once
// Starts the social network's SDK for the kit's log-in button and reports the app's activation to it. Main thread.

namespace QUV::Kit::DynamicScreens {

struct FacebookHelper {
  // Reports an activation at once when the SDK is already running, otherwise once its start has ended.
  static void Initialize();
};

}  // namespace QUV::Kit::DynamicScreens
