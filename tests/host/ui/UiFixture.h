#pragma once
// A host on a simulated clock with one scaled canvas in a 540 x 1080 window, and fingers to press it.
#include "host/core/Host.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Ui.h"

#include <memory>

namespace rondix::test {

struct UiSim {
  host::SimulatedClock* clock = new host::SimulatedClock();
  host::Host host{std::unique_ptr<host::ClockSource>(clock)};
  host::SceneManager& scenes = host::SceneManager::Get();
  host::ui::Ui& ui = host::ui::Ui::Get();
  host::Scene* scene = nullptr;
  host::Node* canvas = nullptr;

  // A canvas of 1080 x 2160 units: one unit is half a window pixel.
  UiSim() {
    host.SetScreen({540, 1080, 160, 0, 0, 540, 1080});
    scenes.Register("Test", [](host::Scene&) {});
    scene = &scenes.LoadNow("Test");
    canvas = &scene->AddRoot("Canvas");
    canvas->AddComponent<host::ui::Canvas>();
    auto& scaler = canvas->AddComponent<host::ui::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 2160});
    Frame();
  }

  void Frame(double dt = 1.0 / 60) {
    clock->Advance(dt);
    host.RunFrame();
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }

  // A node placed by its lower left corner and size in its parent's units, y up.
  static host::Node& Box(host::Node& parent, std::string name, float x, float y, float w, float h) {
    host::Node& n = parent.AddChild(std::move(name));
    auto& r = n.Rect();
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({x, y});
    r.SetSizeDelta({w, h});
    return n;
  }
  static host::ui::Image& Solid(host::Node& n, host::render::Color c = host::render::colors::White) {
    auto& img = n.AddComponent<host::ui::Image>();
    img.SetColor(c);
    return img;
  }

  // The window pixel at a point of a node given as fractions of its rectangle from the lower left.
  static host::Vec2 At(host::Node& n, float fx = 0.5f, float fy = 0.5f) {
    host::Rect r = n.Rect().rect();
    return host::ui::LocalToScreen(n.Rect(), {r.x + r.width * fx, r.y + r.height * fy});
  }

  void Down(int id, host::Vec2 p) { host.Dispatch(host::PointerDown{id, p.x, p.y}); }
  void Move(int id, host::Vec2 p) { host.Dispatch(host::PointerMove{id, p.x, p.y}); }
  void Up(int id, host::Vec2 p) { host.Dispatch(host::PointerUp{id, p.x, p.y}); }
  void Tap(host::Vec2 p, int id = host::MousePointer) {
    Down(id, p);
    Frame();
    Up(id, p);
    Frame();
  }
  // A finger that moves from a to b in `steps` frames and lifts.
  void Drag(int id, host::Vec2 a, host::Vec2 b, int steps, bool lift = true) {
    Down(id, a);
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(steps);
      Move(id, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
      Frame();
    }
    if (lift) Up(id, b);
  }
};

}  // namespace rondix::test
