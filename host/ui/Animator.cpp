/*
 * Moves clip values onto a node tree, either through a state machine with cross-fades or by
 * playing one clip directly. Each tick of the state machine picks a transition, advances the
 * running state and the one fading in, then writes the pose, so a transition taken in a tick
 * already shows in it. During a fade _current is the outgoing state and _next the incoming one,
 * which takes its place when the fade ends. The state machine raises events in the middle of a
 * tick, so a handler can change its state before the pose is written.
 */
#include "host/ui/Animator.h"

#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"

#include <cmath>

namespace host::ui {

namespace {
double Delta(bool unscaled) {
  const FrameTime& t = Host::Current().Time();
  return unscaled ? t.unscaledDeltaTime : t.deltaTime;
}
}  // namespace

void ApplyClip(const Clip& clip, Node& root, float time) {
  for (const Track& track : clip.tracks)
    if (Node* n = Resolve(root, track.path)) WriteProperty(*n, track.property, track.Sample(time));
}

// --- Animator ------------------------------------------------------------------------------------------

void Animator::AddState(std::string name, std::shared_ptr<const Clip> clip, float speed) {
  if (!clip) throw ArgumentError("Animator state '" + name + "' has no clip");
  // Must come before the push below, which moves the name away.
  if (_default.empty()) _default = name;
  _states.push_back({std::move(name), std::move(clip), speed});
  // The state becomes current here without its pose being written; the next Tick does that.
  if (!_current.state)
    if (auto* s = Find(_default)) _current = {s, 0, false};
}

void Animator::SetDefaultState(std::string name) { _default = std::move(name); }
void Animator::AddTransition(Transition t) { _transitions.push_back(std::move(t)); }
bool Animator::HasState(std::string_view name) const { return Find(name) != nullptr; }

const Animator::State* Animator::Find(std::string_view name) const {
  for (auto& s : _states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) { _bools[name] = value; }

// Looking up with find lets an unset parameter read as false without adding it to the map.
bool Animator::GetBool(const std::string& name) const {
  auto it = _bools.find(name);
  return it != _bools.end() && it->second;
}

// Being in the map is what counts as set. The trigger stays there until a transition that tests it
// fires or it is reset.
void Animator::SetTrigger(const std::string& name) { _triggers[name] = true; }
void Animator::ResetTrigger(const std::string& name) { _triggers.erase(name); }

// Ends a running fade at once. The position is a fraction of the length: 0.5 in a 3 second clip
// starts at 1.5 seconds.
void Animator::Enter(const State* state, float normalizedTime) {
  _next.reset();
  _current = {state, normalizedTime * state->clip->Length(), false};
  ApplyPose();
}

void Animator::Play(const std::string& name, float normalizedTime) {
  const State* s = Find(name);
  if (!s) {
    log::Warn("Animator on '{}' has no state '{}'", GetNode().Name(), name);
    return;
  }
  Enter(s, normalizedTime);
}

void Animator::CrossFade(const std::string& name, float duration) {
  const State* s = Find(name);
  if (!s) {
    log::Warn("Animator on '{}' has no state '{}'", GetNode().Name(), name);
    return;
  }
  if (duration <= 0 || !_current.state) return Enter(s, 0);
  // A fade begun during another replaces _next and blends from _current again, so the earlier
  // incoming state drops out of the mix.
  _next = Playing{s, 0, false};
  _blend = 0, _blendDuration = duration;
}

void Animator::Rebind() {
  _next.reset();
  if (const State* s = Find(_default)) Enter(s, 0);
}

StateInfo Animator::CurrentState() const {
  if (!_current.state) return {};
  float len = _current.state->clip->Length();
  // A clip of zero length reports 1, so an exit time of up to 1 is met at once.
  return {_current.state->name, len > 0 ? _current.time / len : 1.f, len};
}

void Animator::OnEnable() {
  detail::Add(detail::Reg().ticking, static_cast<detail::Ticking*>(this));
  // An animator that already has a state resumes where it stood when it is enabled again.
  if (!_current.state) Rebind();
}

void Animator::OnDisable() {
  if (auto* r = detail::TryReg()) detail::Remove(r->ticking, static_cast<detail::Ticking*>(this));
}

bool Animator::Busy() const {
  if (_next) return true;
  if (!_current.state) return false;
  return _current.state->clip->loop || !_current.ended;
}

// The time is neither wrapped nor clamped here: the loop test below counts whole runs from it, and
// ApplyPose folds it into the clip.
void Animator::Advance(Playing& p, float dt, bool raise) {
  const Clip& clip = *p.state->clip;
  float len = clip.Length();
  float before = p.time;
  p.time += dt * p.state->speed;
  // The outgoing state of a fade moves on silently: it raises no clip events and is not marked as
  // ended.
  if (!raise) return;
  for (const ClipEvent& e : clip.events) {
    // A looping event is passed when the count of runs since it changes. With length 2 and an
    // event at 0.5, going from 2.4 to 2.6 takes the quotient from 0.95 to 1.05, so it fires. A
    // step over several runs fires it once.
    bool passed = clip.loop && len > 0 ? std::floor((p.time - e.time) / len) != std::floor((before - e.time) / len)
                                       : before < e.time && p.time >= e.time;
    // An event at time 0 is not caught by the test above on the first step from 0, hence the extra
    // case.
    if (passed || (before == 0 && e.time == 0 && p.time > 0)) _clipEvent.Raise(e.name);
  }
  if (!clip.loop && !p.ended && p.time >= len) {
    // Set before raising, since the time keeps growing past the end and would report it again on
    // the next tick.
    p.ended = true;
    _stateEnded.Raise(p.state->name);
  }
}

// Transitions are tried in the order they were added and the first that holds wins. None is tried
// while a fade is running.
void Animator::CheckTransitions() {
  if (_next || !_current.state) return;
  for (const Transition& t : _transitions) {
    if (!t.from.empty() && t.from != _current.state->name) continue;
    // Without this, a transition from any state would restart its own target for as long as its
    // conditions hold.
    if (t.to == _current.state->name && t.from.empty()) continue;
    bool ok = true;
    for (const Condition& c : t.conditions) {
      if (c.mode == Condition::Mode::Trigger)
        ok = ok && _triggers.contains(c.parameter);
      else
        ok = ok && (GetBool(c.parameter) == (c.mode == Condition::Mode::If));
    }
    if (t.exitTime) ok = ok && CurrentState().normalizedTime >= *t.exitTime;
    // With neither conditions nor an exit time a transition would fire at once, so it is taken as
    // never ready.
    if (t.conditions.empty() && !t.exitTime) ok = false;
    if (!ok) continue;
    // Triggers are used up only after the whole transition has passed, so one that fails on
    // another condition leaves them set for later.
    for (const Condition& c : t.conditions)
      if (c.mode == Condition::Mode::Trigger) _triggers.erase(c.parameter);
    CrossFade(t.to, t.duration);
    return;
  }
}

void Animator::ApplyPose() {
  if (!_current.state) return;
  Node& root = GetNode();
  // A clip that does not loop holds its last pose once the time runs past its length.
  float from = std::min(_current.time, _current.state->clip->loop ? 1e30f : _current.state->clip->Length());
  const Clip& a = *_current.state->clip;
  float ta = a.loop && a.Length() > 0 ? std::fmod(from, a.Length()) : from;
  if (!_next) {
    ApplyClip(a, root, ta);
    return;
  }
  const Clip& b = *_next->state->clip;
  float tb = b.loop && b.Length() > 0 ? std::fmod(_next->time, b.Length()) : std::min(_next->time, b.Length());
  // The weight of the incoming clip: 0.1 seconds into a 0.4 second fade gives 0.25, so a value
  // going from 10 to 20 is written as 12.5. Properties that only the outgoing clip animates are
  // not written during the fade.
  float w = _blendDuration > 0 ? std::clamp(_blend / _blendDuration, 0.f, 1.f) : 1.f;
  // Properties both clips animate blend; those only the new one animates follow it.
  for (const Track& track : b.tracks) {
    Node* n = Resolve(root, track.path);
    if (!n) continue;
    float vb = track.Sample(tb);
    float va = vb;
    for (const Track& other : a.tracks)
      if (other.path == track.path && other.property == track.property) va = other.Sample(ta);
    WriteProperty(*n, track.property, va + (vb - va) * w);
  }
}

void Animator::Tick() {
  if (!_current.state) return;
  auto dt = static_cast<float>(Delta(_unscaled));
  // Handlers raised by Advance may destroy this animator, so self is tested after each call before
  // going on to the members.
  Ref<Animator> self(this);
  CheckTransitions();
  Advance(_current, dt, !_next);
  if (!self) return;
  if (_next) {
    _blend += dt;
    Advance(*_next, dt, true);
    if (!self) return;
    // _next is tested again because a handler may have called Play, which clears it.
    if (_next && _blend >= _blendDuration) {
      // Copies the time and the ended flag too, so the new state carries on from where the fade
      // brought it.
      _current = *_next;
      _next.reset();
    }
  }
  ApplyPose();
}

// --- Animation -----------------------------------------------------------------------------------------

void Animation::AddClip(std::shared_ptr<const Clip> clip) {
  if (!clip) throw ArgumentError("Animation: no clip");
  _clips.push_back(std::move(clip));
}

bool Animation::Play(const std::string& name, float startTime) {
  for (auto& c : _clips)
    if (c->name == name) {
      // The raw pointer stays valid because _clips shares ownership and no clip is taken out of
      // it. With equal names the clip added first plays.
      _playing = c.get();
      _time = startTime;
      float len = c->Length();
      ApplyClip(*c, GetNode(), c->loop && len > 0 ? std::fmod(startTime, len) : std::min(startTime, len));
      return true;
    }
  return false;
}

void Animation::Stop() { _playing = nullptr; }

void Animation::OnEnable() {
  detail::Add(detail::Reg().ticking, static_cast<detail::Ticking*>(this));
  // A clip started before enabling takes precedence over the automatic one.
  if (!_auto.empty() && !_playing) Play(_auto);
}

void Animation::OnDisable() {
  _playing = nullptr;
  if (auto* r = detail::TryReg()) detail::Remove(r->ticking, static_cast<detail::Ticking*>(this));
}

void Animation::Tick() {
  if (!_playing) return;
  const Clip& clip = *_playing;
  _time += static_cast<float>(Delta(false));
  float len = clip.Length();
  if (clip.loop) {
    ApplyClip(clip, GetNode(), len > 0 ? std::fmod(_time, len) : 0);
    return;
  }
  ApplyClip(clip, GetNode(), std::min(_time, len));
  if (_time >= len) {
    // Cleared before raising, so a handler can start the next clip without it being wiped out
    // afterwards.
    _playing = nullptr;
    _ended.Raise(clip.name);
  }
}

}  // namespace host::ui
