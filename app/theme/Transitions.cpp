#include "app/theme/Transitions.h"

#include "app/theme/Builders.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Animator.h"
#include "host/ui/Canvas.h"
#include "host/ui/Clip.h"
#include "host/ui/Tween.h"
#include "host/ui/Ui.h"
#include "kits/ui-kit/safe-area/SafeAreaContainer.h"

#include <memory>
#include <string>

namespace theme {

using host::ui::Clip;
using host::ui::Ease;
using host::ui::Property;

namespace {

enum class Move { In, Out };

constexpr const char* RestState = "Rest";

struct Slide {
  const char* state;
  Move move;
  float dx, dy;  // where the content comes from or goes to, in reference heights and widths
  bool fade;
  float seconds;
};

// A slide from (or to) one side, or a fade that also rises a little from the bottom.
constexpr Slide Slides[] = {
    {"ShowBottom", Move::In, 0, -1, false, TransitionTime},
    {"HideBottom", Move::Out, 0, -1, false, TransitionTime},
    {"ShowLeft", Move::In, -1, 0, false, TransitionTime},
    {"HideLeft", Move::Out, -1, 0, false, TransitionTime},
    {"ShowRight", Move::In, 1, 0, false, TransitionTime},
    {"HideRight", Move::Out, 1, 0, false, TransitionTime},
    {"ShowTop", Move::In, 0, 1, false, TransitionTime},
    {"FadeInBottom", Move::In, 0, -0.06f, true, TransitionTime},
    {"FadeOutBottom", Move::Out, 0, -0.06f, true, TransitionTime},
    {"FadeIn", Move::In, 0, 0, true, TransitionTime},
    {"FadeOut", Move::Out, 0, 0, true, TransitionTime},
    {"ShowBottomSlow", Move::In, 0, -1, false, 2 * TransitionTime},
    // Stays put a moment, then goes at once: for screens whose successor covers them.
    {"HideDelayed", Move::Out, 0, 0, false, TransitionTime},
};

// The part of a screen that rises into place when it arrives that way; its ground stays still under it.
constexpr const char* RisingPath = "Content/Rising";
constexpr float RiseFrom = -0.06f;  // in reference heights

std::shared_ptr<const Clip> MakeClip(const Slide& s, host::Vec2 reference, Arrival arrival) {
  auto clip = std::make_shared<Clip>();
  clip->name = s.state;
  const host::Vec2 away{s.dx * reference.x, s.dy * reference.y};
  const host::Vec2 home{0, 0};
  const float t = s.seconds;
  // A screen that rises shows from a side by fading its parts in over its ground, which does not move.
  const bool rises = arrival == Arrival::Rise && s.move == Move::In && !s.fade && (s.dx != 0 || s.dy != 0);
  if (rises) {
    clip->KeyPosition("Content", 0, home).KeyPosition("Content", t, home);
    clip->Key("Content", Property::GroupAlpha, 0, 1).Key("Content", Property::GroupAlpha, t, 1);
  } else if (s.move == Move::In) {
    clip->KeyPosition("Content", 0, away, Ease::OutCubic).KeyPosition("Content", t, home);
    clip->Key("Content", Property::GroupAlpha, 0, s.fade ? 0 : 1, Ease::OutCubic);
    clip->Key("Content", Property::GroupAlpha, t, 1);
  } else {
    clip->KeyPosition("Content", 0, home, Ease::InCubic).KeyPosition("Content", t, away);
    clip->Key("Content", Property::GroupAlpha, 0, 1, Ease::InCubic);
    clip->Key("Content", Property::GroupAlpha, t, s.fade ? 0 : 1);
  }
  if (arrival == Arrival::Rise) {
    // Every other state leaves the rising part at home, so a later slide moves the screen whole.
    const host::Vec2 from = rises ? host::Vec2{0, RiseFrom * reference.y} : home;
    clip->KeyPosition(RisingPath, 0, from, Ease::OutCubic).KeyPosition(RisingPath, t, home);
    clip->Key(RisingPath, Property::GroupAlpha, 0, rises ? 0 : 1, Ease::OutCubic);
    clip->Key(RisingPath, Property::GroupAlpha, t, 1);
  }
  clip->length = t;
  return clip;
}

}  // namespace

host::Node& ScreenContent(host::Node& root, bool tablet, Arrival arrival) {
  host::Node& content = root.AddChild("Content");
  content.Rect().Stretch();
  content.AddComponent<host::ui::CanvasGroup>();
  // A full screen's ground goes where its content goes: a screen sliding away uncovers the one below it,
  // never an empty ground that the other screen only replaces once the slide is over.
  if (host::Node* ground = root.Find("Ground")) ground->SetParent(content, 0);
  auto& animator = root.AddComponent<host::ui::Animator>();
  const host::Vec2 reference = tablet ? host::Vec2{2484, 3312} : host::Vec2{1242, 2208};
  // The state an animator rests in, and enters again whenever a screen restarts it: the content at home. Were
  // it a slide, every show without a transition would slide in all the same.
  animator.AddState(std::string(RestState), MakeClip({RestState, Move::In, 0, 0, false, 0}, reference, arrival));
  animator.SetDefaultState(std::string(RestState));
  for (const Slide& s : Slides) animator.AddState(s.state, MakeClip(s, reference, arrival));
  host::Node* holder = &content;
  if (arrival == Arrival::Rise) {
    holder = &content.AddChild("Rising");
    holder->Rect().Stretch();
    holder->AddComponent<host::ui::CanvasGroup>();
  }
  // The transitions move the content; inside it the screen keeps clear of notches and gesture bars.
  host::Node& safe = holder->AddChild("SafeArea");
  safe.Rect().Stretch();
  auto& area = safe.AddComponent<QUV::Kit::UiKit::SafeArea::SafeAreaContainer>();
  area.SetCanvasScaler(root.GetComponent<host::ui::CanvasScaler>());
  return safe;
}

host::Node& PhoneUnits(host::Node& area, bool tablet) {
  if (!tablet) return area;
  // The tablet's reference is 1.5 times the phone's in each direction: two thirds of the area, grown by 1.5
  // from its centre, covers the area exactly.
  constexpr float Scale = TabletScale, Margin = (1 - 1 / Scale) / 2;
  host::Node& units = area.AddChild("PhoneUnits");
  units.Rect().SetAnchors({Margin, Margin}, {1 - Margin, 1 - Margin});
  units.Rect().SetPivot({0.5f, 0.5f});
  units.Rect().SetOffsetMin({0, 0});
  units.Rect().SetOffsetMax({0, 0});
  units.Rect().SetLocalScale({Scale, Scale});
  return units;
}

namespace {

class GrowOnEnable final : public host::Component {
 public:
  static constexpr float From = 0.9f;
  std::unique_ptr<host::Component> Clone() const override { return std::make_unique<GrowOnEnable>(); }

