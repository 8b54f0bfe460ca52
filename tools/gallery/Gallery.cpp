/*
 * Builds a one-screen showcase of the interface controls under a root node named Gallery, and can
 * stop its animations again. BuildGallery sets up the canvas and a vertical column, then calls one
 * builder per section, and the order of those calls is the order down the screen. The small
 * helpers at the top attach a component, set it up and return it, so builders can adjust it
 * further. Sizes are in units of the 1242 by 2208 reference resolution. StopGalleryAnimations
 * finds the tree by its root name, so the name must be the same in both functions.
 */
#include "tools/gallery/Gallery.h"

#include "host/render/Fonts.h"
#include "host/scene/Scene.h"
#include "host/ui/Animator.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/InputField.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/ui/Toggle.h"

#include <array>
#include <string>

using namespace host;
using namespace host::ui;
using render::Color;

namespace {

// The night stage.
const Color GroundTop = Color::Rgba8(0x0B, 0x00, 0x24);
const Color GroundBottom = Color::Rgba8(0x16, 0x00, 0x41);
const Color Surface = Color::Rgba8(0x1F, 0x0C, 0x55);
const Color Edge = Color::Rgba8(0x34, 0x20, 0x78);
const Color Quiet = Color::Rgba8(0x96, 0x95, 0xFF);
const Color White = render::colors::White;
// Picked by position as well as in turn: 0 colours the slider fill, the record button and the
// favourites, 1 the light bulb and 2 the tick box. Reordering the list recolours those too.
const std::array<Color, 6> Hues = {Color::Rgba8(0xFF, 0x3D, 0x7F), Color::Rgba8(0xFF, 0xB3, 0x00),
                                   Color::Rgba8(0x00, 0xE0, 0xB0), Color::Rgba8(0x3D, 0xA5, 0xFF),
                                   Color::Rgba8(0xB4, 0x5C, 0xFF), Color::Rgba8(0xFF, 0x6B, 0x3D)};

constexpr float Margin = 48, Gap = 28, Radius = 28;

// Rows keep the height they ask for; only what is given a flexible weight takes spare room.
LayoutElement& Sized(Node& n, float height, float flexible = 0) {
  // An element already on the node is reused, so a second call changes its sizes and does not add
  // a rival. The width stays at -1 here; callers that want one set it on the returned element, as
  // the toggle does with 420.
  auto* e = n.GetComponent<LayoutElement>();
  if (!e) e = &n.AddComponent<LayoutElement>();
  e->SetPreferred({-1, height});
  e->SetFlexible({-1, flexible});
  return *e;
}

Image& Panel(Node& n, Color fill, float radius = Radius) {
  auto& img = n.AddComponent<Image>();
  img.SetColor(fill);
  img.SetRadius(radius);
  return img;
}

Text& Label(Node& parent, std::string name, std::string text, float size, int weight, Color color,
            render::TextAlign align = render::TextAlign::Left) {
  Node& n = parent.AddChild(std::move(name));
  auto& t = n.AddComponent<Text>();
  t.SetText(std::move(text));
  t.SetFontSize(size);
  t.SetWeight(weight);
  t.SetColor(color);
  t.SetAlignment(align, render::VerticalAlign::Middle);
  t.SetOverflow(render::Overflow::Ellipsis);
  t.SetWrap(false);
  return t;
}

Text& Icon(Node& parent, std::string name, std::string ligature, float size, Color color) {
  Text& t = Label(parent, std::move(name), std::move(ligature), size, 400, color, render::TextAlign::Center);
  // style is a copy, so the new family counts only once SetStyle hands it back. The text is a
  // glyph's name, such as "check", which the icon font draws as one picture.
  auto style = t.style();
  style.family = std::string(render::fonts::Icons);
  t.SetStyle(style);
  return t;
}

// Places a child by its edges inside its parent: left, bottom, right, top insets.
Node& Inset(Node& parent, std::string name, float l, float b, float r, float t) {
  Node& n = parent.AddChild(std::move(name));
  n.Rect().Stretch(l, b, r, t);
  return n;
}

Node& Row(Node& parent, std::string name, float height, float spacing) {
  Node& n = parent.AddChild(std::move(name));
  auto& h = n.AddComponent<HorizontalLayoutGroup>();
  h.SetSpacing(spacing);
  h.SetControlChildSize(true, true);
  // Children fill the row's height but get no forced extra width: a child with a flexible width
  // takes what the others leave. Beside the 420 toggle and the gap of 32, the slider gets the
  // row's width less 452.
  h.SetChildForceExpand(false, true);
  h.SetChildAlignment(Alignment::MiddleLeft);
  Sized(n, height);
  return n;
}

void Header(Node& column) {
  Node& header = column.AddChild("Header");
  Sized(header, 170);
  Label(header, "Title", "Rondix", 76, 800, White).Rect().Stretch(0, 50, 0, 0);
  Label(header, "Subtitle", "Every control of the stage, live", 34, 400, Quiet).Rect().Stretch(0, 0, 0, 100);
}

void Tiles(Node& column) {
  static const char* names[] = {"Kick", "Snare", "Hat", "Clap", "Bass", "Sub",   "Keys",  "Pluck",
                                "Pad",  "Lead",  "Vox", "Chop", "Arp",  "Stab",  "Brass", "Bell",
                                "Perc", "Tom",   "Rim", "Shak", "FX",   "Sweep", "Riser", "Drop"};
  Node& grid = column.AddChild("Tiles");
  auto& g = grid.AddComponent<GridLayoutGroup>();
  g.SetCellSize({150, 150});
  g.SetGridSpacing({20, 20});
  g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 6);
  g.SetChildAlignment(Alignment::UpperCenter);
  // 24 tiles in 6 columns make 4 rows: 4 * 150 + 3 * 20 = 660. The height is worked out by hand,
  // so a change to the tile count, cell size or spacing must be made here too.
  Sized(grid, 4 * 150 + 3 * 20);
  for (int i = 0; i < 24; ++i) {
    // Integer division colours tiles in runs of four: 1 to 4 take Hues[0], 21 to 24 take Hues[5].
    Color hue = Hues[static_cast<size_t>(i / 4) % Hues.size()];
    Node& tile = grid.AddChild("Tile" + std::to_string(i + 1));
    auto& bg = Panel(tile, hue.WithAlpha(0.35f), 30);
    bg.SetOutline(3, hue);
    Label(tile, "Label", names[i], 30, 600, White, render::TextAlign::Center).Rect().Stretch(8, 8, 8, 8);
    // A pulse like a pad playing on the beat, each tile a little later than the one before.
    auto clip = std::make_shared<Clip>();
    clip->name = "Pulse";
    clip->loop = true;
    // Alpha and scale return to their first values, 0.3 and 1, so the loop restarts without a
    // jump. The peak in alpha and the dip in scale to 0.93 fall together at 0.12.
    clip->Key("", Property::ColorA, 0, 0.3f, Ease::OutQuad)
        .Key("", Property::ColorA, 0.12f, 1, Ease::InOutSine)
        .Key("", Property::ColorA, 1, 0.3f);
    clip->Key("", Property::ScaleX, 0, 1, Ease::OutQuad).Key("", Property::ScaleX, 0.12f, 0.93f, Ease::OutQuad);
    clip->Key("", Property::ScaleX, 0.5f, 1);
    clip->Key("", Property::ScaleY, 0, 1, Ease::OutQuad).Key("", Property::ScaleY, 0.12f, 0.93f, Ease::OutQuad);
    clip->Key("", Property::ScaleY, 0.5f, 1);
    auto& anim = tile.AddComponent<Animation>();
    anim.AddClip(clip);
    anim.SetAutoPlay("Pulse");
    // The second argument falls by an eighth from tile to tile and repeats after eight: tile 1
    // gets 1, tile 4 gets 0.625, tile 9 gets 1 again.
    anim.Play("Pulse", 1 - static_cast<float>(i % 8) / 8.f);
  }
}

