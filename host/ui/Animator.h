#pragma once
// Animators: a state machine of clips. Each named state plays a clip; transitions move between states when
// their conditions on boolean and trigger parameters hold (or, with an exit time, when the clip reaches
// it), blending over a duration. Screens play states by name and wait for StateEnded. The legacy Animation
// plays named clips directly. Both run in the frame's Animate phase on the host's clock. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/ui/Clip.h"
#include "host/ui/detail/System.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host::ui {

struct Condition {
  enum class Mode { If, IfNot, Trigger };
  std::string parameter;
  Mode mode = Mode::If;
};

struct Transition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<Condition> conditions;
  float duration = 0;             // seconds of blending
  std::optional<float> exitTime;  // normalized time of `from` the transition waits for
};

struct StateInfo {
  std::string name;
  float normalizedTime = 0;  // 1 at the end of a single run; grows past 1 for loops
  float length = 0;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator final : public Component, public detail::Ticking {
 public:
  void AddState(std::string name, std::shared_ptr<const Clip> clip, float speed = 1);
  // The state entered when the animator starts or is rebound; the first state added by default.
  void SetDefaultState(std::string name);
  void AddTransition(Transition transition);
  bool HasState(std::string_view name) const;

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // Jumps to a state now; an unknown name logs a warning and changes nothing.
  void Play(const std::string& state, float normalizedTime = 0);
  // Blends into a state over `duration` seconds.
  void CrossFade(const std::string& state, float duration);
  // Back to the default state at its start, parameters kept.
  void Rebind();
  StateInfo CurrentState() const;
  bool IsInTransition() const { return _next.has_value(); }
  void SetUnscaledTime(bool unscaled) { _unscaled = unscaled; }

  // A state's clip reached its end (once per play of a state that does not loop).
  Event<const std::string&>& StateEnded() { return _stateEnded; }
  // A clip event was passed.
  Event<const std::string&>& ClipEventPassed() { return _clipEvent; }

  void Tick() override;
  bool Busy() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<const Clip> clip;
    float speed;
  };
  struct Playing {
    const State* state = nullptr;
    float time = 0;  // seconds into the clip
    bool ended = false;
  };
  const State* Find(std::string_view name) const;
  void Enter(const State* state, float normalizedTime);
  void Advance(Playing& p, float dt, bool raise);
  void CheckTransitions();
  void ApplyPose();

  std::deque<State> _states;  // stable addresses: playing states point into it
  std::vector<Transition> _transitions;
  std::string _default;
  std::map<std::string, bool, std::less<>> _bools;
  std::map<std::string, bool, std::less<>> _triggers;
  Playing _current;
  std::optional<Playing> _next;
  float _blend = 0, _blendDuration = 0;
  bool _unscaled = false;
  Event<const std::string&> _stateEnded, _clipEvent;
};

// Plays named clips on its node, one at a time.
class Animation final : public Component, public detail::Ticking {
 public:
  void AddClip(std::shared_ptr<const Clip> clip);
  // Starts a clip `startTime` seconds in; false when there is none by that name.
  bool Play(const std::string& name, float startTime = 0);
  void Stop();
  bool IsPlaying() const { return _playing != nullptr; }
  bool IsPlaying(std::string_view name) const { return _playing && _playing->name == name; }
  // Plays this clip when enabled.
  void SetAutoPlay(std::string name) { _auto = std::move(name); }
  Event<const std::string&>& Ended() { return _ended; }

  void Tick() override;
  bool Busy() const override { return _playing != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::shared_ptr<const Clip>> _clips;
  const Clip* _playing = nullptr;
  float _time = 0;
  std::string _auto;
  Event<const std::string&> _ended;
};

// Sets every track of a clip at a time on the node it animates.
void ApplyClip(const Clip& clip, Node& root, float time);

}  // namespace host::ui
