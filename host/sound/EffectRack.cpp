/*
 * Routes each group of sound through the effects it is sent to and adds the result to the mix. The
 * effects wanted form a bit mask, and groups with the same mask share one chain from a fixed pool,
 * while a group with no effects goes straight to the mix. Process first routes and crossfades the
 * groups into the chains' input buffers, then runs each live chain in place. A chain stays live
 * after its last group has left, until its tail has died away.
 */
#include "host/sound/EffectRack.h"

#include "host/sound/effects/Wide.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace host::sound {
namespace {
constexpr uint8_t Bit(Effect e) { return static_cast<uint8_t>(1u << static_cast<unsigned>(e)); }
constexpr float Silence = 1e-5f;  // -100 dB: a chain quieter than this for a while has finished its tail
constexpr int QuietBlocksToFree = 8;
// An echo can be silent for a whole delay time before it sounds again.
constexpr int QuietBlocksToFreeDelay = Delay::MaxFrames / EffectRack::MaxBlock + 1;
}  // namespace

EffectRack::EffectRack(int groups) : _routes(static_cast<size_t>(groups)) {
  _x.fill(0.5f);
  _y.fill(0.5f);
  // The whole pool is built here, so claiming a chain during Process only resets an existing one.
  for (int i = 0; i < MaxChains; ++i) _chains.push_back(std::make_unique<Chain>());
}

void EffectRack::SetActive(Effect effect, bool active) {
  _active = active ? (_active | Bit(effect)) : (_active & ~Bit(effect));
}

void EffectRack::SetSent(int group, Effect effect, bool sent) {
  if (group < 0 || group >= static_cast<int>(_routes.size())) return;
  auto& s = _routes[static_cast<size_t>(group)].sent;
  s = sent ? (s | Bit(effect)) : (s & ~Bit(effect));
}

// The position is kept as well as passed on, because ChainFor resets a chain when it claims it and
// must then set it up again.
void EffectRack::SetXY(Effect effect, float x, float y) {
  auto i = static_cast<size_t>(effect);
  _x[i] = x, _y[i] = y;
  for (auto& c : _chains) {
    switch (effect) {
      case Effect::Filter:
        c->filter.SetXY(x, y);
        break;
      case Effect::Flanger:
        c->flanger.SetXY(x, y);
        break;
      case Effect::Reverb:
        c->reverb.SetXY(x, y);
        break;
      case Effect::Delay:
        c->delay.SetXY(x, y);
        break;
    }
  }
}

int EffectRack::ChainsInUse() const {
  return static_cast<int>(std::count_if(_chains.begin(), _chains.end(), [](auto& c) { return c->live; }));
}

// Finds the chain for a mask: a live one with exactly that mask, then an idle one, then one that
// no route refers to, and at last the one sharing the most effects. That last chain is returned as
// it is, since other groups are still sounding through it. For mask 0101 with chains 0001 and
// 1101, the scores are 1 and 2, so the second is shared although it adds an effect.
int EffectRack::ChainFor(uint8_t mask) {
  if (mask == 0) return -1;
  for (int i = 0; i < MaxChains; ++i)
    if (_chains[i]->live && _chains[i]->mask == mask) return i;
  auto referenced = [this](int i) {
    return std::any_of(_routes.begin(), _routes.end(),
                       [i](const Route& r) { return r.current == i || r.previous == i; });
  };
  int pick = -1;
  for (int i = 0; i < MaxChains && pick < 0; ++i)
    if (!_chains[i]->live) pick = i;
  // Every chain busy: take over a tail nobody feeds any more, or else share the closest chain.
  for (int i = 0; i < MaxChains && pick < 0; ++i)
    if (!referenced(i)) pick = i;
  if (pick < 0) {
    int best = 0, bestScore = -1;
    for (int i = 0; i < MaxChains; ++i) {
      int score = std::popcount(static_cast<unsigned>(_chains[i]->mask & mask));
      if (score > bestScore) best = i, bestScore = score;
    }
    return best;
  }
  Chain& c = *_chains[pick];
  c.filter.Reset(), c.flanger.Reset(), c.reverb.Reset(), c.delay.Reset();
  // These indices are the values of Effect that SetXY stores under, so the enumerators must keep
  // this order.
  c.filter.SetXY(_x[0], _y[0]), c.flanger.SetXY(_x[1], _y[1]), c.reverb.SetXY(_x[2], _y[2]),
      c.delay.SetXY(_x[3], _y[3]);
  c.filter.Snap(), c.flanger.Snap(), c.reverb.Snap(), c.delay.Snap();
  c.mask = mask;
  c.live = true;
  c.quietBlocks = 0;
  return pick;
}