void Controls(Node& column) {
  Node& row = Row(column, "Controls", 120, 32);
  // Toggle: a rounded box that is filled and ticked while on.
  Node& toggleNode = row.AddChild("MetronomeToggle");
  Sized(toggleNode, 120).SetPreferred({420, 120});
  auto& hit = toggleNode.AddComponent<Image>();
  hit.SetColor(render::colors::Transparent);
  Node& box = toggleNode.AddChild("Box");
  box.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
  box.Rect().SetPivot({0, 0.5f});
  box.Rect().SetSizeDelta({72, 72});
  auto& boxImg = Panel(box, render::colors::Transparent, 18);
  boxImg.SetOutline(4, Quiet);
  Node& check = Inset(box, "Check", 0, 0, 0, 0);
  Panel(check, Hues[2], 18);
  Icon(check, "Tick", "check", 56, GroundTop).Rect().Stretch();
  Label(toggleNode, "Label", "Metronome", 40, 500, White).Rect().Stretch(100, 0, 0, 0);
  auto& toggle = toggleNode.AddComponent<Toggle>();
  toggle.SetTargetGraphic(&boxImg);
  toggle.SetGraphic(check.GetComponent<Image>());
  toggle.SetIsOn(true);

  // Slider: a pill track, a coloured fill and a round handle.
  Node& sliderNode = row.AddChild("TempoSlider");
  Sized(sliderNode, 120).SetFlexible({1, 0});
  auto& sliderHit = sliderNode.AddComponent<Image>();
  sliderHit.SetColor(render::colors::Transparent);
  Text& value = Label(sliderNode, "Value", "124 BPM", 32, 600, Quiet, render::TextAlign::Right);
  value.Rect().Stretch(0, 70, 0, 0);
  // Of the 120 units, 18 below and 82 above leave a track 20 high, so its radius of 10 makes round
  // ends; the handle is 56 wide with radius 28, a full circle.
  Node& track = Inset(sliderNode, "Track", 24, 18, 24, 82);
  Panel(track, Edge, 10);
  Node& fill = track.AddChild("Fill");
  fill.Rect().SetAnchors({0, 0}, {0.5f, 1});
  fill.Rect().SetSizeDelta({0, 0});
  Panel(fill, Hues[0], 10);
  Node& handle = track.AddChild("Handle");
  handle.Rect().SetSizeDelta({56, 56});
  Panel(handle, White, 28);
  auto& slider = sliderNode.AddComponent<Slider>();
  slider.SetRange(60, 180);
  slider.SetWholeNumbers(true);
  slider.SetFillRect(&fill.Rect());
  slider.SetHandleRect(&handle.Rect());
  slider.SetTargetGraphic(handle.GetComponent<Image>());
  // Set before the handler is subscribed, so the label does not follow this call: the text "124
  // BPM" above is written by hand and must match the value.
  slider.SetValue(124);
  // Static, so the subscription outlives this call; clear drops what an earlier BuildGallery left.
  // The handler refers to the label, which is why the label is also given to Guard.
  static std::vector<Subscription> keep;
  keep.clear();
  keep.push_back(slider.OnValueChanged().Subscribe(
      Guard(&value, [&value](float v) { value.SetText(std::to_string(static_cast<int>(v)) + " BPM"); })));
}

