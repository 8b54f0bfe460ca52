/*
 * Builds the pages of the ads as node trees and puts them into the active scene. A pack number or
 * a campaign is first reduced to a Page, so both kinds share the same banner and fullscreen
 * builders. Each builder starts from an inactive Layer, fills it, and hands it to Present, which
 * returns the node or null when there is no scene. Small components on the pages hold the
 * callbacks and the countdown. Whether an ad may show, and when its reward is due, is decided by
 * the caller, which reports the reward through MarkRewarded.
 */
#include "host/sdk/ads/HouseAds.h"

#include "host/core/Host.h"
#include "host/device/DeviceInfo.h"
#include "host/render/Image.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/Text.h"
#include "host/ui/Ui.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace host::sdk::ads::HouseAds {
namespace {

using render::Color;

// Above the screens, below native dialogs.
constexpr int BannerSortingOrder = 9000;
constexpr int FullscreenSortingOrder = 20000;
const Color Ground = Color::Rgba8(0x0B, 0x00, 0x24);
const Color Card = Color::Rgba8(0x16, 0x00, 0x41);
const Color Quiet = Color::Rgba8(0x96, 0x95, 0xFF);

struct HousePack {
  const char* title;
  const char* style;  // a genre name, the same in every language, or empty for the night drive
  int bpm;
  Color hue;
};
// The packs that ship with the application, so an ad never needs a download.
const std::array<HousePack, 6> Packs = {{
    {"City Lights", "Trap", 140, Color::Rgba8(0xFF, 0x4F, 0x8B)},
    {"Velvet Hour", "House", 124, Color::Rgba8(0xB4, 0x6C, 0xFF)},
    {"Iron Works", "Techno", 132, Color::Rgba8(0x3D, 0xD6, 0xF5)},
    {"Rain on Glass", "Lo-fi", 84, Color::Rgba8(0x4C, 0xE0, 0x9B)},
    {"Neon Skyline", "Synthwave", 128, Color::Rgba8(0xFF, 0xB3, 0x3D)},
    {"Midnight Drive", "", 100, Color::Rgba8(0xFF, 0x6B, 0x4A)},
}};

// The ad network draws its pages itself, apart from the application's texts, so its copy is kept here in
// the languages the application ships; any other locale reads English.
struct Copy {
  // Matched exactly against the part of the locale before its first separator, so it must be the
  // bare lower-case code.
  const char* language;
  const char* mark;
  const char* nightDrive;
  // Patterns of fmt, checked when each is first drawn: the table's own test draws them all.
  const char* styleAtTempo;
  // Receives the finished tempo line, as in "Trap at 140 BPM. Free in the catalogue."
  const char* freeInCatalogue;
  const char* rewardIn;
  const char* rewardEarned;
  const char* open;  // the campaign's button
};
const std::array<Copy, 4> Copies = {{
    {"en", "House ad", "Night drive", "{} at {} BPM", "{}. Free in the catalogue.", "Reward in {} s",
     "Reward earned. Close the ad whenever you like.", "Open the pack"},
    {"de", "Eigenwerbung", "Nachtfahrt", "{} mit {} BPM", "{}. Gratis im Katalog.", "Belohnung in {} s",
     "Belohnung erhalten. Schließe die Werbung, wann du willst.", "Pack öffnen"},
    {"fr", "Pub maison", "Route de nuit", "{} à {} BPM", "{}. Gratuit dans le catalogue.", "Récompense dans {} s",
     "Récompense obtenue. Fermez la pub quand vous voulez.", "Ouvrir le pack"},
    {"es", "Anuncio propio", "Ruta nocturna", "{} a {} BPM", "{}. Gratis en el catálogo.", "Recompensa en {} s",
     "Recompensa obtenida. Cierra el anuncio cuando quieras.", "Abrir el pack"},
}};

// "de-AT" and "de_AT" both give "de". Without a separator the search returns npos and the whole
// locale is compared. An empty or unlisted language falls through to the first entry, so English
// has to stay first in the table.
const Copy& CopyForLocale() {
  const std::string& locale = Host::Current().Slot<device::DeviceInfo>().locale;
  std::string_view language = std::string_view(locale).substr(0, locale.find_first_of("-_"));
  for (const Copy& copy : Copies)
    if (language == copy.language) return copy;
  return Copies.front();
}

std::string PackLine(const HousePack& pack, const Copy& copy) {
  // City Lights reads "Trap at 140 BPM". Midnight Drive has an empty style, so in German it reads
  // "Nachtfahrt mit 100 BPM".
  return fmt::format(fmt::runtime(copy.styleAtTempo), *pack.style ? pack.style : copy.nightDrive, pack.bpm);
}

// What a page shows: a pack of the network's own table, or one of the application's campaigns.
struct Page {
  std::string title, line;
  Color hue;
  std::shared_ptr<const render::Image> cover;  // none: a glow in the hue
};

Page PageOf(int pack, const Copy& copy) {
  // The remainder keeps every number inside the table: with six packs, 7 shows the second one,
  // Velvet Hour.
  const HousePack& p = Packs.at(static_cast<size_t>(pack) % Packs.size());
  return {p.title, PackLine(p, copy), p.hue, nullptr};
}

Page PageOf(const HouseCampaign& campaign) {
  // A campaign carries no style or hue of its own here, so its line is the tempo alone, the same
  // in every language, and a missing cover glows in Quiet.
  return {campaign.title, fmt::format("{} BPM", campaign.bpm), Quiet, campaign.cover};
}

// Text shrinks to no less than 60 percent of its size, so a title of 84 may go down to 50.4.
// Labels take no touches, which leaves a tap on a button's caption to the button beneath it.
Node& Label(Node& parent, std::string name, std::string text, float size, int weight, Color color) {
  Node& node = parent.AddChild(std::move(name));
  auto& label = node.AddComponent<ui::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetWeight(weight);
  label.SetColor(color);
  label.SetWrap(true);
  label.SetShrinkToFit(true, size * 0.6f);
  label.SetAlignment(render::TextAlign::Center, render::VerticalAlign::Middle);
  label.SetRaycastTarget(false);
  return node;
}

NodePtr Layer(std::string name, int order) {
  auto root = std::make_unique<Node>(std::move(name));
  // Kept inactive while the page is being put together; Present switches it on once it is in the
  // scene.
  root->SetActive(false);
  root->AddComponent<ui::Canvas>().SetSortingOrder(order);
  root->AddComponent<ui::CanvasScaler>();
  return root;
}

Node* Present(NodePtr root) {
  auto& scenes = SceneManager::Get();
  Scene* scene = scenes.ActiveScene();
  // The page just built is dropped here together with the callbacks it holds. Callers have to
  // accept null and cannot count on a close from the page.
  if (!scene) return nullptr;
  Node& added = scene->AddRoot(std::move(root));
  // Lets the ad outlive a change of scene while it is up.
  scenes.DontDestroyOnLoad(added);
  added.SetActive(true);
  return &added;
}

// The pack's cover, square and as bright as the picture itself; without a picture, a glow in its hue.
void Cover(Node& parent, const Page& page, float size) {
  Node& cover = parent.AddChild("AdCover");
  cover.Rect().SetSizeDelta({size, size});
  auto& face = cover.AddComponent<ui::Image>();
  // The corner grows with the cover: 43.2 at the fullscreen size of 720, and 7.2 at the banner's
  // 120.
  face.SetRadius(size * 0.06f);
  if (page.cover) {
    face.SetSprite(page.cover);
    face.SetPreserveAspect(true);
  } else {
    face.SetRadialGradient({{0, page.hue}, {1, Card}});
  }
  face.SetRaycastTarget(false);
  // The rows and columns that hold a cover set the size of their children, so the size has to be
  // stated as a preference too.
  cover.AddComponent<ui::LayoutElement>().SetPreferred({size, size});
}

// Keeps the action and its click subscription on the button's own node, so they last as long as
// the button does.
class ActionButton final : public Component {
 public:
  explicit ActionButton(std::function<void()> onAction) : _onAction(std::move(onAction)) {}
  void Wire(ui::Button& button) {
    _click = button.OnClick().Subscribe(Guard(this, [this] {
      // Moved into a local before the call, because the action closes the ad and may destroy this
      // component while the function is still running.
      if (auto act = std::move(_onAction)) act();
    }));
  }

