#include "host/ui/Tween.h"

#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/detail/System.h"

#include <cmath>
#include <utility>

namespace host::ui {

double Tween::TotalDuration() const { return _delay + _duration * std::max(1, _loops); }

bool Tween::Goto(double elapsed) {
  _elapsed = elapsed;
  double t = elapsed - _delay;
  if (t < 0) return false;
  if (!_started) {
    _started = true;
    Capture();
  }
  if (_duration <= 0) {
    Apply(1);
    return true;
  }
  auto loopsDone = static_cast<long>(std::floor(t / _duration));
  bool finished = _loops >= 0 && loopsDone >= _loops;
  double local = finished ? _duration : t - static_cast<double>(loopsDone) * _duration;
  long loop = finished ? _loops - 1 : loopsDone;
  float p = static_cast<float>(local / _duration);
  if (_loopType == Loop::Yoyo && loop % 2 == 1) p = 1 - p;
  Apply(Evaluate(_ease, p));
  return finished;
}

void Tween::Kill(bool complete) {
  if (!Active()) return;
  if (complete) {
    if (_loops >= 0) Goto(TotalDuration());
    _done = true;
    if (_onComplete) _onComplete();
  }
  _killed = true;
}

// --- sequences -----------------------------------------------------------------------------------------

void Sequence::Adopt(TweenPtr& t) {
  t->_nested = true;
  _duration = std::max(_duration, _items.back().at + t->TotalDuration());
}

Sequence& Sequence::Append(TweenPtr tween) {
  _lastStart = _position;
  _items.push_back({_position, tween, {}});
  Adopt(tween);
  _position += tween->TotalDuration();
  return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
  _items.push_back({_lastStart, tween, {}});
  Adopt(tween);
  _position = std::max(_position, _lastStart + tween->TotalDuration());
  return *this;
}

Sequence& Sequence::Insert(double at, TweenPtr tween) {
  _items.push_back({at, tween, {}});
  Adopt(tween);
  _position = std::max(_position, at + tween->TotalDuration());
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  _position += seconds;
  _duration = std::max(_duration, _position);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  _items.push_back({_position, nullptr, std::move(fn)});
  return *this;
}

void Sequence::Capture() {}

void Sequence::Apply(float eased) {
  double local = static_cast<double>(eased) * _duration;
  // Items in the order they were added, so a later tween of the same property wins.
  for (size_t i = 0; i < _items.size(); ++i) {
    Item& item = _items[i];
    if (local < item.at) continue;
    if (item.tween) {
      if (item.tween->_killed || item.tween->TargetGone()) continue;
      if (!item.tween->_done && item.tween->Goto(local - item.at)) {
        item.tween->_done = true;
        if (item.tween->_onComplete) item.tween->_onComplete();
      }
    } else if (!item.called) {
      item.called = true;
      item.callback();
    }
  }
}

// --- runner --------------------------------------------------------------------------------------------

void TweenRunner::Add(TweenPtr tween) { _tweens.push_back(std::move(tween)); }

size_t TweenRunner::Count() const {
  size_t n = 0;
  for (auto& t : _tweens)
    if (t->Active() && !t->_nested) ++n;
  return n;
}

void TweenRunner::Tick(double dt, double unscaledDt) {
  auto snapshot = _tweens;
  for (auto& t : snapshot) {
    if (!t->Active() || t->_nested) continue;
    if (t->TargetGone()) {
      t->_killed = true;
      continue;
    }
    // A tween made this frame shows its start now and moves from the next frame on.
    if (std::exchange(t->_fresh, false)) {
      t->Goto(0);
      continue;
    }
    if (t->Goto(t->_elapsed + (t->_unscaled ? unscaledDt : dt))) {
      t->_done = true;
      if (t->_onComplete) t->_onComplete();
    }
  }
  std::erase_if(_tweens, [](const TweenPtr& t) { return !t->Active() || t->_nested; });
}

void TweenRunner::KillTarget(const Object& target, bool complete) {
  for (auto& t : std::vector<TweenPtr>(_tweens))
    if (t->_hasTarget && t->_target == target.AliveToken()) t->Kill(complete);
}

// --- value tweens --------------------------------------------------------------------------------------

namespace {
template <class T>
T Mix(const T& a, const T& b, float p) {
  return a + (b - a) * p;
}
template <>
render::Color Mix(const render::Color& a, const render::Color& b, float p) {
  return {a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p, a.a + (b.a - a.a) * p};
}

template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T end, double duration)
      : Tween(duration), _get(std::move(get)), _set(std::move(set)), _end(end) {}

 protected:
  void Capture() override { _start = _get(); }
  void Apply(float p) override { _set(Mix(_start, _end, p)); }

 private:
  std::function<T()> _get;
  std::function<void(T)> _set;
  T _start{}, _end;
};

template <class T>
TweenPtr Start(std::function<T()> get, std::function<void(T)> set, T end, double duration) {
  auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
  detail::Tweens().Add(t);
  return t;
}

template <class T>
TweenPtr Tied(const Object& target, TweenPtr t) {
  t->SetTarget(target);
  return t;
}
}  // namespace

namespace tween {
TweenPtr To(std::function<float()> get, std::function<void(float)> set, float end, double d) {
  return Start<float>(std::move(get), std::move(set), end, d);
}
TweenPtr To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, double d) {
  return Start<Vec2>(std::move(get), std::move(set), end, d);
}
TweenPtr To(std::function<render::Color()> get, std::function<void(render::Color)> set, render::Color end, double d) {
  return Start<render::Color>(std::move(get), std::move(set), end, d);
}

TweenPtr AnchorPos(RectTransform& r, Vec2 end, double d) {
  return Tied<Vec2>(r.GetNode(),
                    To([&r] { return r.anchoredPosition(); }, [&r](Vec2 v) { r.SetAnchoredPosition(v); }, end, d));
}
TweenPtr Size(RectTransform& r, Vec2 end, double d) {
  return Tied<Vec2>(r.GetNode(), To([&r] { return r.sizeDelta(); }, [&r](Vec2 v) { r.SetSizeDelta(v); }, end, d));
}
TweenPtr Scale(RectTransform& r, Vec2 end, double d) {
  return Tied<Vec2>(r.GetNode(), To([&r] { return r.localScale(); }, [&r](Vec2 v) { r.SetLocalScale(v); }, end, d));
}
TweenPtr Rotate(RectTransform& r, float degrees, double d) {
  return Tied<float>(r.GetNode(), To([&r] { return r.rotation(); }, [&r](float v) { r.SetRotation(v); }, degrees, d));
}
TweenPtr Fade(CanvasGroup& g, float alpha, double d) {
  return Tied<float>(g, To([&g] { return g.alpha(); }, [&g](float v) { g.SetAlpha(v); }, alpha, d));
}
TweenPtr Fade(Graphic& g, float alpha, double d) {
  return Tied<float>(g, To([&g] { return g.alpha(); }, [&g](float v) { g.SetAlpha(v); }, alpha, d));
}
TweenPtr ColorTo(Graphic& g, render::Color c, double d) {
  return Tied<render::Color>(g, To([&g] { return g.color(); }, [&g](render::Color v) { g.SetColor(v); }, c, d));
}

std::shared_ptr<Sequence> NewSequence() {
  auto s = std::make_shared<Sequence>();
  s->SetEase(Ease::Linear);
  detail::Tweens().Add(s);
  return s;
}

TweenPtr DelayedCall(double seconds, std::function<void()> fn) {
  auto s = NewSequence();
  s->AppendInterval(seconds).AppendCallback(std::move(fn));
  return s;
}
}  // namespace tween

}  // namespace host::ui
