// The look of the pad screen: a night stage with the pack's title and the deck switch on top, two decks of
// 24 pads in six hues, the effects footer and the bar of buttons at the bottom. No logic lives here.
#include "app/ads/AdsBannerUiResizer.h"
#include "app/packs/sample/SampleManager.h"
#include "app/pads/deck/DeckManager.h"
#include "app/pads/fxarea/FxAreaView.h"
#include "app/pads/fxarea/PadGroupController.h"
#include "app/pads/grid/PadGridViewBehaviour.h"
#include "app/pads/navbar/LessonProgressBar.h"
#include "app/pads/navbar/PadNavBar.h"
#include "app/pads/screen/DeckSlide.h"
#include "app/pads/screen/PadScreen.h"
#include "app/pads/screen/PadScreenTabletAdapter.h"
#include "app/pads/view/PadView.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "app/theme/Transitions.h"
#include "app/theme/Type.h"
#include "host/core/Errors.h"
#include "host/render/Fonts.h"
#include "host/ui/Animator.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "kits/localization-kit/ILocalizationManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace TreskScripts::Pad {

using namespace host;
using namespace host::ui;
using GorrinScripts::Pad::PadGridViewBehaviour;
namespace colors = theme::colors;

namespace {

constexpr float TopBarHeight = 190;
constexpr float BottomBarHeight = 250;
// Air between the bars and a deck whose height limits its pads (4:3), so no pad touches a bar.
constexpr float DeckPadding = 40;
// The effects footer: the effect's name over the XY area, low enough to clear a deck shrunk for effects, also on
// a tall phone that raises it for its thin shape while the bottom banner shows.
struct FxFooterSize {
  float width, header, zone;
};
constexpr FxFooterSize PhoneFxFooter{760, 88, 250};
// A tablet's canvas has twice the units across; its area keeps about the same share of the screen.
constexpr FxFooterSize TabletFxFooter{1240, 130, 600};
constexpr float TabletBarScale = 1.5f;
constexpr float CursorSize = 92;
constexpr float PadSize = GorrinScripts::Pad::PadGridViewBehaviour::ReferencePadSize;
constexpr float GroupSize = GorrinScripts::Pad::PadGridViewBehaviour::ReferenceGroupHeight;

// Where the height between the bars limits the pads (a tablet, a wide phone) they stand in a column narrower than
// the screen; the bars' contents keep to the column of the resting grid, so the header, the pads and the buttons
// line up. The column is the grid's own: four cells of the size the deck allows, with their margins.
class PadColumn final : public Component {
 public:
  Node* deck = nullptr;
  std::vector<std::function<void(float inset)>> keep;

 protected:
  void OnUpdate() override {
    if (!deck) return;
    const host::Rect r = deck->Rect().rect();
    constexpr float m = PadGridViewBehaviour::PadMarginClassic;
    const float cell =
        std::min((r.height - 7 * m) / PadGridViewBehaviour::NbRows, (r.width - 5 * m) / PadGridViewBehaviour::NbCols);
    if (cell <= 0) return;
    const float column = PadGridViewBehaviour::NbCols * cell + (PadGridViewBehaviour::NbCols - 1) * m * cell / PadSize;
    const float inset = std::max(theme::Margin, (r.width - column) / 2);
    if (std::abs(inset - _inset) < 0.5f) return;
    _inset = inset;
    for (auto& k : keep) k(inset);
  }

 private:
  float _inset = -1;
};

// Once a frame, the engine's place in the loop for every pad of both decks and for the deck switch, read here
// alone so that all they show keeps in step with the sound.
class LoopPlace final : public Component {
 public:
  QUVAudio::AudioEngine* engine = nullptr;
  std::array<PadGridViewBehaviour*, 2> decks{};
  TreskScripts::Pad::PadDeckButtonBehavior* deckButton = nullptr;

 protected:
  void OnUpdate() override {
    if (!engine) return;
    const float beats = engine->GlobalLoopPosition();
    std::array<bool, 2> plays{};
    for (size_t k = 0; k < decks.size(); ++k) {
      if (!decks[k]) continue;
      for (auto* pad : decks[k]->InternalPadViewControllers) {
        pad->ShowLoopPosition(beats);
        plays[k] = plays[k] || pad->LoopPlaying();
      }
    }
    if (deckButton) deckButton->ShowDecksPlaying(plays[0], plays[1], beats);
  }
};

// Shows what another label shows: the pad's name stays readable in the lesson look, which hides the resting one.
class SameText final : public Component {
 public:
  Text* source = nullptr;
  Text* target = nullptr;

