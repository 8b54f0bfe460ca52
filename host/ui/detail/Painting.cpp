#include "host/ui/detail/Painting.h"

#include "host/core/Host.h"
#include "host/render/Painter.h"
#include "host/render/Surface.h"
#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/detail/Walk.h"

#include <cmath>

namespace host::ui::detail {

namespace {
// Past this many separate areas one rectangle around them all repaints faster than clipping to each.
constexpr size_t MaxDamageRects = 12;
// Antialiased edges reach a little past a shape's rectangle.
constexpr float Bleed = 2;

struct Box {
  float x0, y0, x1, y1;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

void AddDamage(std::vector<PixelRect>& out, Box b, int w, int h) {
  int x0 = std::max(0, static_cast<int>(std::floor(b.x0))), y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
  int x1 = std::min(w, static_cast<int>(std::ceil(b.x1))), y1 = std::min(h, static_cast<int>(std::ceil(b.y1)));
  if (x1 <= x0 || y1 <= y0) return;
  PixelRect r{x0, y0, x1 - x0, y1 - y0};
  // Merge with any rectangle it touches, repeatedly, so the list stays small and disjoint enough.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < out.size(); ++i) {
      const PixelRect& o = out[i];
      if (r.x <= o.x + o.width && o.x <= r.x + r.width && r.y <= o.y + o.height && o.y <= r.y + r.height) {
        int nx0 = std::min(r.x, o.x), ny0 = std::min(r.y, o.y);
        int nx1 = std::max(r.x + r.width, o.x + o.width), ny1 = std::max(r.y + r.height, o.y + o.height);
        r = {nx0, ny0, nx1 - nx0, ny1 - ny0};
        out.erase(out.begin() + static_cast<long>(i));
        merged = true;
        break;
      }
    }
  }
  out.push_back(r);
}

bool Overlaps(const std::vector<PixelRect>& damage, const Box& b) {
  for (auto& d : damage)
    if (b.x0 < d.x + d.width && d.x < b.x1 && b.y0 < d.y + d.height && d.y < b.y1) return true;
  return false;
}

void ApplyMasks(render::Painter& p, const Walk& walk, int mask) {
  if (mask < 0) return;
  ApplyMasks(p, walk, walk.masks[mask].parent);
  const WalkMask& m = walk.masks[mask];
  if (m.corners.IsZero())
    p.ClipRect(m.rect);
  else
    p.ClipRoundedRect(m.rect, m.corners);
}

void PaintGraphic(render::Painter& p, const WalkItem& item, Graphic& g, int windowHeight) {
  const RectTransform& rt = item.node->Rect();
  host::Rect r = rt.rect();
  const Affine& m = rt.LocalToWorld();
  float k = item.scale, h = static_cast<float>(windowHeight);
  auto toPixel = [&](Vec2 l) {
    Vec2 w = m.Apply(l);
    return render::Point{w.x * k, h - w.y * k};
  };
  float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  PaintContext ctx{p, {}, 1, k * std::sqrt(sx * sy)};
  bool upright = std::abs(m.b) < 1e-6f && std::abs(m.c) < 1e-6f;
  if (upright) {
    render::Point a = toPixel(r.Min()), b = toPixel(r.Max());
    ctx.box = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    g.Paint(ctx);
    return;
  }
  render::Point c = toPixel(r.Center());
  float degrees = std::atan2(m.b, m.a) * 180.f / 3.14159265f;
  float w = r.width * sx * k, hh = r.height * sy * k;
  p.Save();
  p.Rotate(-degrees, c);
  ctx.box = {c.x - w / 2, c.y - hh / 2, w, hh};
  g.Paint(ctx);
  p.Restore();
}
}  // namespace

Painting::Painting() = default;
Painting::~Painting() = default;

void Painting::Resize(int width, int height) {
  _surface.reset();
  _width = width, _height = height;
  _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  _surface = render::Surface::Wrap(_pixels.data(), width, height, width * 4);
  _everything = true;
}

FrameView Painting::Frame() const {
  if (!_surface) return {};
  return {_pixels.data(), _width, _height, _width};
}

