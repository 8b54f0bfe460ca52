#pragma once
// Tweens: a value eased from where it is to a target over a duration, on game time (or unscaled time), in
// the frame's Animate phase. Sequences chain and overlap tweens, intervals and callbacks. A tween tied to an
// object stops when the object is destroyed. Ease-out is the default curve. Main thread.
#include "host/render/Color.h"
#include "host/scene/Geometry.h"
#include "host/scene/Ref.h"
#include "host/ui/Ease.h"

#include <functional>
#include <memory>
#include <vector>

namespace host {
class RectTransform;
}

namespace host::ui {

class CanvasGroup;
class Graphic;
class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  enum class Loop { Restart, Yoyo };

  Tween& SetEase(Ease ease) {
    _ease = ease;
    return *this;
  }
  Tween& SetDelay(double seconds) {
    _delay = seconds;
    return *this;
  }
  // -1 repeats for ever.
  Tween& SetLoops(int count, Loop type = Loop::Restart) {
    _loops = count, _loopType = type;
    return *this;
  }
  Tween& SetUnscaled(bool unscaled = true) {
    _unscaled = unscaled;
    return *this;
  }
  // Stops, without completing, once the object is destroyed.
  Tween& SetTarget(const Object& target) {
    _target = target.AliveToken(), _hasTarget = true;
    return *this;
  }
  Tween& OnComplete(std::function<void()> fn) {
    _onComplete = std::move(fn);
    return *this;
  }

  // Stops it where it is, or at its end value with `complete` (then OnComplete runs).
  void Kill(bool complete = false);
  bool Active() const { return !_killed && !_done; }
  double Duration() const { return _duration; }
  // Length including delay and loops; infinite loops count once.
  double TotalDuration() const;
  // Seconds elapsed since it started, delay included.
  double Elapsed() const { return _elapsed; }

 protected:
  friend class TweenRunner;
  friend class Sequence;
  explicit Tween(double duration) : _duration(duration) {}
  // Sets the state at `t` seconds into one run (0..duration), eased progress given.
  virtual void Apply(float eased) = 0;
  // Takes the start value; runs when the tween first starts after its delay.
  virtual void Capture() {}
  // Advances to `elapsed` seconds since start; returns true when finished.
  bool Goto(double elapsed);
  bool TargetGone() const { return _hasTarget && !(_target && *_target); }

  double _duration;
  double _delay = 0;
  double _elapsed = 0;
  Ease _ease = Ease::OutQuad;
  int _loops = 1;
  Loop _loopType = Loop::Restart;
  bool _unscaled = false;
  bool _started = false, _done = false, _killed = false;
  bool _nested = false;  // driven by a sequence
  bool _fresh = true;    // made this frame
  bool _hasTarget = false;
  std::shared_ptr<const bool> _target;
  std::function<void()> _onComplete;
};

using TweenPtr = std::shared_ptr<Tween>;

// Children run on the sequence's clock: Append puts one after everything so far, Join alongside the last
// appended, Insert at a time.
class Sequence final : public Tween {
 public:
  Sequence() : Tween(0) {}
  Sequence& Append(TweenPtr tween);
  Sequence& Join(TweenPtr tween);
  Sequence& Insert(double at, TweenPtr tween);
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> fn);

 protected:
  void Apply(float) override;
  void Capture() override;

 private:
  struct Item {
    double at;
    TweenPtr tween;
    std::function<void()> callback;
    bool called = false;
  };
  void Adopt(TweenPtr& t);
  double _position = 0;  // time the next Append starts at
  double _lastStart = 0;
  std::vector<Item> _items;
  double _localTime = 0;
};

// Advances every running tween; the interface system ticks it once a frame.
class TweenRunner {
 public:
  void Add(TweenPtr tween);
  void Tick(double deltaTime, double unscaledDeltaTime);
  size_t Count() const;
  // Kills every tween tied to this object.
  void KillTarget(const Object& target, bool complete = false);

 private:
  std::vector<TweenPtr> _tweens;
};

namespace tween {
// Any float through a getter and a setter.
TweenPtr To(std::function<float()> get, std::function<void(float)> set, float end, double duration);
TweenPtr To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, double duration);
TweenPtr To(std::function<render::Color()> get, std::function<void(render::Color)> set, render::Color end,
            double duration);

TweenPtr AnchorPos(RectTransform& rect, Vec2 end, double duration);
TweenPtr Size(RectTransform& rect, Vec2 end, double duration);
TweenPtr Scale(RectTransform& rect, Vec2 end, double duration);
TweenPtr Rotate(RectTransform& rect, float degrees, double duration);
TweenPtr Fade(CanvasGroup& group, float alpha, double duration);
TweenPtr Fade(Graphic& graphic, float alpha, double duration);
TweenPtr ColorTo(Graphic& graphic, render::Color color, double duration);
// A sequence, already running; fill it in the same frame.
std::shared_ptr<Sequence> NewSequence();
// Calls `fn` after a delay (a one-shot timer on the tween clock).
TweenPtr DelayedCall(double seconds, std::function<void()> fn);
}  // namespace tween

}  // namespace host::ui