void Entry(Node& column) {
  Node& row = Row(column, "Entry", 120, 24);
  Node& fieldNode = row.AddChild("NameField");
  Sized(fieldNode, 120).SetFlexible({1, 0});
  auto& bg = Panel(fieldNode, Surface, 60);
  bg.SetOutline(3, Edge);
  Text& text = Label(fieldNode, "Text", "", 38, 500, White);
  text.Rect().Stretch(44, 0, 44, 0);
  Text& placeholder = Label(fieldNode, "Placeholder", "Name your loop", 38, 400, Quiet);
  placeholder.Rect().Stretch(44, 0, 44, 0);
  auto& field = fieldNode.AddComponent<InputField>();
  field.SetTextComponent(&text);
  field.SetPlaceholder(&placeholder);
  field.SetCharacterLimit(32);
  field.SetTargetGraphic(&bg);

  Node& record = row.AddChild("RecordButton");
  Sized(record, 120).SetPreferred({300, 120});
  auto& img = Panel(record, Hues[0], 60);
  // In the 300-wide button the icon's box runs from 40 to 100 and the label's from 104 to 276.
  Icon(record, "Icon", "fiber_manual_record", 48, White).Rect().Stretch(40, 0, 200, 0);
  Label(record, "Label", "Record", 40, 700, White).Rect().Stretch(104, 0, 24, 0);
  auto& button = record.AddComponent<Button>();
  button.SetTargetGraphic(&img);
}