void EffectRack::Apply(Chain& chain, int frames, const Tempo& tempo) {
  float* io = chain.input.data();
  if (chain.mask & Bit(Effect::Filter)) chain.filter.Process(io, frames);
  if (chain.mask & Bit(Effect::Flanger)) chain.flanger.Process(io, frames);
  if (chain.mask & Bit(Effect::Reverb)) chain.reverb.Process(io, frames);
  if (chain.mask & Bit(Effect::Delay)) chain.delay.Process(io, frames, tempo);
}

RONDIX_WIDE void EffectRack::Process(const float* const* groups, float* mix, int frames, const Tempo& tempo) {
  for (auto& c : _chains)
    if (c->live) std::fill_n(c->input.begin(), frames * 2, 0.0f);

  for (size_t g = 0; g < _routes.size(); ++g) {
    Route& r = _routes[g];
    uint8_t want = r.sent & _active;
    // -1 means straight to the mix and -2 means a chain must be chosen. A route sharing a chain
    // with another mask gets -2 on every block, so it moves to a chain of its own as soon as one
    // can be claimed.
    int wantChain = want == 0 ? -1 : (r.current >= 0 && _chains[r.current]->mask == want ? r.current : -2);
    if (wantChain == -2 || (want == 0 && r.current != -1)) {
      r.previous = r.current;
      r.current = ChainFor(want);
      // Getting the same chain back changes nothing audible, so the fade counts as finished.
      r.fade = r.previous == r.current ? Fade : 0;
    }
    const float* in = groups[g];
    if (!in) {
      // A group without input has nothing to crossfade, so its next sound goes wholly to the
      // current chain.
      r.fade = Fade;
      continue;
    }
    float* to = r.current < 0 ? mix : _chains[r.current]->input.data();
    if (r.fade >= Fade) {
      for (int i = 0; i < frames * 2; ++i) to[i] += in[i];
      continue;
    }
    float* from = r.previous < 0 ? mix : _chains[r.previous]->input.data();
    for (int f = 0; f < frames; ++f) {
      // The two shares add up to 1: a quarter of the way through, the new target gets 0.25 of the
      // input and the old one 0.75. The position is carried over in the route, so a fade can span
      // several blocks.
      float t = std::min(1.0f, static_cast<float>(r.fade + f) / Fade);
      for (int c = 0; c < 2; ++c) {
        to[2 * f + c] += in[2 * f + c] * t;
        from[2 * f + c] += in[2 * f + c] * (1.0f - t);
      }
    }
    r.fade = std::min(Fade, r.fade + frames);
  }

  for (int i = 0; i < MaxChains; ++i) {
    Chain& c = *_chains[i];
    if (!c.live) continue;
    Apply(c, frames, tempo);
    // Whether any sample is over the silence, as an or of comparisons: a loop the compiler widens, where a
    // running maximum would be carried sample by sample.
    bool loud = false;
    for (int s = 0; s < frames * 2; ++s) {
      mix[s] += c.input[s];
      loud |= std::fabs(c.input[s]) > Silence;
    }
    // A chain that a group is routed to, or still fading out of, is kept however silent it is.
    // Only quiet blocks in a row after that count towards freeing it.
    bool fed = std::any_of(_routes.begin(), _routes.end(),
                           [i](const Route& r) { return r.current == i || (r.previous == i && r.fade < Fade); });
    c.quietBlocks = (fed || loud) ? 0 : c.quietBlocks + 1;
    if (c.quietBlocks >= ((c.mask & Bit(Effect::Delay)) ? QuietBlocksToFreeDelay : QuietBlocksToFree)) {
      c.live = false;
      // A finished fade leaves its old index in the route, which would make ChainFor treat this
      // slot as referenced after another mask has claimed it.
      for (auto& r : _routes)
        if (r.previous == i) r.previous = -1;
    }
  }
}

}  // namespace host::sound
