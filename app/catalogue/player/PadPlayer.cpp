/*
 * Shows the current pack's title and cover in a bar and takes the user to the pads when it is
 * tapped. The template builds the nodes and fills the behaviour's fields; the behaviour then makes
 * the presenter, which reads the current pack, follows changes of it and pushes title and cover id
 * back through the view interface. A tap starts the change of screens and leaves a subscription
 * waiting, and the interstitial is asked for only when the pads report that they are shown.
 */
#include "app/catalogue/player/PadPlayer.h"

#include "app/ads/AdRequests.h"
#include "app/analytics/EventManager.h"
#include "app/catalogue/look/CatalogueLook.h"
#include "app/packs/sample/SampleManager.h"
#include "app/pads/haptics/HapticManager.h"
#include "app/shell/QualityManager.h"
#include "app/shell/screens/ScreenManager.h"
#include "app/theme/Colors.h"
#include "host/core/Errors.h"
#include "host/render/Fonts.h"
#include "host/ui/Button.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/localization-kit/ILocalizationManager.h"
#include "kits/ui-kit/distant-texture/DistantTextureManager.h"
#include "kits/ui-kit/distant-texture/PlaceHolderManagerBehaviour.h"

namespace TreskScripts::PadPlayer {

using Common::ButtonNavigationEnum;
using Common::ScreenNavigationEnum;
using QUV::Kit::BaseKit::Utils::Precondition;
using Screen::TransitionOrientation;
using Screen::Visibility;

PadPlayerPresenter::PadPlayerPresenter(PadPlayerContract::View* view, const Catalogue::CatalogueServices& services)
    : _view(view), _services(services) {
  // Localisation, placeholders and the cover loader are not demanded here, since the view and the
  // template cope without them.
  Precondition::CheckNotNull("PadPlayerPresenter", view, services.screenManager, services.eventManager,
                             services.interstitialManager, services.sampleManager, services.screenHelper,
                             services.hapticManager);
}

// A pack without a small cover for this screen quality gives an empty id, which the view takes as
// nothing to load.
void PadPlayerPresenter::SetUpPadPlayer(const std::string& samplePackId) {
  auto pack = _services.sampleManager->GetSamplePack(samplePackId);
  auto quality = _services.screenHelper->ReadScreenQuality();
  auto cover = pack->PackFilesIdContainer().GetCoverId(quality, DistantTexture::CoverQuality::Small);
  _view->SetUpPadPlayer(pack->Title(), cover.value_or(""));
}

void PadPlayerPresenter::OnStart() {
  // The current pack is read once here because the event below reports only later changes. With no
  // current pack the bar stays as built until the first change.
  if (auto current = _services.sampleManager->GetCurrentSamplePackId()) SetUpPadPlayer(*current);
  _currentPack = _services.sampleManager->CurrentSamplePackIdChangedEvent().Subscribe(
      [this](const std::string& id) { OnNewSamplePackStateChanged(id); });
}

void PadPlayerPresenter::OnNewSamplePackStateChanged(const std::string& samplePackId) { SetUpPadPlayer(samplePackId); }

void PadPlayerPresenter::OnPadPlayerClicked() {
  _services.hapticManager->Play(GorrinScripts::Haptics::HapticPreset::LightImpact);
  _services.eventManager->SendCatalogueBtnGorrinEvent();
  // The subscription is in place before the screens are told to change, so a notice raised during
  // those calls is not missed.
  auto waiting = std::make_shared<host::Subscription>();
  *waiting = _services.screenManager->OnScreenVisibilityChanged().Subscribe(
      [this](const Screen::ScreenVisibilityData& d) { OnPadVisibilityChanged(d); });
  _waitingForPads.push_back(std::move(waiting));
  auto* screens = _services.screenManager;
  screens->ShowPadScreenFree(ScreenNavigationEnum::CatalogueScreen, TransitionOrientation::Bottom);
  screens->HideCatalogueScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::HideDelayed);
  screens->HideNavigationBottomBar();
}

void PadPlayerPresenter::OnPadVisibilityChanged(const Screen::ScreenVisibilityData& data) {
  // Other screens and other routes raise the same event; only the pads having appeared from the
  // catalogue counts.
  if (data.screen != ScreenNavigationEnum::FreePad || data.visibility != Visibility::Shown ||
      data.origin != ScreenNavigationEnum::CatalogueScreen || data.destination != ScreenNavigationEnum::FreePad)
    return;
  // Every tap still waiting gets its request, then none waits any more.
  auto waiting = std::move(_waitingForPads);
  // Two quick taps leave two subscriptions. The first notice finds both and makes two requests; if
  // the second handler also runs, it finds the list empty and makes none, so the total stays two
  // and not four.
  for (size_t i = 0; i < waiting.size(); ++i)
    _services.interstitialManager->ShowInterstitialIfAppropriate(ButtonNavigationEnum::CatalogButtonPad, [](bool) {});
}

// Both kinds of handler capture this presenter, so their subscriptions must end with it.
void PadPlayerPresenter::OnDestroy() {
  _currentPack.Reset();
  _waitingForPads.clear();
}

void PadPlayerBehaviour::OnCreate() {
  // The template has to set the services before creation runs. A missing button is accepted and
  // only means there are no taps.
  if (!_services) throw host::ArgumentError("The pad player's template must give it its services");
  _presenter = std::make_unique<PadPlayerPresenter>(this, *_services);
  if (_padPlayerButton)
    _click = _padPlayerButton->OnClick().Subscribe(host::Guard(this, [this] { _presenter->OnPadPlayerClicked(); }));
}

