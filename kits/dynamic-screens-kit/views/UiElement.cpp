/*
 * Carries the behaviour that screen elements share: applying a description to the node, deciding
 * visibility, fetching a background picture, fitting its aspect and running animations. Setup has
 * to come first, since the other steps read the container, graph and description it stores; it
 * ends by handing over to the subclass through SpecializedSetup. The show callbacks then build the
 * animations, which start once the view has appeared. Downloads and routines can finish after the
 * element is gone, so they carry an alive token and check it before touching the element. The
 * embedded variant passes its life cycle on to an observer.
 */
#include "kits/dynamic-screens-kit/views/UiElement.h"

#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/Tween.h"
#include "host/ui/Ui.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/dynamic-screens-kit/config/HtmlColor.h"
#include "kits/dynamic-screens-kit/contracts/IDynamicScreenKitCore.h"
#include "kits/dynamic-screens-kit/contracts/IPageContainer.h"
#include "kits/dynamic-screens-kit/rules/ConditionalRules.h"
#include "kits/dynamic-screens-kit/tracking/IPerformanceTracker.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"
#include "kits/dynamic-screens-kit/utils/AssetsHelper.h"
#include "kits/dynamic-screens-kit/utils/IosScreenUtils.h"

#include <algorithm>
#include <string_view>

