#pragma once
// Names the application and the screen configuration agree on. Any thread.

namespace GorrinScripts::DynamicScreens {

struct DynamicScreenConstants {
  static constexpr const char* EMBEDDED_UI_CAPABILITY_PREFIX = "embedded_ui_element_id_";
  static constexpr const char* EMBEDDED_CROSS_ID = "onboarding_cross";
  // Tells the service that the application can fill an embedded element of that id.
  static constexpr const char* EMBEDDED_CROSS_CAPABILITY = "embedded_ui_element_id_onboarding_cross";
};

}  // namespace GorrinScripts::DynamicScreens