 private:
  std::function<void()> _onAction;
  Subscription _click;
};

// "AdAction": the call to open the pack, a white pill as wide as the cover above it.
void AddAction(Node& column, const Copy& copy, std::function<void()> onAction) {
  // The column widens its children to its full width. This row takes that width, so the button
  // inside can keep its own.
  Node& slot = column.AddChild("AdActionRow");
  slot.AddComponent<ui::LayoutElement>().SetPreferred({0, 150});
  Node& node = slot.AddChild("AdAction");
  // Both horizontal anchors sit in the middle, so the width is the 720 given below. The vertical
  // ones span the row, which makes the height 150, and the radius of 75 is half of that.
  node.Rect().SetAnchors({0.5f, 0}, {0.5f, 1});
  node.Rect().SetSizeDelta({720, 0});
  auto& face = node.AddComponent<ui::Image>();
  face.SetRadius(75);
  face.SetColor(render::colors::White);
  auto& button = node.AddComponent<ui::Button>();
  button.SetTargetGraphic(&face);
  node.AddComponent<ActionButton>(std::move(onAction)).Wire(button);
  Label(node, "Label", copy.open, 52, 700, Ground).Rect().Stretch();
}

// The click and the back key both end in Close, so the two ways out of a page share a single
// callback.
class CloseButton final : public Component {
 public:
  explicit CloseButton(std::function<void()> onClose) : _onClose(std::move(onClose)) {}
  void Wire(ui::Button& button) {
    _click = button.OnClick().Subscribe(Guard(this, [this] { Close(); }));
  }
  // Once only, whether the button or the back key closes the page.
  void Close() {
    // As with the action, the callback is held in a local, since closing destroys the page that
    // owns this component.
    if (auto close = std::move(_onClose)) close();
  }

