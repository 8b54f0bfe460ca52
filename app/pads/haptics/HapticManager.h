#pragma once
// The application's one entry to the device's haptics: three impact strengths, a switch the user can turn off,
// and silence on every platform but iOS. On this build's platform every play request is therefore silent; the
// switch is still kept. Main thread.
#include "kits/base-kit/devices/DeviceManager.h"

namespace host::io {
class Preferences;
}

namespace GorrinScripts::Haptics {

enum class HapticPreset { LightImpact = 0, MediumImpact = 1, HeavyImpact = 2 };

class IHapticManager {
 public:
  virtual ~IHapticManager() = default;
  virtual void Play(HapticPreset hapticPreset) = 0;
  // A constant vibration, `duration` seconds long.
  virtual void Play(float amplitude, float frequency, float duration) = 0;
  // Changes the level and the frequency shift of the vibration that is playing.
  virtual void Update(float amplitudeMultiplier, float frequencyMultiplier) = 0;
  virtual void Stop() = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() = 0;
};

class HapticManager final : public IHapticManager {
 public:
  static constexpr const char* ENABLE_HAPTICS_KEY = "EnableHaptics";

  // `preferences` defaults to the shared ones; absent, the switch is on.
  explicit HapticManager(QUV::Kit::BaseKit::RuntimeType runtimeType, host::io::Preferences* preferences = nullptr);

  // ArgumentError naming "hapticPreset" for a value outside the three.
  void Play(HapticPreset hapticPreset) override;
  void Play(float amplitude, float frequency, float duration) override;
  void Update(float amplitudeMultiplier, float frequencyMultiplier) override;
  void Stop() override;
  void SetEnabled(bool enabled) override;
  bool IsEnabled() override { return _enabled; }

  bool ShouldPlay() const { return _isIos && _enabled; }

 private:
  host::io::Preferences* _preferences;
  bool _enabled;
  bool _isIos;
};

}  // namespace GorrinScripts::Haptics
