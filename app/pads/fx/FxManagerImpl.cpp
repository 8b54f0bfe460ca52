/*
 * Saves, restores and resets the effect settings of a pack. A snapshot of the current effect,
 * cursor positions, group switches and hold flags becomes JSON, stored in the preferences under a
 * key made from the pack id. Resume reads it back and applies it whole or falls back to the
 * defaults, while Stop can save before it resets. Both raise the status event last, so its
 * listeners read settled values.
 */
#include "app/pads/fx/FxManager.h"

#include "host/core/Log.h"
#include "host/io/Json.h"
#include "host/io/Preferences.h"
#include "kits/base-kit/utils/Precondition.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace GorrinScripts::Fx {

using host::io::Json;

// The enum value is the index, so the values must run from 0 in this order, with Delay at 3. The
// names are also the JSON keys of a saved state: after a rename, FromJson rejects states saved
// under the old name.
const char* FxUtils::Name(FxFilter fx) {
  static constexpr const char* Names[] = {"Filter", "Flanger", "Reverb", "Delay"};
  return Names[static_cast<int>(fx)];
}

// The lookups use at(), which throws for an effect with no entry, so the state must cover the
// whole of FiltersList, as those from ReadCurrentState and FromJson do.
std::string FxManagerImpl::FxEngineState::ToJson() const {
  Json groups = Json::object(), cursors = Json::object(), holds = Json::object();
  for (FxFilter fx : FxUtils::FiltersList) {
    const char* name = FxUtils::Name(fx);
    Json sends = Json::array();
    for (bool active : GroupsActiveStatuses.at(fx)) sends.push_back(active);
    groups[name] = std::move(sends);
    cursors[name] = Json::array({CursorPositions.at(fx)[0], CursorPositions.at(fx)[1]});
    holds[name] = HoldFlags.at(fx);
  }
  // The current effect is stored as a number, the other settings under effect names, so reordering
  // the enum would make an old state select a different effect.
  Json state = {{"CurrentFilter", static_cast<int>(CurrentFilter)},
                {"GroupsActiveStatuses", std::move(groups)},
                {"CursorPositions", std::move(cursors)},
                {"HoldFlags", std::move(holds)}};
  return host::io::Dump(state);
}

std::optional<FxManagerImpl::FxEngineState> FxManagerImpl::FxEngineState::FromJson(const std::string& text) {
  // The value is ours, but the preferences file is the user's to damage; a state that cannot be applied whole
  // would leave the effects half-restored, so it counts as absent.
  Json json;
  try {
    json = host::io::ParseJson(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!json.is_object()) return std::nullopt;
  const Json* current = host::io::FindMember(json, "CurrentFilter");
  const Json* groups = host::io::FindMember(json, "GroupsActiveStatuses");
  const Json* cursors = host::io::FindMember(json, "CursorPositions");
  const Json* holds = host::io::FindMember(json, "HoldFlags");
  if (!current || !groups || !cursors || !holds || !current->is_number_integer()) return std::nullopt;
  // Range-checked at 64 bits before the cast, since a narrower read could wrap: 4294967297 cut to
  // 32 bits would pass as 1.
  auto filter = current->get<int64_t>();
  if (filter < 0 || filter >= static_cast<int64_t>(FxUtils::FiltersList.size())) return std::nullopt;

  FxEngineState state;
  state.CurrentFilter = static_cast<FxFilter>(filter);
  for (FxFilter fx : FxUtils::FiltersList) {
    const Json* sends = host::io::FindMember(*groups, FxUtils::Name(fx));
    const Json* cursor = host::io::FindMember(*cursors, FxUtils::Name(fx));
    const Json* hold = host::io::FindMember(*holds, FxUtils::Name(fx));
    // The exact length keeps the indexing below in range; a state saved with another GroupCount
    // counts as absent.
    if (!sends || !sends->is_array() || sends->size() != FxUtils::GroupCount) return std::nullopt;
    if (!cursor || !cursor->is_array() || cursor->size() != 2) return std::nullopt;
    if (!hold || !hold->is_boolean()) return std::nullopt;
    auto& flags = state.GroupsActiveStatuses[fx];
    for (int g = 0; g < FxUtils::GroupCount; ++g) {
      if (!(*sends)[g].is_boolean()) return std::nullopt;
      flags[g] = (*sends)[g].get<bool>();
    }
    for (int axis = 0; axis < 2; ++axis)
      if (!(*cursor)[axis].is_number()) return std::nullopt;
    state.CursorPositions[fx] = {(*cursor)[0].get<float>(), (*cursor)[1].get<float>()};
    state.HoldFlags[fx] = hold->get<bool>();
  }
  return state;
}

FxManagerImpl::FxManagerImpl(QUVAudio::AudioEngine* audioEngine, host::io::Preferences* preferences)
    : _audioEngine(audioEngine), _preferences(preferences ? preferences : &host::io::Preferences::Shared()) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(audioEngine);
  ApplyDefaultState();
}