 private:
  std::function<void()> _onClose;
  Subscription _click;
};

// Display only: it counts on its own clock but grants nothing. MediationSdk's Tick decides when
// the reward is due and then calls MarkRewarded.
class RewardCountdown final : public Component {
 public:
  // Starts at construction and uses unscaled time, so a paused or slowed game clock does not hold
  // the countdown back.
  RewardCountdown(ui::Text* label, const Copy& copy)
      : _label(label), _copy(copy), _start(Host::Current().Time().unscaledTime) {}
  void MarkRewarded() {
    _rewarded = true;
    _label->SetText(_copy.rewardEarned);
  }

 protected:
  void OnUpdate() override {
    // From here on the label belongs to the "reward earned" text, which a further count would
    // overwrite.
    if (_rewarded) return;
    double left = MediationSdk::RewardedSeconds - (Host::Current().Time().unscaledTime - _start);
    // Rounded up, so 4.2 seconds left reads 5. It stays at 1 once the time has run out, until
    // MarkRewarded arrives, and so never shows 0 or a negative number.
    int seconds = std::max(1, static_cast<int>(std::ceil(left)));
    // The text is set only when the whole second changes, not on each frame.
    if (seconds != _shown) {
      _shown = seconds;
      _label->SetText(fmt::format(fmt::runtime(_copy.rewardIn), seconds));
    }
  }

