/*
 * Checks each haptic request against the platform and the user's switch before it reaches the
 * device. The switch is read from the preferences once, at construction; SetEnabled then updates
 * the copy in memory and the stored value together, so the two stay equal.
 */
#include "app/pads/haptics/HapticManager.h"

#include "host/core/Errors.h"
#include "host/io/Preferences.h"
#include "host/sdk/Haptics.h"

#include <string>

namespace GorrinScripts::Haptics {
namespace {

host::sdk::Haptics::Preset ToHapticPattern(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::LightImpact:
      return host::sdk::Haptics::Preset::LightImpact;
    case HapticPreset::MediumImpact:
      return host::sdk::Haptics::Preset::MediumImpact;
    case HapticPreset::HeavyImpact:
      return host::sdk::Haptics::Preset::HeavyImpact;
  }
  // Reached only by a value cast from outside the enum, such as 3. With no default case, compilers
  // can warn when a new preset is not mapped.
  throw host::ArgumentError("Specified argument was out of the range of valid values. (Parameter 'hapticPreset', " +
                            std::to_string(static_cast<int>(preset)) + ")");
}

}  // namespace

// `_enabled` is read through `_preferences`, so that member must stay declared first. A stored
// value other than 1 counts as off.
HapticManager::HapticManager(QUV::Kit::BaseKit::RuntimeType runtimeType, host::io::Preferences* preferences)
    : _preferences(preferences ? preferences : &host::io::Preferences::Shared()),
      _enabled(_preferences->GetInt(ENABLE_HAPTICS_KEY, 1) == 1),
      _isIos(runtimeType == QUV::Kit::BaseKit::RuntimeType::Ios) {}

void HapticManager::Play(HapticPreset hapticPreset) {
  // A bad preset is a programming error whatever the platform, so it is found on this one too.
  auto pattern = ToHapticPattern(hapticPreset);
  if (ShouldPlay()) host::sdk::Haptics::Get().PlayPreset(pattern);
}

void HapticManager::Play(float amplitude, float frequency, float duration) {
  if (ShouldPlay()) host::sdk::Haptics::Get().PlayConstant(amplitude, frequency, duration);
}

void HapticManager::Update(float amplitudeMultiplier, float frequencyMultiplier) {
  // One check covers both calls, so level and shift change together or not at all.
  if (!ShouldPlay()) return;
  host::sdk::Haptics::Get().SetClipLevel(amplitudeMultiplier);
  host::sdk::Haptics::Get().SetClipFrequencyShift(frequencyMultiplier);
}

void HapticManager::Stop() {
  if (ShouldPlay()) host::sdk::Haptics::Get().Stop();
}

void HapticManager::SetEnabled(bool enabled) {
  _enabled = enabled;
  _preferences->SetInt(ENABLE_HAPTICS_KEY, enabled ? 1 : 0);
}

}  // namespace GorrinScripts::Haptics
