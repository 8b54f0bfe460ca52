/*
 * Builds the node tree of one pack cell from a single width and returns its root. On the way it
 * stores raw pointers to the parts in the view component on the root, which later changes them
 * without searching the tree. Cover, ring, bars and buttons hang under the zoom node and scale
 * together, while the two text lines hang on the root and keep their size.
 */
#include "app/catalogue/item/SamplePackListItemBehaviour.h"
#include "app/catalogue/look/CatalogueLook.h"
#include "app/theme/Colors.h"
#include "host/render/Fonts.h"
#include "host/ui/Button.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace TreskScripts::SamplePackItem {

using namespace host;
namespace Look = Catalogue::Look;
namespace colors = theme::colors;

// The height is the square cover, a fixed gap of 20 and two text lines of 1.35 times their size. A
// width of 400 gives 400 + 20 + 67.5 + 54 = 541.5.
NodePtr SamplePackItemTemplate(float width) {
  const float cover = width, titleSize = width * 0.125f, subtitleSize = width * 0.1f;
  const float height = cover + 20 + titleSize * 1.35f + subtitleSize * 1.35f;
  auto root = std::make_unique<Node>("PackItem");
  root->SetActive(false);
  root->Rect().SetSizeDelta({width, height});
  auto& view = root->AddComponent<SamplePackListItemBehaviour>();

  Node& zoom = Look::TopLeft(*root, "Zoom", 0, 0, cover, cover);
  // Scaling works about the pivot, so the pivot moves to the centre; the position then shifts by
  // half a cover to keep the square where it was.
  zoom.Rect().SetPivot({0.5f, 0.5f});
  zoom.Rect().SetAnchoredPosition({cover / 2, -cover / 2});
  view._coverZoom = &zoom;

  Node& ring = zoom.AddChild("Highlight");
  ring.Rect().Stretch(-10, -10, -10, -10);
  auto& glow = ring.AddComponent<ui::Image>();
  glow.SetColor(colors::Quiet);
  glow.SetRadius(38);
  glow.SetHollow(6);
  glow.SetRaycastTarget(false);
  glow.SetAlpha(0);
  // This is the same resting state that ResetHighlight restores; SetHighlight enables the ring
  // before fading it.
  glow.SetEnabled(false);
  view._highlightBackground = &glow;

  Node& coverNode = zoom.AddChild("Pack");
  coverNode.Rect().Stretch();
  auto& picture = Look::Picture(coverNode, 28);
  // The cover takes the taps; the ring, the bars and the download badge opt out so that they don't
  // block it.
  picture.SetRaycastTarget(true);
  view._cover = &picture;
  auto& coverButton = coverNode.AddComponent<ui::Button>();
  coverButton.SetTargetGraphic(&picture);
  view._coverButton = &coverButton;

  auto& mark = Look::Label(zoom, "Placeholder", "album", cover * 0.4f, 400, colors::Edge, render::TextAlign::Center);
  auto markStyle = mark.style();
  markStyle.family = std::string(render::fonts::Icons);
  mark.SetStyle(markStyle);
  mark.GetNode().Rect().Stretch();
  view._placeholderMark = &mark.GetNode();

  // Three bars at the cover's lower left breathe while the preview plays.
  Node& bars = Look::TopLeft(zoom, "PreviewBars", 24, cover - 24 - 64, 64, 64);
  // With the pivot at the lower left, the bars stretch upward from a base that stays 24 above the
  // cover's bottom edge.
  bars.Rect().SetPivot({0, 0});
  bars.Rect().SetAnchoredPosition({24, -(cover - 24)});
  for (int i = 0; i < 3; ++i) {
    const float heights[] = {40, 64, 28};
    Node& bar = bars.AddChild("Bar");
    bar.Rect().SetAnchors({0, 0}, {0, 0});
    bar.Rect().SetPivot({0, 0});
    // Bars start at 0, 22 and 44 and are 14 wide, so the gaps are 8 and the last one ends at 58 of
    // the group's 64.
    bar.Rect().SetAnchoredPosition({static_cast<float>(i) * 22, 0});
    bar.Rect().SetSizeDelta({14, heights[i]});
    auto& img = bar.AddComponent<ui::Image>();
    img.SetColor(colors::White);
    img.SetRadius(7);
    img.SetRaycastTarget(false);
  }
  bars.SetActive(false);
  view._previewAnimationGroup = &bars;

  const float button = width * 0.28f;
  auto& preview = Look::RoundIconButton(zoom, "PreviewButton", view._previewPlay, button, colors::White, colors::Ground,
                                        Guard(&view, [&view] { view.HandlePreviewClick(); }));
  Node& previewNode = preview.GetNode();
  previewNode.Rect().SetAnchors({1, 0}, {1, 0});
  previewNode.Rect().SetPivot({1, 0});
  previewNode.Rect().SetAnchoredPosition({-18, 18});
  view._previewContainer = &previewNode;
  // The view swaps this glyph between play and pause, so the button's label node must be named
  // "Icon".
  view._previewIcon = previewNode.Find("Icon")->GetComponent<ui::Text>();

  Node& download = Look::TopLeft(zoom, "Download", cover - 18 - button * 0.7f, 18, button * 0.7f, button * 0.7f);
  auto& badge = download.AddComponent<ui::Image>();
  badge.SetColor(colors::Ground.WithAlpha(0.72f));
  badge.SetRadius(button * 0.35f);
  badge.SetRaycastTarget(false);
  auto& arrow =
      Look::Label(download, "Icon", "download", button * 0.42f, 400, colors::White, render::TextAlign::Center);
  auto style = arrow.style();
  style.family = std::string(render::fonts::Icons);
  arrow.SetStyle(style);
  arrow.GetNode().Rect().Stretch();
  view._downloadIndicator = &download;

  auto& title = Look::Label(*root, "Title", "", titleSize, 700, colors::White);
  title.GetNode().Rect().SetAnchors({0, 1}, {1, 1});
  title.GetNode().Rect().SetPivot({0, 1});
  // At width 400 the title fills 420 to 487.5 below the top, and the subtitle follows from there
  // to 541.5.
  title.GetNode().Rect().SetOffsetMin({4, -(cover + 20 + titleSize * 1.35f)});
  title.GetNode().Rect().SetOffsetMax({-4, -(cover + 20)});
  view._samplePackTitle = &title;
  auto& subtitle = Look::Label(*root, "Subtitle", "", subtitleSize, 400, colors::Quiet);
  subtitle.GetNode().Rect().SetAnchors({0, 1}, {1, 1});
  subtitle.GetNode().Rect().SetPivot({0, 1});
  subtitle.GetNode().Rect().SetOffsetMin({4, -height});
  subtitle.GetNode().Rect().SetOffsetMax({-4, -(cover + 20 + titleSize * 1.35f)});
  view._samplePackSubtitle = &subtitle;
  return root;
}

}  // namespace TreskScripts::SamplePackItem