void PadPlayerBehaviour::OnStart() { _presenter->OnStart(); }

void PadPlayerBehaviour::OnDestroy() {
  // The presenter is still null if creation threw.
  if (_presenter) _presenter->OnDestroy();
}

// Runs again for each new pack, so it first takes the picture back to the placeholder and drops
// the previous load, then starts the new one. A null title or cover field is skipped.
void PadPlayerBehaviour::SetUpPadPlayer(const std::string& title, const std::string& coverFileId) {
  if (_title) _title->SetText(title);
  auto* placeholders = _services->placeHolderManager;
  _placeHolder = placeholders ? placeholders->GetPlaceHolder("cover") : nullptr;
  auto* textures = _services->distantSpriteDisplayer;
  // Without a placeholder this paints the plain tile colour, so the last pack's cover does not
  // stay beside the new title.
  if (_cover) Catalogue::Look::ShowPicture(*_cover, _placeHolder);
  // A slow load for the previous pack could otherwise finish late and replace the new cover.
  if (_coverCall && textures) textures->CancelDisplay(_coverCall);
  _coverCall.reset();
  if (textures && _cover && !coverFileId.empty())
    _coverCall = textures->DisplayQuvFileTexture(
        coverFileId,
        host::Guard(_cover,
                    [cover = _cover](const QUV::Kit::UiKit::DistantTexture::Sprite& sprite) {
                      Catalogue::Look::ShowPicture(*cover, sprite);
                    }),
        {});
}

host::Node& PadPlayerTemplate(host::Node& parent, const Catalogue::CatalogueServices& services, float height) {
  namespace colors = theme::colors;
  namespace Look = Catalogue::Look;
  host::Node& root = parent.AddChild("PadPlayer");
  root.Rect().SetAnchors({0, 0}, {1, 0});
  root.Rect().SetPivot({0.5f, 0});
  // The bar keeps 32 from each side of its parent and 16 from the bottom; the two vertical offsets
  // differ by exactly the height.
  root.Rect().SetOffsetMin({32, 16});
  root.Rect().SetOffsetMax({-32, 16 + height});
  auto& card = root.AddComponent<host::ui::Image>();
  card.SetColor(colors::Surface);
  card.SetRadius(height / 2);
  card.SetOutline(3, colors::Edge);
  auto& view = root.AddComponent<PadPlayerBehaviour>();
  view._services = &services;

  // The list scrolls on under the bar: above it the list fades into the ground, so covers and their buttons do
  // not end in a hard cut against the bar.
  host::Node& fade = root.AddChild("ListFade");
  fade.Rect().SetAnchors({0, 1}, {1, 1});
  fade.Rect().SetPivot({0.5f, 0});
  // Reaching 32 beyond the bar on both sides undoes its inset, so the fade, 110 high, spans the
  // parent's full width.
  fade.Rect().SetOffsetMin({-32, 0});
  fade.Rect().SetOffsetMax({32, 110});
  auto& shade = fade.AddComponent<host::ui::Image>();
  shade.SetLinearGradient(
      90, {{0, colors::Ground.WithAlpha(0)}, {0.55f, colors::Ground.WithAlpha(0.85f)}, {1, colors::Ground}});
  // Touches on the faded part must still reach the list beneath.
  shade.SetRaycastTarget(false);

  // With a height of 136 the cover is 100 across with a radius of 50, a full circle. The texts
  // then start at 100 + 36 + 12 = 148 and stop 136 short of the right edge, where the play icon
  // has its column.
  const float inset = 18, thumb = height - 2 * inset;
  host::Node& coverNode = Look::TopLeft(root, "Cover", inset, inset, thumb, thumb);
  view._cover = &Look::Picture(coverNode, thumb / 2);

  // With no localisation manager the key itself is shown.
  std::string caption = services.localizationManager
                            ? services.localizationManager->GetLocalizedValue("catalog_now_playing")
                            : std::string("catalog_now_playing");
  auto& small = Look::Label(root, "Caption", caption, 30, 500, colors::Quiet);
  small.GetNode().Rect().SetAnchors({0, 0.5f}, {1, 1});
  small.GetNode().Rect().SetOffsetMin({thumb + 2 * inset + 12, 0});
  small.GetNode().Rect().SetOffsetMax({-height, -inset});
  auto& title = Look::Label(root, "Title", "", 42, 700, colors::White);
  title.GetNode().Rect().SetAnchors({0, 0}, {1, 0.5f});
  title.GetNode().Rect().SetOffsetMin({thumb + 2 * inset + 12, inset});
  title.GetNode().Rect().SetOffsetMax({-height, 0});
  view._title = &title;

  auto& go = Look::Label(root, "Go", "play_circle", height * 0.6f, 400, colors::White, host::render::TextAlign::Center);
  // Label sets an ordinary text font; the name turns into a symbol only once the family is the
  // icon font.
  auto style = go.style();
  style.family = std::string(host::render::fonts::Icons);
  go.SetStyle(style);
  go.GetNode().Rect().SetAnchors({1, 0}, {1, 1});
  go.GetNode().Rect().SetPivot({1, 0.5f});
  go.GetNode().Rect().SetSizeDelta({height, 0});
  go.GetNode().Rect().SetAnchoredPosition({-8, 0});

  auto& button = root.AddComponent<host::ui::Button>();
  // The cover, texts and fade take no raycasts, so a tap anywhere on the card lands on the card's
  // own image and counts for the button.
  button.SetTargetGraphic(&card);
  view._padPlayerButton = &button;
  return root;
}

}  // namespace TreskScripts::PadPlayer