void Tip(Node& column) {
  Node& card = column.AddChild("TipCard");
  Sized(card, 170);
  auto& bg = Panel(card, Surface);
  bg.SetOutline(3, Edge);
  RectTransform& bulb = Icon(card, "Icon", "lightbulb", 56, Hues[1]).Rect();
  bulb.SetAnchors({0, 0}, {0, 1});
  bulb.SetPivot({0, 0.5f});
  bulb.SetOffsetMin({32, 0});
  bulb.SetOffsetMax({96, 0});
  Text& tip = Label(card, "Tip", "Hold a pad to hear it before it joins the beat.", 34, 400, White);
  tip.SetWrap(true);
  // The 280 on the right makes room for the button, which takes 28 to 248 from that edge.
  tip.Rect().Stretch(120, 16, 280, 16);
  Node& dismiss = card.AddChild("DismissButton");
  dismiss.Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
  dismiss.Rect().SetPivot({1, 0.5f});
  dismiss.Rect().SetAnchoredPosition({-28, 0});
  dismiss.Rect().SetSizeDelta({220, 96});
  auto& img = Panel(dismiss, Quiet.WithAlpha(0.18f), 48);
  Label(dismiss, "Label", "Got it", 36, 600, Quiet, render::TextAlign::Center).Rect().Stretch();
  auto& button = dismiss.AddComponent<Button>();
  button.SetTargetGraphic(&img);
  static std::vector<Subscription> keep;
  keep.clear();
  // The button closes the panel it sits on, from inside its own click.
  keep.push_back(button.OnClick().Subscribe(Guard(&card, [&card] { card.Destroy(); })));
}