 protected:
  void OnUpdate() override {
    if (source && target && target->text() != source->text()) target->SetText(source->text());
  }
};

// Keeps a button's handler for as long as the button's node lives.
struct Kept final : Component {
  std::vector<Subscription> subscriptions;
};

void Click(Button& button, std::function<void()> onClick) {
  auto* kept = button.GetNode().GetComponent<Kept>();
  if (!kept) kept = &button.GetNode().AddComponent<Kept>();
  kept->subscriptions.push_back(button.OnClick().Subscribe(std::move(onClick)));
}

struct Look {
  const PadSceneServices& s;
  std::string Tr(const std::string& key) const {
    return s.localizationManager ? s.localizationManager->GetLocalizedValue(key) : key;
  }
};

Node& Child(Node& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot = {0.5f, 0.5f}) {
  Node& n = parent.AddChild(std::move(name));
  n.Rect().SetAnchors(anchorMin, anchorMax);
  n.Rect().SetPivot(pivot);
  // An axis that stretches fills its parent exactly; a fixed axis keeps the size its caller gives.
  const Vec2 size = n.Rect().sizeDelta();
  n.Rect().SetSizeDelta({anchorMin.x != anchorMax.x ? 0.f : size.x, anchorMin.y != anchorMax.y ? 0.f : size.y});
  return n;
}

// Insets a child within its anchors, which stay as they are (unlike `Stretch`, which makes them the whole parent).
void Inset(Node& n, float left, float bottom, float right, float top) {
  n.Rect().SetOffsetMin({left, bottom});
  n.Rect().SetOffsetMax({-right, -top});
}

Node& Centered(Node& parent, std::string name, Vec2 size, Vec2 position = {}) {
  Node& n = Child(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f});
  n.Rect().SetSizeDelta(size);
  n.Rect().SetAnchoredPosition(position);
  return n;
}

Image& Shape(Node& n, Color color, float radius, bool raycast = false) {
  auto& img = n.AddComponent<Image>();
  img.SetColor(color);
  img.SetRadius(radius);
  img.SetRaycastTarget(raycast);
  return img;
}

Text& Label(Node& n, const std::string& text, float size, int weight, Color color,
            render::TextAlign align = render::TextAlign::Center) {
  auto& t = n.AddComponent<Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetWeight(weight);
  t.SetColor(color);
  t.SetAlignment(align, render::VerticalAlign::Middle);
  t.SetOverflow(render::Overflow::Ellipsis);
  t.SetShrinkToFit(true, size * 0.6f);
  t.SetRaycastTarget(false);
  return t;
}

Text& IconLabel(Node& n, const std::string& ligature, float size, Color color) {
  auto& t = Label(n, ligature, size, 400, color);
  auto style = t.style();
  style.family = std::string(render::fonts::Icons);
  t.SetStyle(style);
  t.SetShrinkToFit(false);
  return t;
}

// A bar button: an icon over a caption, the whole cell pressable.
Button& BarButton(Node& bar, std::string name, const std::string& icon, const std::string& caption, int column,
                  int columns, float scale, std::function<void()> onClick, Text** iconOut = nullptr,
                  Text** captionOut = nullptr, Image** backOut = nullptr) {
  const float w = 1.f / static_cast<float>(columns);
  Node& cell =
      Child(bar, std::move(name), {w * static_cast<float>(column), 0}, {w * static_cast<float>(column + 1), 1});
  auto& back = Shape(cell, colors::White.WithAlpha(0), theme::Radius, true);
  auto& button = cell.AddComponent<Button>();
  if (onClick) Click(button, std::move(onClick));
  Node& i = Child(cell, "Icon", {0, 0.42f}, {1, 0.92f});
  auto& iconText = IconLabel(i, icon, 76 * scale, colors::White);
  Node& c = Child(cell, "Caption", {0, 0.08f}, {1, 0.42f});
  auto& captionText = Label(c, caption, theme::type::Caption.size * scale, 600, colors::Quiet);
  if (iconOut) *iconOut = &iconText;
  if (captionOut) *captionOut = &captionText;
  if (backOut) *backOut = &back;
  return button;
}

