/*
 * Builds small interface pieces on nodes of the scene and fills them: labels tied to translation
 * keys, cover pictures, a card, a scrolling column, a seek bar and a timed shake. A cover takes
 * two steps: CoverFileIdOf turns a pack lookup into an optional file id, then ShowCover paints the
 * placeholder at once and swaps in the picture when it arrives. CoverImage and ShowCoverPicture
 * depend on each other through the name of a child node, which must stay the same in both. The
 * builders add their nodes under the given parent and return a reference into that tree.
 */
#include "app/recordings/screens/ScreenPieces.h"

#include "app/theme/Colors.h"
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollRect.h"
#include "kits/localization-kit/TranslatableElement.h"

#include <random>

namespace TreskScripts::Screens {

using namespace host;
using namespace host::ui;

// A new element is added on each call, with no look for an earlier one, so a label should pass
// through here once.
Text& Translated(Text& label, const std::string& key) {
  auto& element = label.GetNode().AddComponent<QUV::Kit::LocalizationKit::TranslatableElement>();
  element.key = key;
  return label;
}

// Looks for a child "Label", then a child "Title", then a Text on the owner itself. The first
// child found decides: a "Label" without a Text raises the error even when a "Title" exists.
void TranslateLabel(Node& owner, const std::string& key) {
  Node* holder = owner.Find("Label");
  if (!holder) holder = owner.Find("Title");
  Text* label = holder ? holder->GetComponent<Text>() : owner.GetComponent<Text>();
  if (!label) throw host::ArgumentError("TranslateLabel: " + owner.Name() + " has no label");
  Translated(*label, key);
}

std::optional<std::string> CoverFileIdOf(const std::function<Gorrin::GorrinSamplePackPtr()>& lookup,
                                         Quality::ScreenQuality quality) {
  // Only ArgumentError counts as a pack that is gone; any other exception from the lookup reaches
  // the caller.
  Gorrin::GorrinSamplePackPtr pack;
  try {
    pack = lookup();
  } catch (const host::ArgumentError&) {
    return std::nullopt;
  }
  if (!pack) return std::nullopt;
  return pack->PackFilesIdContainer().GetCoverId(quality, DistantTexture::CoverQuality::Medium);
}

namespace {

constexpr const char* CoverPlaceholderName = "CoverPlaceholder";

// Without any picture the cover is a tile of the theme with a note on it, never a blank square.
void ShowCoverPicture(Image& image, const QUV::Kit::UiKit::DistantTexture::Sprite& picture) {
  // Called for both the placeholder and the final picture, so the tint and the note must be set
  // both ways each time. An image without the named child only gets the sprite and tint.
  image.SetSprite(picture);
  image.SetColor(picture ? theme::colors::White : theme::colors::Edge);
  Node& node = image.GetNode();
  for (size_t i = 0; i < node.ChildCount(); ++i)
    if (node.Child(i).Name() == CoverPlaceholderName) node.Child(i).SetActive(!picture);
}

}  // namespace

TextureCallPtr ShowCover(Image& image, const std::optional<std::string>& fileId, IDistantTextureManager* pictures,
                         const IPlaceHolderManager* placeholders) {
  // The placeholder goes in before the request, so a picture delivered during the call is not
  // painted over. Without a placeholder manager the sprite is null and the themed tile shows
  // instead.
  auto placeholder = placeholders ? placeholders->GetPlaceHolder("cover") : nullptr;
  ShowCoverPicture(image, placeholder);
  if (!fileId || !pictures) return nullptr;
  // The callback holds a bare pointer to the image, which is why it is wrapped in Guard with that
  // same image. A null picture brings the tile and its note back.
  return pictures->DisplayQuvFileTexture(
      *fileId,
      host::Guard(&image,
                  [target = &image](const QUV::Kit::UiKit::DistantTexture::Sprite& picture) {
                    ShowCoverPicture(*target, picture);
                  }),
      {});
}

Node& DialogCard(Node& parent, const std::string& titleKey, bool tablet) {
  Node& card = theme::Dialog(parent, titleKey);
  if (tablet) {
    // A phone-wide card at 1.5 times: two thirds of the tablet's width.
    static constexpr float Width = 1100, Scale = 1.5f;
    // With both anchors at the centre, the size delta is the card's own size, so the content is
    // laid out 1100 wide and drawn 1650 wide. The height set by the theme is carried over.
    card.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    card.Rect().SetSizeDelta({Width, card.Rect().sizeDelta().y});
    card.Rect().SetLocalScale({Scale, Scale});
  }
  return card;
}

// Minimum and preferred size are equal, so the layout has no smaller size to fall back to. The
// other measures follow the side: 200 gives a corner radius of 32 and a note of 90.
Image& CoverImage(Node& parent, std::string name, float side) {
  Node& n = parent.AddChild(std::move(name));
  auto& size = n.AddComponent<LayoutElement>();
  size.SetPreferred({side, side});
  size.SetMin({side, side});
  auto& image = n.AddComponent<Image>();
  image.SetColor(theme::colors::White);
  image.SetRadius(side * 0.16f);
  image.SetRaycastTarget(false);
  auto& note = theme::Icon(n, "music_note", side * 0.45f);
  note.GetNode().SetName(CoverPlaceholderName);
  note.GetNode().Rect().Stretch();
  note.SetAlignment(render::TextAlign::Center, render::VerticalAlign::Middle);
  note.SetColor(theme::colors::Quiet);
  note.SetRaycastTarget(false);
  // Must come after the note is added and named, because it searches the children. It replaces the
  // white set above with the empty tile's colour until a picture is shown.
  ShowCoverPicture(image, nullptr);
  return image;
}

Node& ScrollColumn(Node& parent, std::string name, float spacing) {
  Node& view = parent.AddChild(std::move(name));
  view.AddComponent<Image>().SetColor(render::colors::Transparent);
  view.AddComponent<RectMask>();
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.SetHorizontal(false);
  Node& content = view.AddChild("Content");
  // The content spans the view's width and hangs from its top edge. With the pivot at the top as
  // well, the height set by the fitter grows downwards as rows are added.
  content.Rect().SetAnchors({0, 1}, {1, 1});
  content.Rect().SetPivot({0.5f, 1});
  content.Rect().SetSizeDelta({0, 0});
  auto& v = content.AddComponent<VerticalLayoutGroup>();
  v.SetControlChildSize(true, true);
  v.SetChildForceExpand(true, false);
  v.SetSpacing(spacing);
  v.SetPadding({0, 0, 8, 48});
  content.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                   ContentSizeFitter::Fit::PreferredSize);
  scroll.SetContent(&content.Rect());
  return content;
}

