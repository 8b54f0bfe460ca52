#pragma once
// Routes the groups of a pack through the four effects. Every group has, per effect, a send; an effect
// acts on a group when the effect is on and the group is sent to it. Groups that ask for the same set of
// effects share one chain (Filter, Flanger, Reverb, Delay in series); a group asking for none goes straight
// to the mix, untouched. When a group's set changes it crossfades from its old chain to its new one, and the
// old chain keeps running on silence until its tail has died, so switching never clicks and echoes and
// reverberation ring out. Audio thread only, apart from construction.
#include "host/sound/SoundTypes.h"
#include "host/sound/effects/Delay.h"
#include "host/sound/effects/Filter.h"
#include "host/sound/effects/Flanger.h"
#include "host/sound/effects/Reverb.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace host::sound {

class Tempo;

class EffectRack {
 public:
  static constexpr int MaxBlock = 256;
  static constexpr int MaxChains = 6;

  explicit EffectRack(int groups);

  void SetActive(Effect effect, bool active);
  void SetSent(int group, Effect effect, bool sent);
  void SetXY(Effect effect, float x, float y);

  // Adds every group's block, through its effects, into `mix`. `groups[g]` is null for a silent group.
  void Process(const float* const* groups, float* mix, int frames, const Tempo& tempo);

  int ChainsInUse() const;

 private:
  struct Chain {
    Filter filter;
    Flanger flanger;
    Reverb reverb;
    Delay delay;
    uint8_t mask = 0;
    bool live = false;
    int quietBlocks = 0;
    std::array<float, MaxBlock * 2> input{};
  };
  struct Route {
    uint8_t sent = 0;   // effects the group is sent to
    int current = -1;   // chain index, -1 for the dry mix
    int previous = -1;  // the chain faded out of
    int fade = Fade;    // frames into the crossfade
  };
  static constexpr int Fade = 480;

  int ChainFor(uint8_t mask);
  void Apply(Chain& chain, int frames, const Tempo& tempo);

  uint8_t _active = 0;
  std::array<float, EffectCount> _x{}, _y{};
  std::vector<Route> _routes;
  std::vector<std::unique_ptr<Chain>> _chains;
};

}  // namespace host::sound