void Painting::Paint() {
  const ScreenInfo& screen = Host::Current().Screen();
  if (screen.width < 1 || screen.height < 1) return;
  if (!_surface || screen.width != _width || screen.height != _height) Resize(screen.width, screen.height);

  Walk walk;
  Flatten(walk, _width, _height);
  ++_mark;
  _damage.clear();
  // Each graphic's bounds as painted now, against the last frame's: what moved, changed or went away
  // is damaged where it was and where it is.
  std::vector<std::pair<size_t, Box>> visible;
  for (size_t i = 0; i < walk.items.size(); ++i) {
    const WalkItem& item = walk.items[i];
    if (item.alpha <= 0) {
      i = item.subtreeEnd - 1;
      continue;
    }
    auto* g = item.node->GetComponent<Graphic>();
    if (!g || !g->ActiveAndEnabled()) continue;
    host::Rect b = ScreenBounds(item.node->Rect());
    Box box{std::max(b.x - Bleed, item.clip.x), std::max(b.y - Bleed, item.clip.y),
            std::min(b.xMax() + Bleed, item.clip.Right()), std::min(b.yMax() + Bleed, item.clip.Bottom())};
    bool dirty = g->TakeDirty();
    if (box.Empty()) continue;
    visible.emplace_back(i, box);
    auto [it, added] = _records.try_emplace(g->Id(), Record{box.x0, box.y0, box.x1, box.y1, item.alpha, _mark});
    Record& rec = it->second;
    bool moved = rec.x0 != box.x0 || rec.y0 != box.y0 || rec.x1 != box.x1 || rec.y1 != box.y1;
    if (added || dirty || moved || rec.alpha != item.alpha) {
      if (!added) AddDamage(_damage, {rec.x0, rec.y0, rec.x1, rec.y1}, _width, _height);
      AddDamage(_damage, box, _width, _height);
    }
    rec = {box.x0, box.y0, box.x1, box.y1, item.alpha, _mark};
  }
  for (auto it = _records.begin(); it != _records.end();) {
    if (it->second.mark != _mark) {
      AddDamage(_damage, {it->second.x0, it->second.y0, it->second.x1, it->second.y1}, _width, _height);
      it = _records.erase(it);
    } else {
      ++it;
    }
  }
  if (_everything) {
    _damage.assign(1, PixelRect{0, 0, _width, _height});
    _everything = false;
  }
  if (_damage.size() > MaxDamageRects) {
    Box all{1e9f, 1e9f, -1e9f, -1e9f};
    for (auto& d : _damage)
      all = {std::min(all.x0, float(d.x)), std::min(all.y0, float(d.y)), std::max(all.x1, float(d.x + d.width)),
             std::max(all.y1, float(d.y + d.height))};
    _damage.clear();
    AddDamage(_damage, all, _width, _height);
  }
  if (_damage.empty()) return;

  render::Painter p(*_surface);
  std::vector<render::Rect> clips;
  clips.reserve(_damage.size());
  for (auto& d : _damage) clips.push_back({float(d.x), float(d.y), float(d.width), float(d.height)});
  p.ClipRects(clips);
  p.Clear(render::colors::Black);
  std::vector<std::pair<size_t, float>> layers;  // where each open layer ends, and its opacity
  size_t next = 0;
  for (size_t i = 0; i < walk.items.size(); ++i) {
    while (!layers.empty() && i >= layers.back().first) {
      p.PopGroup(layers.back().second);
      layers.pop_back();
    }
    const WalkItem& item = walk.items[i];
    if (item.alpha <= 0) {
      i = item.subtreeEnd - 1;
      continue;
    }
    if (item.layerAlpha < 1) {
      p.PushGroup();
      layers.emplace_back(item.subtreeEnd, item.layerAlpha);
    }
    while (next < visible.size() && visible[next].first < i) ++next;
    if (next >= visible.size() || visible[next].first != i) continue;
    if (!Overlaps(_damage, visible[next].second)) continue;
    auto* g = item.node->GetComponent<Graphic>();
    p.Save();
    ApplyMasks(p, walk, item.mask);
    try {
      PaintGraphic(p, item, *g, _height);
    } catch (...) {
      log::EscapedError("painting '" + item.node->Name() + "'", std::current_exception());
    }
    p.Restore();
  }
  while (!layers.empty()) {
    p.PopGroup(layers.back().second);
    layers.pop_back();
  }
  _surface->MarkDirty();
}

}  // namespace host::ui::detail