std::string FxManagerImpl::PackKey(const std::string& packId) { return fmt::format(PackKeyFormat, packId); }

void FxManagerImpl::SetCurrentEffect(FxFilter fx) {
  _currentEffect = fx;
  _focusedEventChanged.Raise(fx);
}

// An effect with no entry yet reads as not held.
bool FxManagerImpl::IsEffectHold(FxFilter fx) {
  auto it = _fxHoldStatus.find(fx);
  return it != _fxHoldStatus.end() && it->second;
}

// Leaves each effect inactive and not held, switched on for every group, with its cursor at 0.5 on
// both axes, the middle of the area.
void FxManagerImpl::ApplyDefaultState() {
  _currentEffect = FxFilter::Filter;
  for (FxFilter fx : FxUtils::FiltersList) {
    SetEffectActive(fx, false);
    for (int g = 0; g < FxUtils::GroupCount; ++g) SetGroupActiveForEffect(g, fx, true);
    PlaceEffect(fx, 0.5f, 0.5f);
    SetEffectHold(fx, false);
  }
}

FxManagerImpl::FxEngineState FxManagerImpl::ReadCurrentState() {
  FxEngineState state;
  state.CurrentFilter = _currentEffect;
  for (FxFilter fx : FxUtils::FiltersList) {
    auto [x, y] = GetEffectPosition(fx);
    state.CursorPositions[fx] = {x, y};
    state.HoldFlags[fx] = IsEffectHold(fx);
    auto& flags = state.GroupsActiveStatuses[fx];
    for (int g = 0; g < FxUtils::GroupCount; ++g) flags[g] = IsGroupActiveForEffect(g, fx);
  }
  return state;
}

void FxManagerImpl::ApplyState(const FxEngineState& state) {
  // Set directly, without raising _focusedEventChanged, so views that show the current effect need
  // their own refresh after a restore.
  _currentEffect = state.CurrentFilter;
  for (FxFilter fx : FxUtils::FiltersList) {
    PlaceEffect(fx, state.CursorPositions.at(fx)[0], state.CursorPositions.at(fx)[1]);
    SetEffectHold(fx, state.HoldFlags.at(fx));
    for (int g = 0; g < FxUtils::GroupCount; ++g) SetGroupActiveForEffect(g, fx, state.GroupsActiveStatuses.at(fx)[g]);
  }
}

void FxManagerImpl::Save(const std::string& packId) {
  _preferences->SetString(PackKey(packId), ReadCurrentState().ToJson());
  _preferences->Save();
}

void FxManagerImpl::MemorizeState(const std::string& packId) { Save(packId); }

void FxManagerImpl::Stop(const std::string& packId, bool shouldMemorize) {
  // Saved before the reset, or the snapshot would hold the defaults and overwrite the pack's
  // settings.
  if (shouldMemorize) Save(packId);
  ApplyDefaultState();
  _onFxStatusChange.Raise(false);
}

void FxManagerImpl::Resume(const std::string& packId) {
  std::string key = PackKey(packId);
  std::optional<FxEngineState> saved;
  // A pack with nothing saved takes the defaults silently; the warning is for stored text that
  // FromJson turns down.
  if (_preferences->HasKey(key)) {
    saved = FxEngineState::FromJson(_preferences->GetString(key));
    if (!saved) host::log::Warn("[FxManager] The saved effects of {} cannot be used; the defaults apply", packId);
  }
  if (saved)
    ApplyState(*saved);
  else
    ApplyDefaultState();
  _onFxStatusChange.Raise(true);
}

}  // namespace GorrinScripts::Fx
