#pragma once
// The builder vocabulary every screen template speaks. Each builder adds one themed piece under a parent and
// returns it; `Screen` starts an inactive subtree that the caller adds to the scene and activates. Labels and
// buttons take text keys and show their translation; a text that is no key shows as given. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/scene/Node.h"
#include "host/scene/Ref.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"
#include "host/ui/Toggle.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace theme {

// Where a screen sits in the drawing order. The catalogue's tab bar lies between Screen and Cover: the screens
// that take the whole window (the pads, the lesson list) cover it, the catalogue's tabs do not.
enum class Layer { Screen, Cover, Popup, Dialog, Toast, Overlay };
int SortingOrder(Layer layer);

// The translation of a key in the loaded language, English for what it lacks, else the key itself. The language
// never changes while the application runs, so builders translate once, when they build.
std::string Localized(std::string_view key);

inline constexpr float Margin = 48, Gap = 28, Radius = 28, ButtonHeight = 120;
// Reference canvases: phones, and the tablet layout on request.
inline constexpr host::Vec2 PhoneReference{1242, 2208};
inline constexpr host::Vec2 TabletReference{2484, 3312};
// How much larger a phone's unit is drawn on a tablet's canvas (theme::PhoneUnits): its reference is 1.5 times
// the phone's in each direction.
inline constexpr float TabletScale = 1.5f;

// A root with a canvas, its scaler and the night ground, inactive; `Screen` puts the view on it.
host::NodePtr ScreenRoot(std::string name, Layer layer, bool tablet = false);

template <class T>
struct ScreenParts {
  host::NodePtr root;
  T& screen;
};

template <class T>
ScreenParts<T> Screen(std::string name, Layer layer, bool tablet = false) {
  host::NodePtr root = ScreenRoot(std::move(name), layer, tablet);
  T& screen = root->AddComponent<T>();
  return {std::move(root), screen};
}

// Containers. Stacks space their children evenly and size them by what they ask.
host::Node& Panel(host::Node& parent, std::string name = "Panel");
host::Node& VStack(host::Node& parent, std::string name = "VStack", float spacing = Gap);
host::Node& HStack(host::Node& parent, std::string name = "HStack", float spacing = Gap);
host::Node& Spacer(host::Node& parent, float height = Gap);
// A rounded card centred over a scrim, titled; its children stack below the title.
host::Node& Dialog(host::Node& parent, const std::string& titleKey);

// Labels.
host::ui::Text& Title(host::Node& parent, const std::string& key = {});
host::ui::Text& Heading(host::Node& parent, const std::string& key = {});
host::ui::Text& Body(host::Node& parent, const std::string& key = {});
host::ui::Text& Caption(host::Node& parent, const std::string& key = {});
host::ui::Text& Icon(host::Node& parent, const std::string& ligature, float size = 56);

// Buttons: the plain ones call `onClick`, the member forms call the receiver's member while it lives.
enum class ButtonKind { Primary, Quiet, Danger };
host::ui::Button& MakeButton(host::Node& parent, std::string name, const std::string& key, ButtonKind kind,
                             std::function<void()> onClick);
host::ui::Button& IconButton(host::Node& parent, std::string name, const std::string& ligature,
                             std::function<void()> onClick);
host::ui::Toggle& Toggle(host::Node& parent, std::string name, const std::string& key, bool on,
                         std::function<void(bool)> onChanged = {});

template <class R>
std::function<void()> Call(R* receiver, void (R::*member)()) {
  return host::Guard(receiver, [receiver, member] { (receiver->*member)(); });
}

template <class R>
host::ui::Button& PrimaryButton(host::Node& parent, std::string name, const std::string& key, R* receiver,
                                void (R::*member)()) {
  return MakeButton(parent, std::move(name), key, ButtonKind::Primary, Call(receiver, member));
}
template <class R>
host::ui::Button& QuietButton(host::Node& parent, std::string name, const std::string& key, R* receiver,
                              void (R::*member)()) {
  return MakeButton(parent, std::move(name), key, ButtonKind::Quiet, Call(receiver, member));
}
template <class R>
host::ui::Button& DangerButton(host::Node& parent, std::string name, const std::string& key, R* receiver,
                               void (R::*member)()) {
  return MakeButton(parent, std::move(name), key, ButtonKind::Danger, Call(receiver, member));
}
template <class R>
host::ui::Button& IconButton(host::Node& parent, std::string name, const std::string& ligature, R* receiver,
                             void (R::*member)()) {
  return IconButton(parent, std::move(name), ligature, Call(receiver, member));
}

}  // namespace theme