 protected:
  void OnEnable() override {
    auto* group = GetNode().GetComponent<host::ui::CanvasGroup>();
    if (!group) group = &GetNode().AddComponent<host::ui::CanvasGroup>();
    auto& rect = GetNode().Rect();
    host::ui::Ui::Get().Tweens().KillTarget(*this);
    group->SetAlpha(0);
    rect.SetLocalScale({From, From});
    host::ui::tween::Fade(*group, 1, TransitionTime)->SetTarget(*this);
    host::ui::tween::Scale(rect, {1, 1}, TransitionTime)->SetTarget(*this);
  }
  void OnDisable() override { host::ui::Ui::Get().Tweens().KillTarget(*this, true); }
};

class FadeOnEnable final : public host::Component {
 public:
  std::unique_ptr<host::Component> Clone() const override { return std::make_unique<FadeOnEnable>(); }

 protected:
  void OnEnable() override {
    auto* group = GetNode().GetComponent<host::ui::CanvasGroup>();
    if (!group) group = &GetNode().AddComponent<host::ui::CanvasGroup>();
    host::ui::Ui::Get().Tweens().KillTarget(*this);
    group->SetAlpha(0);
    host::ui::tween::Fade(*group, 1, TransitionTime)->SetTarget(*this);
  }
  void OnDisable() override { host::ui::Ui::Get().Tweens().KillTarget(*this, true); }
};

}  // namespace

void GrowWhenShown(host::Node& panel) { panel.AddComponent<GrowOnEnable>(); }
void FadeWhenShown(host::Node& node) { node.AddComponent<FadeOnEnable>(); }

}  // namespace theme