namespace QUV::Kit::DynamicScreens {

using host::Vec2;
using host::render::Color;
namespace tween = host::ui::tween;

// Keyed by the family names that the two device family lookups return. ReadNativeScaleFactor uses
// at(), which throws on an unknown name, so a new family needs an entry here as well.
const std::map<std::string, float, std::less<>>& UiElement::BuilderScreenRatio() {
  static const std::map<std::string, float, std::less<>> ratios = {
      {"iphone_small", 10 / CommonRatioDenominator},   {"iphone_medium", 12 / CommonRatioDenominator},
      {"iphone_large", 13 / CommonRatioDenominator},   {"iphone_x_medium", 13 / CommonRatioDenominator},
      {"iphone_x_large", 15 / CommonRatioDenominator}, {"ipad_standard", 18 / CommonRatioDenominator},
      {"ipad_pro", 20 / CommonRatioDenominator},       {"ipad_pro_large", 25 / CommonRatioDenominator},
      {"android_16_9", 12 / CommonRatioDenominator},   {"android_18_9", 13 / CommonRatioDenominator},
      {"android_4_3", 12 / CommonRatioDenominator},
  };
  return ratios;
}

// Keeps pointers to the container and the graph, which must outlive the element, but its own copy
// of the description. A hidden element returns false with those stored and its node untouched.
bool UiElement::Setup(IPageContainer& pageContainer, UiElementsReferenceGraph& referencesGraph,
                      const UiElementDescription& description, const AssetsGraph* assetsGraph) {
  PageContainer = &pageContainer;
  ReferencesGraph = &referencesGraph;
  Description = description;
  const auto& parameters = description.viewParameters;
  if (parameters.hidden) return false;

  GetNode().SetName(description.name);
  _viewId = description.id;
  _name = description.name;
  _borderWidth = static_cast<float>(parameters.borderWidth);
  ApplyCornerRadius(description);
  ApplyBackgroundAlpha(description);

  // Relies on the alpha that ApplyBackgroundAlpha has just stored. With view alpha 0.8 and a fully
  // transparent background colour, the base alpha is 0 and an opaque border's 0.8, so the frame is
  // drawn. With view alpha 0 the border's alpha is 0 too and this is skipped.
  if (const auto border = ApplyBorder(parameters.borderWidth); border && _baseBackgroundAlpha <= 0 && border->a > 0) {
    // A border on a transparent view: draw the frame alone.
    _background->SetColor(*border);
    _baseBackgroundAlpha = border->a;
    _background->SetHollow(1);
  }
  if (!parameters.animations.empty()) _animationsParams = parameters.animations;
  return SpecializedSetup(assetsGraph);
}

bool UiElement::SpecializedSetup(const AssetsGraph*) { return true; }

std::optional<Color> UiElement::ApplyBorder(double borderWidth) {
  _borderWidth = static_cast<float>(borderWidth);
  if (!_background) return std::nullopt;
  auto border = _borderWidth > 0.5f ? ParseHtmlColor(Description.viewParameters.borderColor) : std::nullopt;
  if (!border) {
    _background->SetOutline(0, host::render::colors::Transparent);
    return std::nullopt;
  }
  border->a *= static_cast<float>(Description.viewParameters.alpha);
  _background->SetOutline(_borderWidth * 3, *border);
  return border;
}

void UiElement::CheckIfConditionallyVisible() {
  const bool visible = ShouldDisplayView(Description.viewParameters, PageContainer->ContextualStates());
  // Acts only on a change, so asking again under the same states leaves the node alone.
  if (_conditionallyVisible != visible) TurnViewVisible(visible);
}

void UiElement::TurnViewVisible(bool visible) {
  GetNode().SetActive(visible);
  _conditionallyVisible = visible;
}

bool UiElement::ShouldDisplayView(const UiElementParameters& parameters,
                                  const OrderedStringMap& currentContextualStates) {
  if (parameters.hidden) return false;
  if (!parameters.conditionalDisplayRules) {
    host::log::Warn("Missing conditionalDisplayRules, this Screen descriptor seems broken");
    return true;
  }
  const auto& rules = *parameters.conditionalDisplayRules;
  // A lone rule decides by its displayed value; its conditions are not tested.
  if (rules.size() == 1) return rules.front().displayed;

  const auto lookup = BuildRuleStates(ReferencesGraph->GetUserStatusFlags(), currentContextualStates);
  // The first rule that holds wins, so their order matters. If none holds, or the list is empty,
  // the view is shown.
  for (const auto& rule : rules)
    if (RuleHolds(rule.conditions, lookup)) return rule.displayed;
  return true;
}

bool UiElement::ApplyBackgroundAsset(const UiElementDescription& description) {
  return LoadRemoteBackground(description);
}

void UiElement::ApplyCornerRadius(const UiElementDescription& description) {
  const double radius = description.viewParameters.cornerRadius;
  if (!_background || radius <= 0) return;
  const Vec2 size = GetRectSize();
  const Vec2 screen = ScreenSize();
  const float portraitFactor = screen.x < screen.y ? 0.5f : 1.f;
  _background->SetRadius(static_cast<float>(radius) * std::min(size.x, size.y) * portraitFactor);
}

void UiElement::OnRectChanged() {
  if (!_destroyed) ApplyCornerRadius(Description);
}

void UiElement::ApplyBackgroundAlpha(const UiElementDescription& description) {
  if (!_background) return;
  const auto& parameters = description.viewParameters;
  _baseBackgroundAlpha = static_cast<float>(parameters.alpha);
  if (parameters.alpha <= 0) {
    _background->SetColor({0, 0, 0, 0});
    return;
  }
  // The colour's own alpha and the view's multiply: 0.5 and 0.5 give 0.25, which also becomes the
  // base alpha. A colour that does not parse leaves the background's colour as it was.
  if (auto color = ParseHtmlColor(parameters.backgroundColor)) {
    color->a *= static_cast<float>(parameters.alpha);
    _background->SetColor(*color);
    _baseBackgroundAlpha = color->a;
  }
}

// A missing or unknown content mode counts as Fill, which lets the picture take the view's shape.
void UiElement::ChooseAspectRatio(const UiElementDescription& description) {
  const auto& mode = description.typeParameters.contentMode;
  AspectRatio aspect = AspectRatio::Fill;
  if (mode == "scaleAspectFit") aspect = AspectRatio::FitInside;
  if (mode == "scaleAspectFill") aspect = AspectRatio::FitOutside;
  ApplyAspectRatio(aspect);
}

void UiElement::ApplyAspectRatio(AspectRatio aspect) {
  using Mode = host::ui::AspectRatioFitter::Mode;
  // Fill needs no fitter, so none is added for it; one that exists is switched off instead.
  if (!AspectFitter) {
    if (aspect == AspectRatio::Fill) return;
    AddAspectFitter();
  } else if (aspect == AspectRatio::Fill) {
    AspectFitter->SetMode(Mode::None);
    return;
  }
  const auto ratio = ReadDesiredAspectRatio();
  // The ratio comes from the sprite, so there is none before a picture is set. AddAspectFitter can
  // be overridden, hence the second look at the pointer.
  if (!ratio || !AspectFitter) return;
  AspectFitter->SetAspectRatio(*ratio);
  const Vec2 size = GetRectSize();
  if (size.y <= 0) return;
  const float r = size.x / size.y;
  const bool inside = aspect == AspectRatio::FitInside;
  // For a 2:1 picture in a square view, fitting inside keeps the width and halves the height,
  // while fitting outside keeps the height and doubles the width. Equal ratios leave the mode
  // unchanged.
  if ((inside && *ratio > r) || (!inside && *ratio < r))
    AspectFitter->SetMode(Mode::WidthControlsHeight);
  else if ((!inside && *ratio > r) || (inside && *ratio < r))
    AspectFitter->SetMode(Mode::HeightControlsWidth);
}

std::optional<float> UiElement::ReadDesiredAspectRatio() const {
  if (!_background || !_background->sprite()) return std::nullopt;
  const auto& sprite = *_background->sprite();
  if (sprite.Height() <= 0) return std::nullopt;
  return static_cast<float>(sprite.Width()) / static_cast<float>(sprite.Height());
}

void UiElement::AddAspectFitter() { AspectFitter = &GetNode().AddComponent<host::ui::AspectRatioFitter>(); }

// Building the animations this early puts a fadeIn's starting alpha in place before the view has
// appeared; LaunchAnim holds the sequences back until then. OnViewDidShow tries again in case
// nothing was started here, and _animating prevents a second set.
void UiElement::OnViewWillShow() {
  _viewDidShow = false;
  if (!_animating) StartOwnAnimations();
}

void UiElement::OnViewDidShow() {
  _viewDidShow = true;
  if (!_animating) StartOwnAnimations();
}

void UiElement::ApplyDownloadedBackground(Sprite sprite) {
  if (_background) _background->SetSprite(std::move(sprite));
  _backgroundSpriteSet = true;
  // Must follow SetSprite, because the ratio is read from the new sprite.
  ChooseAspectRatio(Description);
}

void UiElement::OnElementDestroyed() {
  // Killing the sequences also covers those whose LaunchAnim is still waiting, since it tests them
  // before adding them.
  for (auto& sequence : _animations) sequence->Kill(false);
  _animations.clear();
  _destroyed = true;
}

void UiElement::OnDestroy() {
  if (!_destroyed) OnElementDestroyed();
}

// True means that a request was sent, not that a picture arrived. The tracker is captured by
// reference and must outlive the download, whose outcome is reported even when the element no
// longer exists.
bool UiElement::LoadRemoteBackground(const UiElementDescription& description) {
  if (!_background) return false;
  auto* downloader = ReferencesGraph->TextureDownloader();
  const auto url = AssetsHelper::ReadAssetUrl(description, ReferencesGraph->DeviceManager());
  if (!url || !downloader) return false;
  _backgroundUrl = *url;
  auto& tracker = ReferencesGraph->PerformanceTracker();
  _backgroundDownloadAttemptId = tracker.SendDistantAssetLoadTry(*url, PageContainer->Uuid());
  // The downloader may answer after the element is gone: keep what the answer needs by value.
  auto alive = AliveToken();
  const std::string uuid = PageContainer->Uuid();
  const std::string attempt = _backgroundDownloadAttemptId;
  downloader->DownloadTexture(
      *url,
      [this, alive, &tracker, url = *url, uuid, attempt](Sprite sprite) {
        tracker.SendDistantAssetLoadSuccess(url, uuid, attempt);
        // The token is tested first: _destroyed is a member and cannot be read once the element
        // has been freed.
        if (*alive && !_destroyed) ApplyDownloadedBackground(std::move(sprite));
      },
      [this, alive, &tracker, url = *url, uuid, attempt](const BaseKit::Network::RequestError& error) {
        tracker.SendDistantAssetLoadFail(url, std::to_string(static_cast<int>(error.errorStatus)), uuid, attempt);
        if (*alive && !_destroyed) HandleFailedBackgroundDownload(error);
      });
  return true;
}

void UiElement::StartOwnAnimations() {
  if (_animationsParams.empty()) return;
  _animating = true;
  auto& holder = ReferencesGraph->RoutineHolder();
  for (const auto& parameters : _animationsParams) {
    auto sequence = BuildSequence(parameters);
    if (!sequence) continue;
    // The pause is part of the sequence, so it comes back with each run. A run count of 0 is
    // passed on as -1.
    if (parameters.loop != 0) {
      sequence->AppendInterval(parameters.loopDelay);
      const int runs = parameters.RunCount();
      sequence->SetLoops(runs == 0 ? -1 : runs);
    }
    sequence->SetTarget(GetNode());
    _animations.push_back(sequence);
    holder.StartRoutine(LaunchAnim(AliveToken(), this, sequence, parameters.initialDelay), "ds-view-animation");
  }
}

// The initial delay counts from the moment the view appears, not from when the animation was
// built. The element may go away during either wait, so everything is tested again before the
// sequence is handed to the tween list.
host::Routine UiElement::LaunchAnim(std::shared_ptr<const bool> alive, UiElement* element,
                                    std::shared_ptr<host::ui::Sequence> sequence, double initialDelay) {
  co_await host::Until([alive, element] { return !*alive || element->ViewAppeared(); });
  co_await host::Seconds(initialDelay);
  if (!*alive || element->_destroyed || !sequence->Active()) co_return;
  host::ui::Ui::Get().Tweens().Add(sequence);
}

// Reads positions and sizes when the sequence is built, not when it starts. Returns null for an
// unknown style, or for a fade or blink without a background, and StartOwnAnimations then skips
// that entry.
std::shared_ptr<host::ui::Sequence> UiElement::BuildSequence(const AnimationParameters& parameters) {
  const std::string_view style = parameters.style;
  const double d = parameters.duration;
  auto sequence = std::make_shared<host::ui::Sequence>();
  sequence->SetEase(host::ui::Ease::Linear);  // the steps ease themselves; the timeline runs evenly
  auto& rect = GetNode().Rect();
  // Alpha steps act on the background colour alone, so the view's content keeps its own look.
  auto alphaTo = [this](float alpha, double duration) {
    return tween::To([this] { return GetBackgroundColor().a; },
                     [this](float a) { SetBackgroundColor(GetBackgroundColor().WithAlpha(a)); }, alpha, duration);
  };
  auto sizeTo = [this](Vec2 size, double duration) {
    return tween::To([this] { return GetRectSize(); }, [this](Vec2 s) { SetRectSize(s); }, size, duration);
  };

  if (style == "slideRight" || style == "slideLeft" || style == "slideUp" || style == "slideDown") {
    const Vec2 start = rect.anchoredPosition();
    const Vec2 screen = ScreenSize();
    Vec2 offset{};
    if (style == "slideRight") offset = {screen.x, 0};
    if (style == "slideLeft") offset = {-screen.x, 0};
    if (style == "slideUp") offset = {0, screen.y};  // y grows upwards on a canvas
    if (style == "slideDown") offset = {0, -screen.y};
    // The step of length zero jumps one screen away and the next one travels back: on a screen
    // 1080 wide, slideRight runs from x + 1080 to x. Being part of the sequence, the jump is
    // repeated on each loop.
    sequence->Append(tween::AnchorPos(rect, start + offset, 0));
    sequence->Append(tween::AnchorPos(rect, start, d));
  } else if (style == "fadeIn" || style == "fadeOut") {
    if (!_background) return nullptr;
    const float from = style == "fadeIn" ? 0.f : 1.f;
    // Set at once as well as in the sequence, which may not start for some time; otherwise a
    // fadeIn would show its background during the delay.
    SetBackgroundColor(GetBackgroundColor().WithAlpha(from));
    sequence->Append(alphaTo(from, 0));
    sequence->Append(alphaTo(1 - from, d));
  } else if (style == "blink") {
    if (!_background) return nullptr;
    sequence->Append(alphaTo(0, d / 2));
    sequence->Append(alphaTo(1, d / 2));
  } else if (style == "zoom") {
    // Taken before the first step shrinks the view to nothing, as this is the size to grow back
    // to.
    const Vec2 size = GetRectSize();
    sequence->Append(sizeTo({0, 0}, 0));
    sequence->Append(sizeTo(size, d));
  } else if (style == "shake") {
    // Turning about the axis pointing away from the viewer is clockwise on screen.
    for (float degrees : {-8.f, 8.f, 0.f})
      sequence->Append(tween::Rotate(rect, degrees, d / 3)->SetEase(host::ui::Ease::OutCubic).shared_from_this());
  } else if (style == "bounce") {
    const bool onBackground = _background && _background->Enabled();
    const Vec2 size = GetRectSize();
    // Four equal steps: grow by a tenth, return, and the same again, so a duration of 2 gives 0.5
    // each. An enabled background is resized; otherwise the whole node is scaled.
    for (int i = 0; i < 4; ++i) {
      const bool grow = i % 2 == 0;
      const auto ease = grow ? host::ui::Ease::InCubic : host::ui::Ease::OutCubic;
      auto step = onBackground ? sizeTo(grow ? size * 1.1f : size, d / 4)
                               : tween::Scale(rect, grow ? Vec2{1.1f, 1.1f} : Vec2{1, 1}, d / 4);
      step->SetEase(ease);
      sequence->Append(step);
    }
  } else {
    return nullptr;
  }
  return sequence;
}

host::Vec2 UiElement::ScreenSize() const {
  const auto& screen = host::Host::Current().Screen();
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

host::Vec2 UiElement::GetRectSize() const {
  if (_destroyed) return {0, 0};
  // Dividing by the node's own scale gives the unscaled size: 220 measured at scale 1.1 is 200, so
  // a bounce in progress does not distort it. Only the x scale is read, so this holds for uniform
  // scaling.
  return GetNode().Rect().WorldRect().Size() / GetNode().Rect().localScale().x;
}

void UiElement::SetRectSize(host::Vec2 size) {
  if (_destroyed) return;
  auto& rect = GetNode().Rect();
  rect.SetSizeWithCurrentAnchors(host::RectTransform::Axis::Horizontal, size.x);
  rect.SetSizeWithCurrentAnchors(host::RectTransform::Axis::Vertical, size.y);
}

Color UiElement::GetBackgroundColor() const { return _background ? _background->color() : Color{}; }

void UiElement::SetBackgroundColor(Color color) {
  if (_background) _background->SetColor(color);
}

float UiElement::ReadNativeScaleFactor() const {
  using BaseKit::Devices::DeviceTarget;
  const auto& device = ReferencesGraph->DeviceManager();
  // Any target other than Android takes the iOS branch.
  if (device.GetDeviceTarget() == DeviceTarget::Android)
    return BuilderScreenRatio().at(AndroidScreenUtils::GetAndroidDeviceFamily(device));
  const host::ScreenInfo& screen = host::Host::Current().Screen();
  return BuilderScreenRatio().at(IosScreenUtils::GetIosDeviceFamily(device, screen.width, screen.height));
}

float UiElement::GetScaleFactor() const {
  // The common denominator cancels out: the 13 family gets 13 * 3 / 13 = 3, "ipad_pro_large" 13 *
  // 3 / 25 = 1.56. A larger native ratio therefore means smaller text.
  return BuilderScreenRatio().at("iphone_large") * 3 / ReadNativeScaleFactor();
}

std::string AndroidScreenUtils::GetAndroidDeviceFamily(const BaseKit::Devices::DeviceManager& device) {
  using BaseKit::ScreenRatio;
  switch (device.GetScreenRatio()) {
    case ScreenRatio::ratio_4_3:
      return "android_4_3";
    case ScreenRatio::ratio_18_9:
      return "android_18_9";
    // Other ratios share the 16:9 family, so the name returned is always in the ratio table.
    default:
      return "android_16_9";
  }
}

bool EmbeddedUiElement::SpecializedSetup(const AssetsGraph*) {
  _eventsObserver = ReferencesGraph->GetEmbeddedUiObserver();
  // Set before the observer is told, so that it can already tell which view this is. The observer
  // may be null, so each notification checks it.
  _id = Description.typeParameters.id.value_or("no id found");
  if (_eventsObserver) _eventsObserver->OnCustomViewInstantiated(*this);
  return true;
}

void EmbeddedUiElement::OnViewWillShow() {
  // The base goes first, so the animations are already built when the observer hears of the view.
  UiElement::OnViewWillShow();
  if (_eventsObserver) _eventsObserver->OnCustomViewWillBeDisplayed(*this);
}

void EmbeddedUiElement::OnViewDidShow() {
  UiElement::OnViewDidShow();
  if (_eventsObserver) _eventsObserver->OnCustomViewDisplayed(*this);
}

void EmbeddedUiElement::OnViewDidHide() {
  if (_eventsObserver) _eventsObserver->OnCustomViewHidden(*this);
}

// Usable only after Setup, which supplies PageContainer.
void EmbeddedUiElement::GoToNextView() { PageContainer->ForceNextSlideIfCustom(*this); }

host::Node* EmbeddedUiElement::GetRoot() { return &GetNode(); }

}  // namespace QUV::Kit::DynamicScreens