 private:
  ui::Text* _label;
  // A reference into the static Copies table, which outlives every page.
  const Copy& _copy;
  double _start;
  // No count can be -1, so the first update always fills the label, which is created empty.
  int _shown = -1;
  bool _rewarded = false;
};

// Anchor and pivot are both the top right corner, so the offset leaves 48 units to the right of
// the button and 96 above it. The back key is tied to the root, which makes this the one place
// where a page learns how to close.
Node& AddClose(Node& root, std::string name, std::function<void()> onClose) {
  Node& node = root.AddChild(std::move(name));
  node.Rect().SetAnchors({1, 1}, {1, 1});
  node.Rect().SetPivot({1, 1});
  node.Rect().SetSizeDelta({140, 140});
  node.Rect().SetAnchoredPosition({-48, -96});
  auto& face = node.AddComponent<ui::Image>();
  face.SetRadius(70);
  face.SetColor(Card);
  face.SetOutline(4, Quiet);
  auto& button = node.AddComponent<ui::Button>();
  button.SetTargetGraphic(&face);
  auto& close = node.AddComponent<CloseButton>(std::move(onClose));
  close.Wire(button);
  // The network's own page answers the back key as its close button does.
  ui::Ui::Get().Events().TrapBack(root, [closeRef = Ref<CloseButton>(&close)] {
    // The trap holds a Ref, not a plain pointer, so a back press after the button is gone does
    // nothing.
    if (closeRef) closeRef->Close();
  });
  Label(node, "Label", "\u2715", 60, 600, render::colors::White).Rect().Stretch();
  return node;
}

}  // namespace

// MediationSdk deals packs out by this count, so a pack added to the table joins the rotation by
// itself.
int PackCount() { return static_cast<int>(Packs.size()); }

namespace {

Node* ShowBannerPage(const Page& p, const Copy& copy, BannerPosition position, Color4 background) {
  auto root = Layer("AdBannerLayer", BannerSortingOrder);
  Node& banner = root->AddChild("AdBanner");
  bool top = position == BannerPosition::TopCenter || position == BannerPosition::TopLeft ||
             position == BannerPosition::TopRight;
  // Used for the anchors and the pivot alike, which keeps the strip flush with its edge: 1 at the
  // top, 0.5 in the middle, 0 at the bottom. Left and right make no difference, as the strip spans
  // the full width.
  float y = top ? 1.0f : (position == BannerPosition::Centered ? 0.5f : 0.0f);
  banner.Rect().SetAnchors({0, y}, {1, y});
  banner.Rect().SetPivot({0.5f, y});
  banner.Rect().SetSizeDelta({0, MediationSdk::BannerHeight});
  auto& face = banner.AddComponent<ui::Image>();
  // An alpha of 0 counts as no background given and falls back to Card; a partly transparent
  // colour is used as it is.
  Color ground = background.a > 0 ? Color{background.r, background.g, background.b, background.a} : Card;
  face.SetColor(ground);
  face.SetRaycastTarget(false);
  auto& row = banner.AddComponent<ui::HorizontalLayoutGroup>();
  row.SetPadding({40, 40, 15, 15});
  row.SetSpacing(32);
  row.SetControlChildSize(true, true);
  row.SetChildForceExpand(false, false);
  Cover(banner, p, 120);
  Node& text =
      Label(banner, "AdBannerText", fmt::format("{} \u00b7 {}", p.title, p.line), 44, 500, render::colors::White);
  // The text takes the width left over by the cover and by the mark, which asks for 220.
  text.AddComponent<ui::LayoutElement>().SetFlexible({1, 1});
  // Label centres its text, so the banner has to set this afterwards.
  text.GetComponent<ui::Text>()->SetAlignment(render::TextAlign::Left, render::VerticalAlign::Middle);
  Label(banner, "AdBannerMark", copy.mark, 34, 400, Quiet).AddComponent<ui::LayoutElement>().SetPreferred({220, 120});
  return Present(std::move(root));
}

Node* ShowFullscreenPage(const Page& p, const Copy& copy, bool rewarded, std::function<void()> onClose,
                         std::function<void()> onAction) {
  auto root = Layer(rewarded ? "AdRewarded" : "AdInterstitial", FullscreenSortingOrder);
  Node& ground = root->AddChild("AdGround");
  ground.Rect().SetAnchors({0, 0}, {1, 1});
  ground.Rect().Stretch();
  ground.AddComponent<ui::Image>().SetLinearGradient(90, {{0, Ground}, {1, Card}});  // takes every touch

  Node& column = root->AddChild("AdContent");
  column.Rect().SetAnchors({0.08f, 0.2f}, {0.92f, 0.8f});
  column.Rect().Stretch();
  auto& layout = column.AddComponent<ui::VerticalLayoutGroup>();
  layout.SetSpacing(48);
  layout.SetControlChildSize(true, true);
  layout.SetChildForceExpand(true, false);
  layout.SetChildAlignment(ui::Alignment::MiddleCenter);
  Label(column, "AdKind", copy.mark, 40, 500, Quiet);
  Cover(column, p, 720);
  Label(column, "AdTitle", p.title, 84, 700, render::colors::White);
  Label(column, "AdLine", fmt::format(fmt::runtime(copy.freeInCatalogue), p.line), 48, 400, Quiet);
  // An empty function means no button, which is how the network's own packs are shown.
  if (onAction) AddAction(column, copy, std::move(onAction));
  if (rewarded) {
    Node& countdown = Label(column, "AdCountdown", "", 44, 600, p.hue);
    // Placed on the root because MarkRewarded looks for it on the node that ShowFullscreen
    // returned.
    root->AddComponent<RewardCountdown>(countdown.GetComponent<ui::Text>(), copy);
  }
  AddClose(*root, "AdClose", std::move(onClose));
  return Present(std::move(root));
}

}  // namespace

