/*
 * Builds the node trees of the carousel in code: the list entry with its scroll view and row of
 * dots, and the factories for a page and a dot. CatalogueBannerTemplate makes the entry once and
 * stores the two factories in the view, which calls them later for each banner it is given. Sizes
 * derive from the list's width, and everything inside a page is a fraction of the page's height,
 * so phone and tablet share one layout.
 */
#include "app/catalogue/banner/CatalogueBannerTemplate.h"

#include "app/catalogue/CatalogueServices.h"
#include "app/catalogue/banner/BannerItemBehaviour.h"
#include "app/catalogue/banner/CatalogueBannerView.h"
#include "app/catalogue/look/CatalogueLook.h"
#include "app/theme/Colors.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"

namespace TreskScripts::Banner {

using namespace host;
namespace Look = Catalogue::Look;
namespace colors = theme::colors;

namespace {

constexpr float Side = 48, Top = 24, Dots = 72, Radius = 36;

// The caller gets an inactive page with empty texts; the view adds it to the scroll content,
// activates it and fills it from a banner.
NodePtr PageTemplate(const Catalogue::CatalogueServices& services, Vec2 size, bool tablet) {
  auto page = std::make_unique<Node>("BannerPage");
  page->SetActive(false);
  // Anchored to the content's left edge with a centred pivot, so the x the view assigns is the
  // distance from that edge to the page's centre.
  page->Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
  page->Rect().SetPivot({0.5f, 0.5f});
  page->Rect().SetSizeDelta(size);
  auto& look = page->AddComponent<BannerItemBehaviour>();
  look._textures = services.distantSpriteDisplayer;
  look._tablet = tablet;
  look._packs = services.sampleManager;

  Node& frame = page->AddChild("Frame");
  // The inset leaves a gap of 24 between the pictures of neighbouring pages, although the pages
  // themselves touch.
  frame.Rect().Stretch(12, 0, 12, 0);
  auto& background = Look::Picture(frame, Radius);
  background.SetLinearGradient(20, {{0, colors::Groups[4]}, {1, colors::Groups[0]}});
  // The picture is the hit area of the whole-page button added below, so it has to receive taps.
  background.SetRaycastTarget(true);
  look._background = &background;
  auto& whole = frame.AddComponent<ui::Button>();
  whole.SetTargetGraphic(&background);
  look._banner = &whole;

  // A shade under the words keeps them readable on any picture.
  Node& shade = frame.AddChild("Shade");
  shade.Rect().Stretch();
  auto& shadeImg = shade.AddComponent<ui::Image>();
  shadeImg.SetRadius(Radius);
  // Dark under the whole of the words (they reach about half way across), then clearing over the picture.
  shadeImg.SetLinearGradient(0, {{0, colors::Ground.WithAlpha(0.92f)},
                                 {0.45f, colors::Ground.WithAlpha(0.8f)},
                                 {0.8f, colors::Ground.WithAlpha(0.0f)}});
  // The shade covers the picture and would otherwise take the taps meant for it.
  shadeImg.SetRaycastTarget(false);

  // The words stand in a column over the button, from the bottom up: the page's line, the pack's name in
  // large type, and the page's title above it as a heading. A page that offers no pack closes up over its name.
  const float h = size.y;
  Node& words = frame.AddChild("Words");
  words.Rect().SetAnchors({0, 0}, {0.75f, 0});
  words.Rect().SetPivot({0, 0});
  // The column starts at 0.32 of the height and the button ends at 0.1 + 0.17 = 0.27, so the two
  // never overlap. The three lines need 1.3 * (0.065 + 0.12 + 0.06), about 0.32 of the height, and
  // the column offers 0.6.
  words.Rect().SetOffsetMin({48, h * 0.32f});
  words.Rect().SetOffsetMax({0, h * 0.92f});
  auto& column = words.AddComponent<ui::VerticalLayoutGroup>();
  column.SetChildAlignment(ui::Alignment::LowerLeft);
  column.SetControlChildSize(true, true);
  // Lines fill the column's width but keep their own preferred height, so spare room stays above
  // them.
  column.SetChildForceExpand(true, false);
  auto line = [&words](std::string name, float size, int weight) -> ui::Text& {
    auto& text = Look::Label(words, std::move(name), "", size, weight, colors::White);
    text.GetNode().AddComponent<ui::LayoutElement>().SetPreferred({-1, size * 1.3f});
    return text;
  };
  // The order of these calls is the order on screen, from top to bottom.
  look._title = &line("BannerTitle", h * 0.065f, 700);
  look._packName = &line("BannerPackName", h * 0.12f, 800);
  look._subTitle = &line("BannerSubtitle", h * 0.06f, 400);

  Node& button = frame.AddChild("BannerButton");
  button.Rect().SetAnchors({0, 0}, {0, 0});
  button.Rect().SetPivot({0, 0});
  button.Rect().SetAnchoredPosition({48, h * 0.1f});
  button.Rect().SetSizeDelta({h * 0.62f, h * 0.17f});
  auto& pill = button.AddComponent<ui::Image>();
  pill.SetColor(colors::White);
  // Half of the button's height, which makes its ends round.
  pill.SetRadius(h * 0.085f);
  auto& label = Look::Label(button, "Label", "", h * 0.06f, 700, colors::Ground, render::TextAlign::Center);
  label.GetNode().Rect().Stretch(16, 0, 16, 0);
  look._buttonText = &label;
  auto& click = button.AddComponent<ui::Button>();
  click.SetTargetGraphic(&pill);
  look._button = &click;
  return page;
}

// Size and colour here are only a start: when both dot looks are set, the view applies them over
// these.
NodePtr DotTemplate() {
  auto dot = std::make_unique<Node>("PageDot");
  dot->SetActive(false);
  dot->Rect().SetSizeDelta({18, 18});
  auto& img = dot->AddComponent<ui::Image>();
  img.SetColor(colors::Quiet.WithAlpha(0.5f));
  img.SetRadius(9);
  img.SetRaycastTarget(false);
  dot->AddComponent<ui::LayoutElement>().SetPreferred({-1, -1});
  return dot;
}

}  // namespace

NodePtr CatalogueBannerTemplate(const Catalogue::CatalogueServices& services, float width, bool tablet) {
  // The page is 24 wider than the visible picture to hold the gap on both sides. For a phone list
  // 1080 wide the picture is 1080 - 96 = 984, the page 1008 and the height 984 * 0.5 = 492; the
  // entry is then 24 + 492 + 72 = 588 high.
  const float pageWidth = width - 2 * Side + 24, pageHeight = (width - 2 * Side) * (tablet ? 0.36f : 0.5f);
  auto root = std::make_unique<Node>("Banner");
  root->SetActive(false);
  root->Rect().SetSizeDelta({width, Top + pageHeight + Dots});

  // Starts 12 left of the margin, so that after the page's inset the picture lines up with the
  // margin itself.
  Node& carousel = Look::TopLeft(*root, "Carousel", Side - 12, Top, pageWidth, pageHeight);
  auto& catcher = carousel.AddComponent<ui::Image>();
  catcher.SetColor(render::colors::Transparent);
  carousel.AddComponent<ui::RectMask>();
  Node& content = carousel.AddChild("Pages");
  // The content's left edge rests on the carousel's centre line at position 0. Moving it left by a
  // page's x therefore centres that page, which is what the view's page positions rely on.
  content.Rect().SetAnchors({0.5f, 0}, {0.5f, 1});
  content.Rect().SetPivot({0, 0.5f});
  content.Rect().SetSizeDelta({0, 0});
  auto& scroll = carousel.AddComponent<ui::ScrollRect>();
  scroll.SetContent(&content.Rect());
  scroll.SetHorizontal(true);
  scroll.SetVertical(false);
  scroll.SetInertia(false);  // the carousel eases onto a page itself
  auto& view = carousel.AddComponent<CatalogueBannerView>();
  view._scrollRectComponent = &scroll;
  view._scrollRectRect = &carousel.Rect();
  // The services are captured by reference and used each time a page is built, so they must
  // outlive the view.
  view._bannerObjectTemplate = [&services, size = Vec2{pageWidth, pageHeight}, tablet] {
    return PageTemplate(services, size, tablet);
  };
  view._pageIndicatorTemplate = DotTemplate;
  view._unselectedPage = PageDot{colors::Quiet.WithAlpha(0.5f), {18, 18}};
  view._selectedPage = PageDot{colors::White, {48, 18}};

  Node& dots = Look::TopLeft(*root, "PageDots", 0, Top + pageHeight, width, Dots);
  auto& row = dots.AddComponent<ui::HorizontalLayoutGroup>();
  row.SetSpacing(14);
  row.SetChildAlignment(ui::Alignment::MiddleCenter);
  // The row must not size its children, because the view marks the selected dot by widening it
  // from 18 to 48.
  row.SetControlChildSize(false, false);
  row.SetChildForceExpand(false, false);
  view._pageSelectionIcons = &dots;
  return root;
}

}  // namespace TreskScripts::Banner