// One pad: the body, its title, eight beat dots or a gauge, the waiting ring and the lesson rings.
PadView& MakePad(Node& group, int index) {
  const float half = PadSize / 2 + GorrinScripts::Pad::PadGridViewBehaviour::PadMarginClassic / 2;
  const Vec2 at{index % 2 == 0 ? -half : half, index < 2 ? half : -half};
  Node& pad = Centered(group, "Pad", {PadSize, PadSize}, at);
  auto& view = pad.AddComponent<PadView>();
  view.background = &Shape(pad, colors::Surface, 34, true);

  Node& normal = Child(pad, "Normal", {0, 0}, {1, 1});
  view.normalStateContainer = &normal;
  Node& title = Child(normal, "Title", {0, 0.3f}, {1, 0.92f});
  title.Rect().SetOffsetMin({22, 0});
  title.Rect().SetOffsetMax({-22, 0});
  view.padTitle = &Label(title, "", 40, 600, colors::White);
  view.padTitle->SetWrap(true);

  Node& dots = Child(normal, "BeatDots", {0, 0.08f}, {1, 0.26f});
  auto& beats = dots.AddComponent<GorrinScripts::Pad::BeatAnimationManager>();
  for (int b = 0; b < 8; ++b) {
    const float x = (static_cast<float>(b) - 3.5f) * 26;
    Node& dot = Centered(dots, "Beat" + std::to_string(b), {16, 16}, {x, 0});
    auto& obj = dot.AddComponent<GorrinScripts::Pad::BeatObject>();
    obj.notHighlightedBeat = &Shape(dot, colors::White.WithAlpha(0.5f), 8);
    Node& flash = Centered(dot, "Flash", {26, 26});
    obj.highlightedBeat = &Shape(flash, GorrinScripts::Pad::BeatObject::Invisible, 13);
    beats.beatObjects.push_back(&obj);
  }
  view.beatAnimation = &beats;

  // A slim rounded track on the line of the dots: at rest a quiet line in the hue, struck it fills in white.
  Node& gauge = Child(normal, "Gauge", {0.2f, 0.17f}, {0.8f, 0.17f});
  gauge.Rect().SetSizeDelta({0, 12});
  auto& slider = gauge.AddComponent<GorrinScripts::Pad::OneShotSlider>();
  slider.background = &Shape(gauge, colors::White.WithAlpha(0.18f), 6);
  Node& fill = Child(gauge, "Fill", {0, 0}, {1, 1});
  slider.slider = &Shape(fill, colors::White, 6);
  slider.slider->SetFilled(render::FillMethod::Horizontal, render::FillOrigin::Left);
  view.oneShotSlider = &slider;

  // The loop's place in its bar: a band along the pad's edge that sweeps clockwise from the top once a loop.
  Node& loopRing = Child(normal, "LoopProgress", {0, 0}, {1, 1});
  view.loopRing = &Shape(loopRing, colors::White, 34);
  view.loopRing->SetHollow(7);
  view.loopRing->SetFilled(render::FillMethod::Radial360, render::FillOrigin::Top);
  view.loopRing->SetFillAmount(0);
  view.loopRing->SetEnabled(false);

  Node& ring = Child(pad, "Waiting", {0, 0}, {1, 1});
  ring.Rect().Stretch(-8, -8, -8, -8);
  auto& ringImage = Shape(ring, colors::White.WithAlpha(0), 40);
  ringImage.SetOutline(6, colors::White);
  ringImage.SetHollow(6);
  ring.SetActive(false);
  view.waitingRing = &ringImage;

  // The lesson look: the pad keeps its name on top, and the ring that says when to tap sits below it.
  Node& lesson = Child(pad, "Lesson", {0, 0}, {1, 1});
  view.lessonStateContainer = &lesson;
  Node& lessonTitle = Child(lesson, "LessonTitle", {0, 0.66f}, {1, 0.95f});
  Inset(lessonTitle, 18, 0, 18, 0);
  auto& name = Label(lessonTitle, "", 34, 700, colors::White);
  auto& same = lessonTitle.AddComponent<SameText>();
  same.source = view.padTitle;
  same.target = &name;
  constexpr float Ring = 150;
  const Vec2 mark{0, -PadSize * 0.14f};
  Node& back = Centered(lesson, "LoaderBackground", {Ring, Ring}, mark);
  view.loaderBackground = &Shape(back, colors::Ground.WithAlpha(0.35f), Ring / 2);
  view.loaderBackground->SetFilled(render::FillMethod::Radial360, render::FillOrigin::Top);
  Node& round = Centered(lesson, "Round", {Ring, Ring}, mark);
  view.staticLoaderGaugeRound = &Shape(round, colors::White.WithAlpha(0.3f), Ring / 2);
  view.staticLoaderGaugeRound->SetHollow(10);
  Node& waitC = Centered(lesson, "WaitRing", {Ring, Ring}, mark);
  view.progressWaitContainerTransform = &waitC;
  Node& waitBar = Child(waitC, "Bar", {0, 0}, {1, 1});
  view.loaderWaitBar = &Shape(waitBar, colors::White, Ring / 2);
  view.loaderWaitBar->SetHollow(10);
  view.loaderWaitBar->SetFilled(render::FillMethod::Radial360, render::FillOrigin::Top);
  Node& head = Centered(waitC, "Head", {20, 20}, {0, Ring / 2 - 5});
  view.mobileLoaderWaitGaugeRound = &Shape(head, colors::White, 10);
  Node& tapC = Centered(lesson, "TapRing", {Ring, Ring}, mark);
  view.progressTapContainerTransform = &tapC;
  Node& tapBar = Child(tapC, "Bar", {0, 0}, {1, 1});
  view.loaderTapBar = &Shape(tapBar, colors::White, Ring / 2);
  view.loaderTapBar->SetHollow(10);
  view.loaderTapBar->SetFilled(render::FillMethod::Radial360, render::FillOrigin::Top);
  Node& lt = Centered(lesson, "LoaderText", {Ring - 24, 60}, mark);
  view.loaderText = &Label(lt, PadView::PadFirstInputText, 36, 800, colors::White);
  lesson.SetActive(false);
  return view;
}

