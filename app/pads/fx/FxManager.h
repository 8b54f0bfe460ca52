#pragma once
// The pad scene's one owner of the effect state on the application's side. On/off switches, XY positions and
// group sends live in the engine, and every change is forwarded to it; the manager adds which effect the user
// steers and a hold flag per effect, and keeps the whole state per pack in a preference so that leaving the
// effects footer, or changing packs, restores what the user set for that pack. Main thread.
#include "app/audio/AudioEngine.h"
#include "host/core/Event.h"
#include "host/scene/Geometry.h"

#include <algorithm>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace host::io {
class Preferences;
}

namespace GorrinScripts::Fx {

using QUVAudio::FxFilter;

struct FxUtils {
  // Every walk over the effects goes in this order.
  static constexpr std::array<FxFilter, 4> FiltersList = {FxFilter::Filter, FxFilter::Flanger, FxFilter::Reverb,
                                                          FxFilter::Delay};
  static constexpr int GroupCount = 12;
  // "Filter", "Flanger", "Reverb", "Delay": the keys of the saved maps.
  static const char* Name(FxFilter fx);
  // The point with x kept within [x, x + width] and y within [y, y + height] of the rectangle.
  static host::Vec2 ClampVector3InRect(host::Vec2 point, const host::Rect& rect) {
    return {std::clamp(point.x, rect.x, rect.xMax()), std::clamp(point.y, rect.y, rect.yMax())};
  }
};

// The current effect was set.
using HandleEffectChange = host::Event<FxFilter>;
// The effects were stopped (false) or resumed (true).
using HandleFxFeatureStateChange = host::Event<bool>;

class FxManager {
 public:
  virtual ~FxManager() = default;
  virtual void MemorizeState(const std::string& packId) = 0;
  // Optionally saves, then returns to the default state (every effect off); raises OnFxStatusChange(false).
  virtual void Stop(const std::string& packId, bool shouldMemorize) = 0;
  // The pack's saved state, or the default one; on/off switches are left as they are. Raises
  // OnFxStatusChange(true).
  virtual void Resume(const std::string& packId) = 0;
  virtual HandleFxFeatureStateChange& OnFxStatusChange() = 0;
  virtual void SetEffectActive(FxFilter fx, bool active) = 0;
  virtual bool IsEffectActive(FxFilter fx) = 0;
  virtual void SetGroupActiveForEffect(int groupId, FxFilter fx, bool active) = 0;
  virtual bool IsGroupActiveForEffect(int groupId, FxFilter fx) = 0;
  virtual void PlaceEffect(FxFilter fx, float x, float y) = 0;
  virtual std::pair<float, float> GetEffectPosition(FxFilter fx) = 0;
  virtual void SetCurrentEffect(FxFilter fx) = 0;
  virtual FxFilter GetCurrentEffect() = 0;
  virtual HandleEffectChange& FocusedEventChanged() = 0;
  // The engine is not told: holding only keeps the effect on once the finger leaves the XY area.
  virtual void SetEffectHold(FxFilter fx, bool hold) = 0;
  virtual bool IsEffectHold(FxFilter fx) = 0;
};

class FxManagerImpl final : public FxManager {
 public:
  static constexpr const char* PackKeyFormat = "vorn_fx_pack_{}";

  // What is saved per pack; the effects' on/off switches are not part of it.
  struct FxEngineState {
    FxFilter CurrentFilter = FxFilter::Filter;
    std::map<FxFilter, std::array<bool, FxUtils::GroupCount>> GroupsActiveStatuses;
    std::map<FxFilter, std::array<float, 2>> CursorPositions;
    std::map<FxFilter, bool> HoldFlags;

    std::string ToJson() const;
    // None unless the text is a state that names all four effects with values of the right shapes.
    static std::optional<FxEngineState> FromJson(const std::string& text);
  };

  // Applies the default state to the engine. `preferences` defaults to the shared ones.
  explicit FxManagerImpl(QUVAudio::AudioEngine* audioEngine, host::io::Preferences* preferences = nullptr);

  static std::string PackKey(const std::string& packId);

  void MemorizeState(const std::string& packId) override;
  void Stop(const std::string& packId, bool shouldMemorize) override;
  void Resume(const std::string& packId) override;
  HandleFxFeatureStateChange& OnFxStatusChange() override { return _onFxStatusChange; }
  void SetEffectActive(FxFilter fx, bool active) override { _audioEngine->SetEffectActive(fx, active); }
  bool IsEffectActive(FxFilter fx) override { return _audioEngine->IsEffectActive(fx); }
  void SetGroupActiveForEffect(int groupId, FxFilter fx, bool active) override {
    _audioEngine->SetGroupActiveForEffect(groupId, fx, active);
  }
  bool IsGroupActiveForEffect(int groupId, FxFilter fx) override {
    return _audioEngine->IsGroupActiveForEffect(groupId, fx);
  }
  void PlaceEffect(FxFilter fx, float x, float y) override { _audioEngine->PlaceEffect(fx, x, y); }
  std::pair<float, float> GetEffectPosition(FxFilter fx) override { return _audioEngine->GetEffectPosition(fx); }
  void SetCurrentEffect(FxFilter fx) override;
  FxFilter GetCurrentEffect() override { return _currentEffect; }
  HandleEffectChange& FocusedEventChanged() override { return _focusedEventChanged; }
  void SetEffectHold(FxFilter fx, bool hold) override { _fxHoldStatus[fx] = hold; }
  bool IsEffectHold(FxFilter fx) override;

 private:
  void ApplyDefaultState();
  FxEngineState ReadCurrentState();
  void ApplyState(const FxEngineState& state);
  void Save(const std::string& packId);

  HandleEffectChange _focusedEventChanged;
  HandleFxFeatureStateChange _onFxStatusChange;
  std::map<FxFilter, bool> _fxHoldStatus;
  FxFilter _currentEffect = FxFilter::Filter;
  QUVAudio::AudioEngine* _audioEngine;
  host::io::Preferences* _preferences;
};

}  // namespace GorrinScripts::Fx
