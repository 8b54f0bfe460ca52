#include "host/ui/Ui.h"

#include "host/core/Host.h"
#include "host/render/Painter.h"
#include "host/render/Surface.h"
#include "host/render/TextLayoutCache.h"
#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/Clipboard.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Layout.h"
#include "host/ui/Text.h"
#include "host/ui/Tween.h"
#include "host/ui/detail/Painting.h"
#include "host/ui/detail/System.h"
#include "host/ui/detail/Walk.h"

namespace host::ui {

struct Ui::Impl {
  detail::Registry registry;
  EventSystem events;
  TweenRunner tweens;
  std::shared_ptr<Clipboard> clipboard = std::make_shared<MemoryClipboard>();
  render::TextLayoutCache layouts{2048};
  detail::Painting painting;
  std::vector<Subscription> subscriptions;
};

namespace {
// The interface system of the running host, or null while none exists (the host tears down its scenes after
// the system is gone, and their components must not make a new one).
Ui* g_ui = nullptr;
}  // namespace

Ui& Ui::Get() { return Host::Current().Slot<Ui>(); }

Ui::Ui() : _impl(std::make_unique<Impl>()) {
  g_ui = this;
  Host& host = Host::Current();
  host.SetInputHandler([this](const InputEvent& e) { _impl->events.Dispatch(e); });
  _impl->subscriptions.push_back(host.AddPhase(Phase::Animate, [this] {
    const FrameTime& t = Host::Current().Time();
    _impl->tweens.Tick(t.deltaTime, t.unscaledDeltaTime);
    auto ticking = _impl->registry.ticking;
    for (detail::Ticking* item : ticking) {
      // A tick may disable others; only those still registered run.
      if (std::find(_impl->registry.ticking.begin(), _impl->registry.ticking.end(), item) ==
          _impl->registry.ticking.end())
        continue;
      try {
        item->Tick();
      } catch (...) {
        log::EscapedError("animation", std::current_exception());
      }
    }
  }));
  _impl->subscriptions.push_back(host.AddPhase(Phase::Layout, [this] {
    auto roots = detail::DrawOrder();
    for (Canvas* c : roots)
      if (c->IsRoot()) c->FitToScreen();
    // Resizing a group's rectangle can dirty its layout again; a few rounds settle nested fitters.
    auto& reg = _impl->registry;
    for (int round = 0; round < 3; ++round) {
      bool all = std::exchange(reg.layoutDirty, false);
      std::vector<Node*> dirty = DirtyLayoutRoots();
      if (all) {
        dirty.clear();
        for (Canvas* c : roots)
          if (c->IsRoot()) dirty.push_back(&c->GetNode());
      }
      for (Node* n : dirty) RunLayout(*n);
      for (Canvas* c : roots)
        if (c->IsRoot()) UpdateRects(c->GetNode());
      if (!reg.layoutDirty && reg.dirtyLayouts.empty()) break;
    }
  }));
  _impl->subscriptions.push_back(host.AddPhase(Phase::Paint, [this] { _impl->painting.Paint(); }));
  _impl->subscriptions.push_back(host.ScreenChanged().Subscribe([this](const ScreenInfo&) {
    _impl->registry.layoutDirty = true;
    InvalidateAll();
  }));
}

Ui::~Ui() {
  _impl->subscriptions.clear();
  if (Host::Running()) Host::Current().SetInputHandler(nullptr);
  g_ui = nullptr;
}

EventSystem& Ui::Events() { return _impl->events; }
TweenRunner& Ui::Tweens() { return _impl->tweens; }
void Ui::InvalidateAll() {
  _impl->painting.InvalidateAll();
  Host::Current().RequestPaint();
}

FrameView Ui::Frame() const { return _impl->painting.Frame(); }
const std::vector<PixelRect>& Ui::Damage() const { return _impl->painting.Damage(); }

bool Ui::Busy() const {
  if (_impl->tweens.Count() > 0) return true;
  for (auto* t : _impl->registry.ticking)
    if (t->Busy()) return true;
  return false;
}

std::vector<VisibleNode> Ui::VisibleNodes() const {
  const ScreenInfo& s = Host::Current().Screen();
  detail::Walk walk;
  detail::Flatten(walk, s.width, s.height);
  std::vector<VisibleNode> out;
  for (const auto& item : walk.items) {
    if (item.alpha <= 0.001f) continue;
    host::Rect b = ScreenBounds(item.node->Rect());
    render::Rect clip = item.clip;
    float x0 = std::max(b.x, clip.x), y0 = std::max(b.y, clip.y);
    float x1 = std::min(b.xMax(), clip.Right()), y1 = std::min(b.yMax(), clip.Bottom());
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) continue;
    VisibleNode v;
    v.name = item.node->Name();
    if (auto* t = item.node->GetComponent<Text>(); t && t->ActiveAndEnabled()) v.text = t->ShownText();
    // What shows: the bounds cut by the masks above, so a tap at its centre lands on it.
    v.rect = {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
              static_cast<int>(std::ceil(x1) - std::floor(x0)), static_cast<int>(std::ceil(y1) - std::floor(y0))};
    Vec2 centre{(x0 + x1) / 2, (y0 + y1) / 2};
    Node* hit = detail::RaycastIn(walk, {centre.x, centre.y});
    v.interactable = false;
    for (Node* n = hit; n; n = n->Parent())
      if (n == item.node) v.interactable = item.interactable;
    out.push_back(std::move(v));
  }
  return out;
}

std::optional<VisibleNode> Ui::FindTarget(std::string_view target) const {
  bool byText = target.size() >= 2 && target.front() == '"' && target.back() == '"';
  std::string_view wanted = byText ? target.substr(1, target.size() - 2) : target;
  std::optional<VisibleNode> found;
  for (auto& v : VisibleNodes())
    if (byText ? v.text == wanted : v.name == wanted) found = v;  // later is on top
  return found;
}

// --- what the components reach through -----------------------------------------------------------------

namespace detail {
Registry& Reg() { return g_ui ? g_ui->Internals().registry : Ui::Get().Internals().registry; }
Registry* TryReg() { return g_ui ? &g_ui->Internals().registry : nullptr; }
EventSystem& Events() { return Ui::Get().Events(); }
EventSystem* TryEvents() { return g_ui ? &g_ui->Events() : nullptr; }
TweenRunner& Tweens() { return Ui::Get().Tweens(); }
render::TextLayoutCache& Layouts() { return Ui::Get().Internals().layouts; }
void MarkLayoutDirty(Node& node) {
  if (!g_ui) return;
  g_ui->Internals().registry.dirtyLayouts.emplace_back(&node);
  if (Host::Running()) Host::Current().RequestPaint();
}
void MarkChanged() {
  if (g_ui && Host::Running()) Host::Current().RequestPaint();
}
}  // namespace detail

Clipboard& CurrentClipboard() { return *Ui::Get().Internals().clipboard; }
void SetClipboard(std::shared_ptr<Clipboard> clipboard) {
  Ui::Get().Internals().clipboard = clipboard ? std::move(clipboard) : std::make_shared<MemoryClipboard>();
}

}  // namespace host::ui
