/*
 * Builds clips from keyframes, samples their tracks and moves single property values to and from
 * nodes. The Key functions find or create the track for a path and property and keep its keys in
 * time order, which Sample relies on for its binary search. A sampled value reaches a node through
 * Resolve and WriteProperty. Properties of a component the node lacks read as a default and are
 * ignored when written.
 */
#include "host/ui/Clip.h"

#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"

#include <algorithm>

namespace host::ui {

float Track::Sample(float time) const {
  if (keys.empty()) return 0;
  // These two returns hold the end values outside the keys. They also guarantee that the search
  // below lands strictly inside, so both next - 1 and next exist.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float span = b.time - a.time;
  float p = span > 0 ? (time - a.time) / span : 1;
  // The earlier key's curve shapes the stretch. Linear keys of 0 at time 0 and 10 at time 2 give
  // 2.5 at time 0.5.
  return a.value + (b.value - a.value) * Evaluate(a.ease, p);
}

Clip& Clip::Key(std::string path, Property property, float time, float value, Ease ease) {
  auto it = std::find_if(tracks.begin(), tracks.end(),
                         [&](const Track& t) { return t.path == path && t.property == property; });
  // The path is moved only when no track matched, after the search has finished reading it.
  if (it == tracks.end()) it = tracks.insert(tracks.end(), Track{std::move(path), property, {}});
  auto& keys = it->keys;
  // upper_bound puts a key behind those of equal time, so two keys at the same time make a jump:
  // the first ends the stretch before it, the second starts the one after.
  auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  keys.insert(at, Keyframe{time, value, ease});
  return *this;
}

// A colour becomes four separate tracks. The path is copied for the first three and moved into the
// last call, after which it is no longer needed.
Clip& Clip::KeyColor(std::string path, float time, render::Color c, Ease ease) {
  Key(path, Property::ColorR, time, c.r, ease);
  Key(path, Property::ColorG, time, c.g, ease);
  Key(path, Property::ColorB, time, c.b, ease);
  return Key(std::move(path), Property::ColorA, time, c.a, ease);
}

Clip& Clip::KeyPosition(std::string path, float time, Vec2 p, Ease ease) {
  Key(path, Property::AnchoredX, time, p.x, ease);
  return Key(std::move(path), Property::AnchoredY, time, p.y, ease);
}

Clip& Clip::KeyScale(std::string path, float time, Vec2 s, Ease ease) {
  Key(path, Property::ScaleX, time, s.x, ease);
  return Key(std::move(path), Property::ScaleY, time, s.y, ease);
}

// Events are kept in the order they are added, not sorted. Animator tests each one on every step,
// so the order matters only between events passed in the same step.
Clip& Clip::Event(float time, std::string n) {
  events.push_back({time, std::move(n)});
  return *this;
}

// A positive length set by hand wins, even when keys lie beyond it. Otherwise events count as well
// as keys: a last key at 1.5 and an event at 2 give 2.
float Clip::Length() const {
  if (length > 0) return length;
  float end = 0;
  for (auto& t : tracks)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  for (auto& e : events) end = std::max(end, e.time);
  return end;
}

Node* Resolve(Node& root, const std::string& path) { return path.empty() ? &root : root.Find(path); }

float ReadProperty(Node& node, Property p) {
  RectTransform& r = node.Rect();
  auto* g = node.GetComponent<Graphic>();
  switch (p) {
    case Property::AnchoredX:
      return r.anchoredPosition().x;
    case Property::AnchoredY:
      return r.anchoredPosition().y;
    case Property::SizeX:
      return r.sizeDelta().x;
    case Property::SizeY:
      return r.sizeDelta().y;
    case Property::ScaleX:
      return r.localScale().x;
    case Property::ScaleY:
      return r.localScale().y;
    case Property::Rotation:
      return r.rotation();
    // Without a group the node counts as fully opaque, hence 1; a missing image likewise counts as
    // filled, while missing colours read as 0.
    case Property::GroupAlpha: {
      auto* cg = node.GetComponent<CanvasGroup>();
      return cg ? cg->alpha() : 1.f;
    }
    case Property::ColorR:
      return g ? g->color().r : 0;
    case Property::ColorG:
      return g ? g->color().g : 0;
    case Property::ColorB:
      return g ? g->color().b : 0;
    case Property::ColorA:
      return g ? g->color().a : 0;
    case Property::FillAmount: {
      auto* i = node.GetComponent<Image>();
      return i ? i->fillAmount() : 1.f;
    }
    case Property::Active:
      return node.ActiveSelf() ? 1.f : 0.f;
  }
  return 0;
}

void WriteProperty(Node& node, Property p, float v) {
  RectTransform& r = node.Rect();
  auto* g = node.GetComponent<Graphic>();
  // Vectors and colours are set as a whole, so the current value is read first and only the
  // addressed part replaced. Tracks for x and y can then run independently.
  Vec2 ap = r.anchoredPosition(), sd = r.sizeDelta(), sc = r.localScale();
  render::Color c = g ? g->color() : render::Color{};
  switch (p) {
    case Property::AnchoredX:
      r.SetAnchoredPosition({v, ap.y});
      break;
    case Property::AnchoredY:
      r.SetAnchoredPosition({ap.x, v});
      break;
    case Property::SizeX:
      r.SetSizeDelta({v, sd.y});
      break;
    case Property::SizeY:
      r.SetSizeDelta({sd.x, v});
      break;
    case Property::ScaleX:
      r.SetLocalScale({v, sc.y});
      break;
    case Property::ScaleY:
      r.SetLocalScale({sc.x, v});
      break;
    case Property::Rotation:
      r.SetRotation(v);
      break;
    case Property::GroupAlpha:
      if (auto* cg = node.GetComponent<CanvasGroup>()) cg->SetAlpha(v);
      break;
    case Property::ColorR:
      if (g) c.r = v, g->SetColor(c);
      break;
    case Property::ColorG:
      if (g) c.g = v, g->SetColor(c);
      break;
    case Property::ColorB:
      if (g) c.b = v, g->SetColor(c);
      break;
    case Property::ColorA:
      if (g) c.a = v, g->SetColor(c);
      break;
    case Property::FillAmount:
      if (auto* i = node.GetComponent<Image>()) i->SetFillAmount(v);
      break;
    case Property::Active:
      // A switch has no halfway state, so an interpolated value flips it past the middle: linear
      // keys from 0 to 1 over one second activate the node just after 0.5 seconds.
      node.SetActive(v > 0.5f);
      break;
  }
}

}  // namespace host::ui