// One group of four pads in its hue, with its effects switch on its outer side.
GorrinScripts::Fx::PadGroupController& MakeGroup(Node& grid, int deckIndex, int index, const PadSceneServices& s) {
  Node& g = grid.AddChild("Group" + std::to_string(deckIndex * 6 + index));
  g.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  const bool left = index % 2 == 0;
  g.Rect().SetPivot({left ? 1.f : 0.f, 0.5f});
  g.Rect().SetSizeDelta({GroupSize, GroupSize});
  auto& c = g.AddComponent<GorrinScripts::Fx::PadGroupController>();
  const Color hue = colors::Groups[static_cast<size_t>(index)];
  c.activeColor = hue;
  c.inactiveColor = hue;
  // A playing pad is filled with its hue taken deep enough for its white title, and edged in the hue itself.
  c.activePadSprite = {colors::Deep(hue), hue};
  c.inactivePadSprite = {colors::Surface, hue.WithAlpha(0.55f)};
  // White "ON" stands on the deep hue; the switch's hue outline keeps it the group's.
  c.fxOnBackground = colors::Deep(hue);
  c.fxOffBackground = colors::Surface;
  c.startingMidiId = 36 + deckIndex * 24 + index * 4;
  c.groupId = deckIndex * 6 + index;
  c.side = left ? GorrinScripts::Fx::PadGroupSide::Left : GorrinScripts::Fx::PadGroupSide::Right;

  Node& toggle =
      Child(g, "FxGroupToggle", {left ? 0.f : 1.f, 0.5f}, {left ? 0.f : 1.f, 0.5f}, {left ? 1.f : 0.f, 0.5f});
  toggle.Rect().SetSizeDelta({190, 250});
  toggle.Rect().SetAnchoredPosition({left ? -40.f : 40.f, 0});
  c.fxGroup = &toggle;
  c.fxBackground = &Shape(toggle, colors::Surface, 40, true);
  c.fxBackground->SetOutline(4, hue);
  auto* controller = &c;
  Click(toggle.AddComponent<Button>(), Guard(controller, [controller] { controller->HandleFxGroupClick(); }));
  Node& label = Child(toggle, "Label", {0, 0.52f}, {1, 0.9f});
  c.fxStaticLabel = &Label(label, "FX", 44, 800, hue);
  Node& status = Child(toggle, "Status", {0, 0.1f}, {1, 0.48f});
  c.fxStatus = &Label(status, "OFF", 44, 800, hue);
  toggle.SetActive(false);

  Node& stroke = Child(g, "Stroke", {0, 0}, {1, 1});
  stroke.Rect().Stretch(-14, -14, -14, -14);
  c.stroke = &Shape(stroke, colors::White.WithAlpha(0), 48);
  c.stroke->SetHollow(6);
  c.stroke->SetEnabled(false);

  for (int i = 0; i < 4; ++i) {
    PadView& pad = MakePad(g, i);
    pad.GetNode().SetName("Pad" + std::to_string(c.startingMidiId + i));
    c.padViews.push_back(&pad);
  }
  (void)s;
  return c;
}

PadGridViewBehaviour& MakeDeck(Node& slide, int deckIndex, const PadSceneServices& s) {
  Node& deck = Child(slide, deckIndex == 0 ? "DeckA" : "DeckB", {0, 0}, {1, 1}, {0.5f, 1});
  auto& view = deck.AddComponent<PadGridViewBehaviour>();
  view.deckGroup = &deck;
  view.deckParent = &slide;
  view.fxManager = s.fxManager;
  view.deviceManager = s.deviceManager;
  Node& grid = Centered(deck, "PadGrid", {0, 0});
  grid.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  view.padGrid = &grid;
  for (int i = 0; i < 6; ++i) {
    auto& group = MakeGroup(grid, deckIndex, i, s);
    const float m = GorrinScripts::Pad::PadGridViewBehaviour::PadMarginClassic;
    const int row = i / 2;
    group.SetPosition((i % 2 == 0 ? -1.f : 1.f) * m * 0.5f, (1.f - static_cast<float>(row)) * (GroupSize + m));
    view.InternalPadGroups.push_back(&group);
  }
  return view;
}