Node* ShowBanner(int pack, BannerPosition position, Color4 background) {
  const Copy& copy = CopyForLocale();
  return ShowBannerPage(PageOf(pack, copy), copy, position, background);
}

Node* ShowBanner(const HouseCampaign& campaign, BannerPosition position, Color4 background) {
  return ShowBannerPage(PageOf(campaign), CopyForLocale(), position, background);
}

Node* ShowFullscreen(int pack, bool rewarded, std::function<void()> onClose) {
  const Copy& copy = CopyForLocale();
  return ShowFullscreenPage(PageOf(pack, copy), copy, rewarded, std::move(onClose), {});
}

Node* ShowFullscreen(const HouseCampaign& campaign, bool rewarded, std::function<void()> onClose,
                     std::function<void()> onAction) {
  return ShowFullscreenPage(PageOf(campaign), CopyForLocale(), rewarded, std::move(onClose), std::move(onAction));
}

// Does nothing for null, which is what an ad shown without a scene has, or for an interstitial,
// which has no countdown.
void MarkRewarded(Node* fullscreen) {
  if (!fullscreen) return;
  if (auto* countdown = fullscreen->GetComponent<RewardCountdown>()) countdown->MarkRewarded();
}

Node* ShowDebugger(const std::vector<std::string>& lines) {
  // One above the fullscreen ads, so the debugger can be opened over one of them.
  auto root = Layer("AdDebugger", FullscreenSortingOrder + 1);
  Node& ground = root->AddChild("AdDebuggerGround");
  ground.Rect().SetAnchors({0, 0}, {1, 1});
  ground.Rect().Stretch();
  ground.AddComponent<ui::Image>().SetColor(Ground);
  Node& column = root->AddChild("AdDebuggerLines");
  column.Rect().SetAnchors({0.06f, 0.1f}, {0.94f, 0.86f});
  column.Rect().Stretch();
  auto& layout = column.AddComponent<ui::VerticalLayoutGroup>();
  layout.SetSpacing(24);
  layout.SetControlChildSize(true, true);
  layout.SetChildForceExpand(true, false);
  Label(column, "AdDebuggerTitle", "Mediation debugger", 64, 700, render::colors::White);
  for (const auto& line : lines) {
    Label(column, "AdDebuggerLine", line, 40, 400, Quiet)
        .GetComponent<ui::Text>()
        ->SetAlignment(render::TextAlign::Left, render::VerticalAlign::Middle);
  }
  // The close callback is needed before the page has been presented, so it shares a holder that is
  // filled in afterwards. The holder has a Ref, so closing finds nothing to destroy if the page
  // has already gone.
  auto pageRef = std::make_shared<Ref<Node>>();
  AddClose(*root, "AdDebuggerClose", [pageRef] {
    if (*pageRef) (*pageRef)->Destroy();
  });
  Node* page = Present(std::move(root));
  *pageRef = page;
  return page;
}

}  // namespace host::sdk::ads::HouseAds