void List(Node& column) {
  static const char* styles[] = {"Deep House", "Trap", "Lo-fi", "Techno", "Drum & Bass", "Afrobeat", "Synthwave"};
  Node& view = column.AddChild("LoopList");
  // The only weight in the column's height, so the list takes what is left. The other five
  // sections ask for 170 + 660 + 120 + 120 + 170 = 1240, and the gaps add 5 * 28 = 140.
  Sized(view, 300, 1);
  auto& bg = Panel(view, Surface);
  bg.SetOutline(3, Edge);
  view.AddComponent<RectMask>().SetRadius(Radius);
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.SetHorizontal(false);
  Node& content = view.AddChild("Content");
  // Pinned to the top edge at full width with the pivot on top, so the content grows downwards
  // when the fitter sets its height; 20 rows of 132 need 2640 before padding.
  content.Rect().SetAnchors({0, 1}, {1, 1});
  content.Rect().SetPivot({0.5f, 1});
  content.Rect().SetSizeDelta({0, 0});
  auto& v = content.AddComponent<VerticalLayoutGroup>();
  v.SetControlChildSize(true, true);
  v.SetChildForceExpand(true, false);
  v.SetPadding({0, 0, 8, 8});
  content.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                   ContentSizeFitter::Fit::PreferredSize);
  scroll.SetContent(&content.Rect());
  for (int i = 0; i < 20; ++i) {
    Color hue = Hues[static_cast<size_t>(i) % Hues.size()];
    Node& row = content.AddChild("Loop:" + std::to_string(i + 1));
    Sized(row, 132);
    row.AddComponent<Image>().SetColor(render::colors::Transparent);
    Node& badge = row.AddChild("Badge");
    badge.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    badge.Rect().SetPivot({0, 0.5f});
    badge.Rect().SetAnchoredPosition({32, 0});
    badge.Rect().SetSizeDelta({84, 84});
    Panel(badge, hue.WithAlpha(0.22f), 42);
    Icon(badge, "Icon", "play_arrow", 52, hue).Rect().Stretch();
    // The row's texts all follow from i. The eleventh row, i = 10, is number 11 with the style
    // Techno, 4 << 1 = 8 beats and 90 + 6 * 1 = 96 BPM.
    std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
    Label(row, "Title", "Loop " + number + " \u00B7 " + styles[i % 7], 38, 600, White).Rect().Stretch(144, 62, 120, 14);
    Label(row, "Detail", std::to_string(4 << (i % 3)) + " beats \u00B7 " + std::to_string(90 + 6 * (i % 9)) + " BPM",
          30, 400, Quiet)
        .Rect()
        .Stretch(144, 16, 120, 72);
    RectTransform& fav =
        Icon(row, "Favourite", i % 4 == 0 ? "favorite" : "favorite_border", 48, i % 4 == 0 ? Hues[0] : Quiet).Rect();
    fav.SetAnchors({1, 0}, {1, 1});
    fav.SetPivot({1, 0.5f});
    fav.SetSizeDelta({64, 0});
    fav.SetAnchoredPosition({-32, 0});
    // The button sits on the whole row, but its target graphic is the badge; the row's own image
    // is transparent.
    row.AddComponent<Button>().SetTargetGraphic(badge.GetComponent<Image>());
    // No line under the last of the 20 rows. The line is 2 high and starts at 144, where the
    // titles start.
    if (i < 19) {
      Node& line = row.AddChild("Divider");
      line.Rect().SetAnchors({0, 0}, {1, 0});
      line.Rect().SetPivot({0.5f, 0});
      line.Rect().SetOffsetMin({144, 0});
      line.Rect().SetOffsetMax({-32, 2});
      line.AddComponent<Image>().SetColor(Edge);
    }
  }
}

}  // namespace

void BuildGallery(Scene& scene) {
  Node& root = scene.AddRoot("Gallery");
  root.AddComponent<Canvas>();
  auto& scaler = root.AddComponent<CanvasScaler>();
  scaler.SetReferenceResolution({1242, 2208});
  scaler.SetMatchWidthOrHeight(0.5f);
  Node& ground = Inset(root, "Ground", 0, 0, 0, 0);
  auto& g = ground.AddComponent<Image>();
  g.SetLinearGradient(90, {{0, GroundTop}, {1, GroundBottom}});
  g.SetRaycastTarget(false);

  Node& column = Inset(root, "Column", 0, 0, 0, 0);
  auto& v = column.AddComponent<VerticalLayoutGroup>();
  v.SetPadding({Margin, Margin, Margin + 24, Margin});
  v.SetSpacing(Gap);
  v.SetControlChildSize(true, true);
  v.SetChildForceExpand(true, false);
  Header(column);
  Tiles(column);
  Controls(column);
  Entry(column);
  Tip(column);
  List(column);
}

void StopGalleryAnimations(Scene& scene) {
  Node* root = scene.FindRoot("Gallery");
  if (!root) return;
  // Gathers from the whole tree, so an Animation outside the tiles would be stopped too; the list
  // is complete before the first Stop.
  std::vector<Animation*> all;
  root->GetComponentsInChildren(all);
  for (Animation* a : all) a->Stop();
}