void MakeFxFooter(Node& content, PadScreen& screen, const PadSceneServices& s, const Look& look, bool tablet,
                  float bottomBar) {
  const FxFooterSize size = tablet ? TabletFxFooter : PhoneFxFooter;
  Node& footer = Child(content, "FxFooter", {0, 0}, {1, 0}, {0.5f, 0});
  footer.Rect().SetSizeDelta({0, size.header + size.zone + 20});
  footer.Rect().SetAnchoredPosition({0, bottomBar});
  auto& area = footer.AddComponent<GorrinScripts::Fx::FxAreaView>();
  area.fxManager = s.fxManager;
  area.eventManager = s.eventManager;
  area.amplitudeManager = s.amplitudeSender;
  area.localizationManager = s.localizationManager;

  // The effect's name between its arrows, the hold switch at the right.
  Node& header = Child(footer, "FxHeader", {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
  header.Rect().SetSizeDelta({size.width, size.header});
  auto* a = &area;
  Node& prev = Child(header, "FxPrevious", {0, 0}, {0, 1}, {0, 0.5f});
  prev.Rect().SetSizeDelta({size.header, 0});
  Shape(prev, colors::Surface, size.header / 2, true);
  IconLabel(Child(prev, "Icon", {0, 0}, {1, 1}), "chevron_left", 64, colors::White);
  Click(prev.AddComponent<Button>(), Guard(a, [a] { a->HandleFilterPrevious(); }));
  Node& next = Child(header, "FxNext", {1, 0}, {1, 1}, {1, 0.5f});
  next.Rect().SetSizeDelta({size.header, 0});
  Shape(next, colors::Surface, size.header / 2, true);
  IconLabel(Child(next, "Icon", {0, 0}, {1, 1}), "chevron_right", 64, colors::White);
  Click(next.AddComponent<Button>(), Guard(a, [a] { a->HandleFilterNext(); }));
  Node& name = Child(header, "FxName", {0, 0}, {1, 1});
  name.Rect().Stretch(130, 0, 130, 0);
  area.currentFxLabel = &Label(name, look.Tr(GorrinScripts::Fx::FxNameKey(QUVAudio::FxFilter::Filter)),
                               theme::type::Heading.size, 800, colors::White);

  Node& zone = Child(footer, GorrinScripts::Fx::CursorTeleportation::TouchZoneName, {0.5f, 0}, {0.5f, 0}, {0.5f, 0});
  zone.Rect().SetSizeDelta({size.width, size.zone});
  zone.Rect().SetAnchoredPosition({0, 10});
  area.touchZone = &zone;
  area.footerRestY = bottomBar;
  area.footerMargin = PadScreen::MinimalFooterMargin;
  auto& zoneBack = Shape(zone, colors::Surface, theme::Radius, true);
  zoneBack.SetOutline(3, colors::Edge);
  zoneBack.SetLinearGradient(90, {{0, colors::Surface}, {1, colors::GroundHigh}});
  area.zoneBackground = &zoneBack;
  // Quiet guides at the thirds, so the area reads as a field to steer in.
  for (int k = 1; k < 3; ++k) {
    Node& v = Child(zone, "GuideV", {k / 3.f, 0}, {k / 3.f, 1});
    v.Rect().SetSizeDelta({2, 0});
    Shape(v, colors::Edge, 0);
    Node& h = Child(zone, "GuideH", {0, k / 3.f}, {1, k / 3.f});
    h.Rect().SetSizeDelta({0, 2});
    Shape(h, colors::Edge, 0);
  }
  const float readout = theme::type::Caption.size * (tablet ? 1.3f : 1.f);
  // A tablet's canvas has more units to the finger, so its cursor is drawn larger to stay a fingertip.
  const float cursorSize = CursorSize * (tablet ? TabletBarScale : 1.f);
  const float readoutBand = 12 + readout * 1.6f;
  // The cursor's centre keeps half a cursor from the zone's edge, so the whole cursor always shows inside the
  // zone while its field still spans every effect value from 0 to 1; at the foot it keeps above the readouts,
  // which it would otherwise cover.
  Node& field = Child(zone, "FxField", {0, 0}, {1, 1}, {0.5f, 0});
  Inset(field, cursorSize / 2, cursorSize / 2 + readoutBand, cursorSize / 2, cursorSize / 2);
  area.cursorArea = &field;
  Node& face = Child(field, "FxFace", {0, 0}, {1, 1});
  area.face = &face.AddComponent<CustomGraphic>(Guard(a, [a](const PaintContext& c) { a->PaintFace(c); }));
  area.face->SetRaycastTarget(false);
  // Along the zone's foot, under the cursor's reach: what y steers at the left, what x steers at the right.
  Node& xAxis = Child(zone, "FxAxisX", {0.5f, 0}, {1, 0}, {1, 0});
  xAxis.Rect().SetOffsetMin({0, 8});
  xAxis.Rect().SetOffsetMax({-24, 8 + readout * 1.6f});
  area.xReadout = &Label(xAxis, "", readout, 600, colors::Quiet, render::TextAlign::Right);
  Node& yAxis = Child(zone, "FxAxisY", {0, 0}, {0.5f, 0}, {0, 0});
  yAxis.Rect().SetOffsetMin({24, 8});
  yAxis.Rect().SetOffsetMax({0, 8 + readout * 1.6f});
  area.yReadout = &Label(yAxis, "", readout, 600, colors::Quiet, render::TextAlign::Left);
  Node& trail = Child(field, "Trail", {0, 0}, {1, 1});
  trail.AddComponent<CustomGraphic>(Guard(a, [a](const PaintContext& c) { a->PaintTrail(c); })).SetRaycastTarget(false);
  area.cursorTrail = &trail;
  Node& cursor = Centered(field, "FxCursor", {cursorSize, cursorSize});
  area.cursorTransform = &cursor;
  area.cursor = &Shape(cursor, colors::White.WithAlpha(0.18f), cursorSize / 2);
  area.cursorLock =
      &IconLabel(Child(cursor, "FxCursorLock", {0, 0}, {1, 1}), "lock", cursorSize * 0.48f, colors::Ground);
  area.cursorLock->GetNode().SetActive(false);
  auto& follower = footer.AddComponent<GorrinScripts::Fx::CursorTeleportation>();
  follower.fxArea = &area;
  follower.cursor = &cursor;
  follower.worldLimitRectTransform = &field;

  Node& hold = Child(footer, "FxHoldButton", {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
  hold.Rect().SetSizeDelta({size.header, size.header});
  hold.Rect().SetAnchoredPosition({size.width / 2 + size.header, 0});
  area.holdButtonBackground = &Shape(hold, colors::Surface, size.header / 2, true);
  area.holdButtonIcon = &IconLabel(Child(hold, "Icon", {0, 0}, {1, 1}), "lock_open", 56, colors::White);
  Click(hold.AddComponent<Button>(), Guard(a, [a] { a->HandleHoldClick(); }));

  // The footer's pivot is its foot, over the bar's FX button.
  theme::GrowWhenShown(footer);
  footer.SetActive(false);
  screen.fxFooter = &footer;
  screen.fxArea = &area;
}

}  // namespace

NodePtr PadScreenTemplate(const PadSceneServices& s, bool tablet) {
  if (const auto missing = s.Missing(); !missing.empty())
    throw host::InvalidOperation(fmt::format("The pad screen lacks {}", fmt::join(missing, ", ")));
  auto [root, screen] = theme::Screen<PadScreen>("PadScreen", theme::Layer::Cover, tablet);
  screen.services = s;
  // Hidden until the screen manager first shows it, so the pads never appear under the loader and then jump
  // away for their entrance.
  if (auto* canvas = root->GetComponent<Canvas>()) canvas->SetEnabled(false);
  const Look look{s};
  // A tablet's canvas has more units across, so its bars, icons and captions are drawn larger to read the same.
  const float barScale = tablet ? TabletBarScale : 1.f;
  const float topBar = TopBarHeight * barScale;
  const float bottomBar = BottomBarHeight * barScale;
  auto& column = root->AddComponent<PadColumn>();
  Node& content = theme::ScreenContent(*root, tablet);

  Node& background = Child(content, "Background", {0, 0}, {1, 1});
  screen.InternalBackground = &Shape(background, colors::Ground.WithAlpha(0), 0);

  // The bars and decks keep clear of the bottom banner, and keep its place while it is away, so that the pads
  // stand still when it comes.
  Node& safe = TreskScripts::Ads::BannerSafeArea(content);
  safe.GetComponent<TreskScripts::Ads::AdsBannerUiResizer>()->_keepPlace = true;

  // The decks, between the two bars; each slides in from the side and both stay live.
  Node& decks = Child(safe, "GridDecksContainer", {0, 0}, {1, 1});
  // The mask reaches the bars, so a deck grown by the wider spacing of effects mode is not cut at its top.
  decks.Rect().Stretch(0, bottomBar, 0, topBar);
  auto& adapter = root->AddComponent<PadScreenTabletAdapter>();
  adapter.gridContainer = &decks;
  adapter.tablet = tablet;
  decks.AddComponent<RectMask>();
  screen.gridDecksContainer = &decks;
  Node& slideNode = Child(decks, "DeckSlide", {0, 0}, {1, 1});
  Inset(slideNode, 0, DeckPadding, 0, DeckPadding);
  auto& slide = slideNode.AddComponent<DeckSlide>();
  screen.DeckSwitchAnimator = &slide;
  screen.internalPadGridViewBehaviourDeckA = &MakeDeck(slideNode, 0, s);
  screen.internalPadGridViewBehaviourDeckB = &MakeDeck(slideNode, 1, s);
  slide.deckA = &screen.internalPadGridViewBehaviourDeckA->GetNode();
  slide.deckB = &screen.internalPadGridViewBehaviourDeckB->GetNode();
  column.deck = slide.deckA;

  MakeFxFooter(safe, screen, s, look, tablet, bottomBar);

  // The bar: free mode on top and at the bottom, lesson mode in their place.
  Node& bar = Child(safe, "PadNavBar", {0, 0}, {1, 1});
  auto& nav = bar.AddComponent<PadNavBarBehavior>();
  nav.sampleManager = s.sampleManager;
  nav.recordManager = s.recordManager;
  nav.eventManager = s.eventManager;
  nav.screenManager = s.screenManager;
  nav.ratingManager = s.ratingManager;
  nav.amplitudeManager = s.amplitudeSender;
  nav.hapticManager = s.hapticManager;
  nav.recordColorDisable = colors::Surface;
  // A red glow, not a red fill, so the blinking red dot stays visible on it.
  nav.recordColorEnable = colors::Danger.WithAlpha(0.3f);
  screen.InternalPadNavBarBehaviorButtonHandler = &nav;
  auto* navp = &nav;

  Node& top = Child(bar, "NavBarTop", {0, 1}, {1, 1}, {0.5f, 1});
  top.Rect().SetSizeDelta({0, topBar});
  nav.navBarTopFreeMode = &top;
  Node& packTitle = Child(top, "PackTitle", {0, 0}, {1, 1});
  column.keep.emplace_back([&packTitle, barScale](float inset) {
    packTitle.Rect().Stretch(inset, 0, inset - theme::Margin + 330 * barScale, 0);
  });
  nav.samplePackNameLessonMode =
      &Label(packTitle, "", theme::type::Heading.size * barScale, 800, colors::White, render::TextAlign::Left);

  Node& deckButton = Child(top, "DeckButton", {1, 0.5f}, {1, 0.5f}, {1, 0.5f});
  deckButton.Rect().SetSizeDelta({250 * barScale, 104 * barScale});
  column.keep.emplace_back([&deckButton](float inset) { deckButton.Rect().SetAnchoredPosition({-inset, 0}); });
  auto& deckBack = Shape(deckButton, colors::Surface, 52 * barScale, true);
  deckBack.SetOutline(3, colors::Edge);
  auto& deckView = deckButton.AddComponent<PadDeckButtonBehavior>();
  deckView.sampleManager = s.sampleManager;
  deckView.deckManager = s.deckManager;
  deckView.eventManager = s.eventManager;
  deckView.hapticManager = s.hapticManager;
  deckView.deckButton = &deckButton.AddComponent<Button>();
  auto* dv = &deckView;
  Click(*deckView.deckButton, Guard(dv, [dv] { dv->OnClicked(); }));
  // Both lit halves come before both letters, so neither half covers the other deck's letter.
  for (int k = 0; k < 2; ++k) {
    Node& half = Child(deckButton, k == 0 ? "DeckAOn" : "DeckBOn", {k * 0.5f, 0}, {k * 0.5f + 0.5f, 1});
    Inset(half, k == 0 ? 8.f : 0.f, 8, k == 0 ? 0.f : 8.f, 8);
    Shape(half, colors::White, 44 * barScale);
    (k == 0 ? deckView.deckAHalf : deckView.deckBHalf) = &half;
  }
  for (int k = 0; k < 2; ++k) {
    Node& letter = Child(deckButton, k == 0 ? "DeckALabel" : "DeckBLabel", {k * 0.5f, 0}, {k * 0.5f + 0.5f, 1});
    auto& t = Label(letter, k == 0 ? "A" : "B", 48 * barScale, 800, colors::Quiet);
    (k == 0 ? deckView.deckALabel : deckView.deckBLabel) = &t;
  }
  // Beside the other deck's letter, a dot that beats while a loop of that deck plays out of sight.
  for (int k = 0; k < 2; ++k) {
    Node& dot = Centered(
        Child(deckButton, k == 0 ? "DeckAPlays" : "DeckBPlays", {k * 0.5f + 0.4f, 0.62f}, {k * 0.5f + 0.4f, 0.62f}),
        "Dot", {28 * barScale, 28 * barScale});
    auto& image = Shape(dot, colors::Groups[2], 14 * barScale);
    image.SetEnabled(false);
    (k == 0 ? deckView.deckAPlays : deckView.deckBPlays) = &image;
  }
  auto& place = root->AddComponent<LoopPlace>();
  place.engine = &s.sampleManager->GetAudioEngineRef();
  place.decks = {screen.internalPadGridViewBehaviourDeckA, screen.internalPadGridViewBehaviourDeckB};
  place.deckButton = &deckView;

  Node& lessonTop = Child(bar, "NavBarTopLesson", {0, 1}, {1, 1}, {0.5f, 1});
  lessonTop.Rect().SetSizeDelta({0, topBar});
  nav.navBarTopLessonMode = &lessonTop;
  Node& backButton = Child(lessonTop, "LessonBackButton", {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
  backButton.Rect().SetSizeDelta({110 * barScale, 110 * barScale});
  column.keep.emplace_back([&backButton](float inset) { backButton.Rect().SetAnchoredPosition({inset, 0}); });
  Shape(backButton, colors::Surface, 55 * barScale, true);
  IconLabel(Child(backButton, "Icon", {0, 0}, {1, 1}), "arrow_back", 60 * barScale, colors::White);
  Click(backButton.AddComponent<Button>(), Guard(navp, [navp] { navp->DuringLessonBackClicked(); }));
  Node& lessonName = Child(lessonTop, "LessonName", {0, 0.5f}, {1, 1});
  column.keep.emplace_back([&lessonName, barScale](float inset) {
    Inset(lessonName, inset - theme::Margin + 190 * barScale, 0, inset, 10);
  });
  nav.lessonName =
      &Label(lessonName, "", theme::type::Heading.size * barScale, 800, colors::White, render::TextAlign::Left);
  Node& lessonPack = Child(lessonTop, "LessonPack", {0, 0.2f}, {1, 0.5f});
  column.keep.emplace_back(
      [&lessonPack, barScale](float inset) { Inset(lessonPack, inset - theme::Margin + 190 * barScale, 0, inset, 0); });
  nav.lessonTitle =
      &Label(lessonPack, "", theme::type::Caption.size * barScale, 600, colors::Quiet, render::TextAlign::Left);
  Node& progress = Child(lessonTop, "LessonProgress", {0, 0}, {1, 0}, {0.5f, 0});
  column.keep.emplace_back([&progress](float inset) { progress.Rect().SetSizeDelta({-2 * inset, 14}); });
  progress.Rect().SetAnchoredPosition({0, 6});
  Shape(progress, colors::Edge, 7);
  Node& progressFill = Child(progress, "Fill", {0, 0}, {1, 1});
  Shape(progressFill, colors::Quiet, 7);
  auto& slider = progress.AddComponent<Slider>();
  slider.SetRange(0, 1);
  slider.SetFillRect(&progressFill.Rect());
  slider.SetInteractable(false);
  auto& progressBar = progress.AddComponent<ProgressBar::LessonProgressBarBehaviour>();
  progressBar.slider = &slider;
  nav.progressBarView = &progressBar;
  lessonTop.SetActive(false);

  Node& bottom = Child(bar, "NavBarBottom", {0, 0}, {1, 0}, {0.5f, 0});
  bottom.Rect().SetSizeDelta({0, bottomBar});
  Shape(bottom, colors::Ground.WithAlpha(0.92f), 0);
  nav.navBarBottomFreeMode = &bottom;
  Node& row = Child(bottom, "Buttons", {0, 0}, {1, 1});
  // The buttons' cells may reach past the column by a little, as their icons and captions stand in their middle.
  column.keep.emplace_back([&row](float inset) {
    const float cells = std::max(10.f, inset - theme::Margin);
    row.Rect().Stretch(cells, 20, cells, 20);
  });
  BarButton(row, "CatalogueButton", "library_music", look.Tr("pad_catalogue"), 0, 5, barScale,
            Guard(navp, [navp] { navp->OnCatalogClicked(); }));
  Text* lessonsIcon = nullptr;
  BarButton(row, "LessonsButton", "school", look.Tr("pad_lessons"), 1, 5, barScale,
            Guard(navp, [navp] { navp->OnLessonClicked(); }), &lessonsIcon);
  screen.lessonButton = row.Find("LessonsButton");
  Text* recCaption = nullptr;
  Text* recIcon = nullptr;
  Image* recBack = nullptr;
  BarButton(row, "RecordButton", "fiber_manual_record", look.Tr("pad_record"), 2, 5, barScale,
            Guard(navp, [navp] { navp->OnRecordClicked(); }), &recIcon, &recCaption, &recBack);
  recIcon->SetColor(colors::Danger);
  recBack->SetColor(colors::Surface);
  recBack->SetOutline(3, colors::Danger);
  nav.recordButton = recBack;
  nav.recordButtonIcon = recIcon;
  nav.recText = recCaption;
  Node& timerNode = Child(*row.Find("RecordButton"), "Timer", {0, 0.08f}, {1, 0.42f});
  nav.timer = &Label(timerNode, "00:00", theme::type::Caption.size * barScale, 800, colors::White);
  timerNode.SetActive(false);
  Text* fxIcon = nullptr;
  Text* fxCaption = nullptr;
  Image* fxBack = nullptr;
  BarButton(row, "FxButton", "tune", look.Tr("pad_fx"), 3, 5, barScale, Guard(navp, [navp] { navp->OnFxClicked(); }),
            &fxIcon, &fxCaption, &fxBack);
  nav.fxIcon = fxIcon;
  nav.fxText = fxCaption;
  screen.fxButtonImage = fxBack;
  screen.fxButtonLabel = fxCaption;
  Text* stopIcon = nullptr;
  Text* stopCaption = nullptr;
  auto& stopButton = BarButton(row, "StopAllButton", "stop_circle", look.Tr("pad_stop_all"), 4, 5, barScale, {},
                               &stopIcon, &stopCaption);
  auto& stopAll = stopButton.GetNode().AddComponent<GorrinScripts::Pad::StopAllLoops>();
  stopAll.audioEngine = s.sampleManager ? &s.sampleManager->GetAudioEngineRef() : nullptr;
  stopAll.stopIcon = stopIcon;
  stopAll.stopLabel = stopCaption;
  auto* sa = &stopAll;
  Click(stopButton, Guard(sa, [sa] { sa->StopClicked(); }));
  screen.stopAllLoops = &stopAll;

  Node& lessonBottom = Child(bar, "NavBarBottomLesson", {0, 0}, {1, 0}, {0.5f, 0});
  lessonBottom.Rect().SetSizeDelta({0, bottomBar});
  nav.navBarBottomLessonMode = &lessonBottom;
  Node& stopLesson = Child(lessonBottom, "StopLessonButton", {0.5f, 0.5f}, {0.5f, 0.5f});
  stopLesson.Rect().SetSizeDelta({560 * barScale, 130 * barScale});
  Shape(stopLesson, colors::Surface, 65 * barScale, true).SetOutline(3, colors::Edge);
  Label(Child(stopLesson, "Label", {0, 0}, {1, 1}), look.Tr("pad_stop_lesson"), theme::type::Button.size * barScale,
        700, colors::White);
  Click(stopLesson.AddComponent<Button>(), Guard(navp, [navp] { navp->OnStopLessonClicked(); }));
  stopLesson.Rect().SetAnchoredPosition({0, -24 * barScale});
  // What a newcomer is to do, on one line over the way out of the lesson.
  Node& hint = Child(lessonBottom, "LessonHint", {0, 1}, {1, 1}, {0.5f, 1});
  column.keep.emplace_back([&hint, barScale](float inset) { Inset(hint, inset, -64 * barScale, inset, 0); });
  Text& hintText = Label(hint, look.Tr("pad_lesson_hint"), theme::type::Caption.size * barScale, 600, colors::Quiet);
  hintText.SetWrap(false);
  hintText.SetShrinkToFit(true, 20 * barScale);
  lessonBottom.SetActive(false);

  Node& interceptor = Child(content, "ClickInterceptor", {0, 0}, {1, 1});
  Shape(interceptor, colors::White.WithAlpha(0), 0, true);
  interceptor.SetActive(false);
  screen.InternalClickInterceptor = &interceptor;
  Node& loader = Child(content, "OpaqueLoader", {0, 0}, {1, 1});
  Shape(loader, colors::Ground, 0, true);
  // A mark that turns once a second, so that a wait behind the loader reads as work under way.
  Node& mark = Child(loader, "Mark", {0.5f, 0.5f}, {0.5f, 0.5f});
  mark.Rect().SetSizeDelta({160, 160});
  theme::Icon(mark, "autorenew", 160).GetNode().Rect().Stretch();
  auto turn = std::make_shared<Clip>();
  turn->name = "Turn";
  turn->loop = true;
  turn->Key("Mark", Property::Rotation, 0, 0).Key("Mark", Property::Rotation, 1, -360);
  auto& turning = loader.AddComponent<Animator>();
  turning.AddState("Turn", std::move(turn));
  turning.SetEnabled(false);
  loader.SetActive(false);
  screen.InternalOpaqueLoaderContainer = &loader;
  screen.InternalOpaqueLoaderAnimator = &turning;
  // Until the decks are first laid out the bars keep the common margin.
  for (auto& k : column.keep) k(theme::Margin);
  return std::move(root);
}

}  // namespace TreskScripts::Pad
