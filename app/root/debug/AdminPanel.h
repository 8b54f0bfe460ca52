#pragma once
// Debug options for the people who build and test the application: the ad placements, every lesson unlocked,
// the pad screen's flat background, a marker under each touch, and the longest-text mode. They exist only in
// the editor or on a device of the debug country; elsewhere the panel adds nothing. Main thread.
#include <string_view>

namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}

namespace GorrinScripts::AdminPanel {

class IAdminPanel {
 public:
  virtual ~IAdminPanel() = default;
  // Read at each call from the preferences; the localisation only takes it at start-up.
  virtual bool ShouldUseLongestLocalization() = 0;
};

class AdminPanel final : public IAdminPanel {
 public:
  static constexpr std::string_view CATEGORY_ADS = "Ads";
  static constexpr std::string_view CATEGORY_UNLOCK = "Unlock";
  static constexpr std::string_view CATEGORY_UA = "UA";
  static constexpr std::string_view CATEGORY_SYSTEM = "System";
  static constexpr std::string_view USE_LONGEST_LOCALIZATION_KEY = "AdminPanel_UseLongestLocalization";
  static constexpr std::string_view DEBUG_COUNTRY_CODE = "QZ";

  explicit AdminPanel(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager);
  bool ShouldUseLongestLocalization() override;
  // Whether this device may see the options.
  bool IsOpen() const { return _open; }

 private:
  void SetupAdminConfig();
  void SetLessonsUnlocked(bool value);
  void SetGreenScreenVisibility(bool value);
  void SetClickScreenVisibility(bool value);
  static void SetUseLongestLocalization(bool value);

  bool _open = false;
  bool _lessonsUnlocked = false;
  bool _greenScreenVisibility = false;
  bool _clickScreenVisibility = false;
};

}  // namespace GorrinScripts::AdminPanel
