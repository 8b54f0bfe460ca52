#pragma once
// Pieces the recording and lesson screens share beyond the theme's vocabulary: translated labels, a cover
// picture with its placeholder, a scrolling column, a seek bar, and the shake of a message. Main thread.
#include "app/packs/GorrinSamplePack.h"
#include "app/shell/ScreenQuality.h"
#include "app/shell/widgets/InteractableSlider.h"
#include "app/theme/Builders.h"
#include "host/core/Event.h"
#include "host/core/Routine.h"
#include "host/device/ShareSheet.h"
#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "kits/ui-kit/distant-texture/DistantTextureManager.h"
#include "kits/ui-kit/distant-texture/PlaceHolderManagerBehaviour.h"

#include <functional>
#include <optional>
#include <string>

namespace TreskScripts::Screens {

using QUV::Kit::UiKit::DistantTexture::IDistantTextureManager;
using QUV::Kit::UiKit::DistantTexture::IPlaceHolderManager;
using TextureCallPtr = QUV::Kit::UiKit::DistantTexture::TextureCallPtr;

// A screen root whose canvas is off: the screen starts hidden, so that its first show is a real one and tells
// its listeners.
template <class T>
theme::ScreenParts<T> HiddenScreen(std::string name, theme::Layer layer, bool tablet) {
  auto parts = theme::Screen<T>(std::move(name), layer, tablet);
  parts.root->template GetComponent<host::ui::Canvas>()->SetEnabled(false);
  return parts;
}

// The theme's dialog card, which on a tablet is a centred card of a phone's proportions, scaled up so that its
// type reads as on a phone.
host::Node& DialogCard(host::Node& parent, const std::string& titleKey, bool tablet);

// The label shows the translation of `key`, now and after each change of language.
host::ui::Text& Translated(host::ui::Text& label, const std::string& key);
// The button's label, or the dialog's title, follows `key` after each change of language. The theme's builders
// write the translation, not the key, as the label's text, so the key is given again.
void TranslateLabel(host::Node& owner, const std::string& key);

// The medium cover of a pack at the screen's quality; none when the lookup raises (a pack that has left the
// catalogue) or the pack has no cover at all.
std::optional<std::string> CoverFileIdOf(const std::function<Gorrin::GorrinSamplePackPtr()>& lookup,
                                         Quality::ScreenQuality quality);

// Shows the cover file in the image, the "cover" placeholder until it is there. Without a file id the
// placeholder stays and nothing is asked. The call answered can be cancelled.
TextureCallPtr ShowCover(host::ui::Image& image, const std::optional<std::string>& fileId,
                         IDistantTextureManager* pictures, const IPlaceHolderManager* placeholders);

// A rounded image for a cover, sized square.
host::ui::Image& CoverImage(host::Node& parent, std::string name, float side);

// A vertically scrolling column inside `parent`; the returned node takes the rows.
host::Node& ScrollColumn(host::Node& parent, std::string name, float spacing);

// A thin progress track with a round handle, for a recording's position.
Common::InteractableSlider& SeekBar(host::Node& parent, std::string name);

// Shakes the node sideways for half a second, less and less, and puts it back where it was when the shake
// began. Each shake keeps its own start, so overlapping shakes must not start from a moved position: the
// caller passes the resting place.
host::Routine Shake(host::Node* node, host::Vec2 rest);

// What the user is told after sharing a take: where its copy went, or that there is none.
std::string ShareOutcomeText(const host::device::ShareResult& result);

}  // namespace TreskScripts::Screens