Common::InteractableSlider& SeekBar(Node& parent, std::string name) {
  Node& n = parent.AddChild(std::move(name));
  n.AddComponent<LayoutElement>().SetPreferred({-1, 56});
  n.AddComponent<Image>().SetColor(render::colors::Transparent);
  Node& track = n.AddChild("Track");
  track.Rect().Stretch(14, 22, 14, 22);
  auto& trackImg = track.AddComponent<Image>();
  trackImg.SetColor(theme::colors::Edge);
  trackImg.SetRadius(6);
  Node& fill = track.AddChild("Fill");
  fill.Rect().SetAnchors({0, 0}, {0, 1});
  fill.Rect().SetSizeDelta({0, 0});
  auto& fillImg = fill.AddComponent<Image>();
  fillImg.SetColor(theme::colors::Quiet);
  fillImg.SetRadius(6);
  Node& handle = track.AddChild("Handle");
  // A 36 by 36 square with a radius of 18 makes a circle. Fill and handle are both children of the
  // track, so the slider moves them within its bounds and not those of the wider touch area.
  handle.Rect().SetSizeDelta({36, 36});
  auto& handleImg = handle.AddComponent<Image>();
  handleImg.SetColor(theme::colors::White);
  handleImg.SetRadius(18);
  auto& slider = n.AddComponent<Slider>();
  // Positions are fractions of the whole, from 0 at the start to 1 at the end, so callers convert
  // from seconds themselves.
  slider.SetRange(0, 1);
  slider.SetFillRect(&fill.Rect());
  slider.SetHandleRect(&handle.Rect());
  slider.SetTargetGraphic(&handleImg);
  return n.AddComponent<Common::InteractableSlider>();
}

// The node is used again after each frame's wait, so it must outlive the routine. The random
// generator is shared by all shakes and has a fixed seed, so each run draws the same sequence.
Routine Shake(Node* node, Vec2 rest) {
  static std::minstd_rand random(0x5eed);
  std::uniform_real_distribution<float> amplitude(-0.2f, 0.2f);
  double counter = 0;
  while (true) {
    counter += host::Host::Current().Time().deltaTime;
    // One frame long enough to pass half a second ends the shake at the exact resting place,
    // without any offset.
    if (counter >= 0.5) {
      node->Rect().SetAnchoredPosition(rest);
      co_return;
    }
    // The theme's canvases are in reference units, about a hundred to a world unit.
    float dx = static_cast<float>(0.5 - counter) * amplitude(random) * 100.0f;
    node->Rect().SetAnchoredPosition({rest.x + dx, rest.y});
    co_await NextFrame();
  }
}

std::string ShareOutcomeText(const host::device::ShareResult& result) {
  if (!result.shared) return theme::Localized("toast_take_not_shared");
  std::string text = theme::Localized("toast_take_shared");
  const std::string where = result.destination.string();
  // The 6 is the length of "{path}". Only the first occurrence is replaced, and a translation
  // without it is returned as it stands.
  if (auto at = text.find("{path}"); at != std::string::npos) text.replace(at, 6, where);
  return text;
}

}  // namespace TreskScripts::Screens
