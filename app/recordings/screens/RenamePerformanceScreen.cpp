/*
 * Runs the dialog that gives a take a new name. The presenter holds the bound take and makes the
 * decisions, the screen shows them and forwards input, and the template builds the nodes and wires
 * them up. BindPerformance has to come before Show, which throws when there is no take. Each edit
 * of the field passes through a subscription to the validity check; saving checks the name again,
 * writes it to the repository and hides the dialog only if the write succeeds.
 */
#include "app/analytics/EventManager.h"
#include "app/packs/catalogue/SamplePackRepository.h"
#include "app/recordings/player/PerformancePlayer.h"
#include "app/recordings/screens/EditPerformanceScreens.h"
#include "app/recordings/screens/ScreenPieces.h"
#include "app/recordings/store/PerformanceRepository.h"
#include "app/recordings/store/PerformanceUtils.h"
#include "app/shell/backkey/BackKeyCloses.h"
#include "app/shell/screens/ScreenManager.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "app/theme/Transitions.h"
#include "host/core/Errors.h"
#include "host/scene/RectTransform.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/InputField.h"
#include "host/ui/Layout.h"
#include "host/ui/Ui.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::PerformanceView {

using Performance::PerformanceUtils;
using QUV::Kit::BaseKit::Utils::Precondition;

RenamePerformancePresenter::RenamePerformancePresenter(RenamePerformanceContract::View* view,
                                                       const PerformanceReferencesPack& services)
    : _view(view), _services(services) {
  // Covers each service pointer that the presenter itself dereferences, so the methods below use
  // them without further tests.
  Precondition::CheckNotNull("RenamePerformancePresenter", view, services.screenManager, services.performanceRepository,
                             services.performancePlayer, services.eventManager, services.samplePackRepository);
}

// Looks the take up, loads it into the player so that the preview has something to play, and fills
// the parts of the view that stay the same while the dialog is open. The name is left to Show. An
// unknown id throws before the player or the view is touched, but the earlier binding is already
// gone by then.
void RenamePerformancePresenter::BindPerformance(const std::string& performanceId) {
  _performance = _services.performanceRepository->GetPerformanceById(performanceId);
  if (!_performance) throw host::ArgumentError("Performance not found with this id : " + performanceId);
  _services.performancePlayer->Load(*_performance);
  auto* packs = _services.samplePackRepository;
  const std::string packId = _performance->SamplePackId;
  _view->SetCover(Screens::CoverFileIdOf([&] { return packs->GetSamplePackForId(packId); }, _services.screenQuality));
  _view->SetDuration(PerformanceUtils::GetTimeFormat(_performance->Duration));
}

void RenamePerformancePresenter::Show() {
  if (!_performance) throw host::InvalidOperation("You have not bound performance!");
  // The field starts from the take's current name at each opening, so text typed and then
  // cancelled does not come back. Setting it does not notify the field's listeners, hence the
  // explicit call that clears a message left from the last time.
  _view->SetInputFieldRecordName(_performance->DisplayName);
  _view->HideRecordNameNotValid();
}

void RenamePerformancePresenter::OnInputFieldNameUpdated(const std::string& recordName) {
  if (PerformanceUtils::IsValidDisplayName(recordName))
    _view->HideRecordNameNotValid();
  else
    _view->ShowRecordNameNotValid();
}

// Empties the field; it does not bring back the take's saved name.
void RenamePerformancePresenter::OnResetPerformanceNameClicked() { _view->SetInputFieldRecordName(""); }

void RenamePerformancePresenter::TogglePreview() {
  auto* player = _services.performancePlayer;
  // The player's own state picks the branch, so there is no second flag to keep in step with it.
  // The icon is set here directly, as this presenter holds no subscription to the player.
  if (player->IsPlaying()) {
    player->Stop();
    _view->HandlePreviewState(false);
  } else {
    player->Play();
    _view->HandlePreviewState(true);
  }
}

// Leaves without writing to the repository; the bound take keeps its name.
void RenamePerformancePresenter::OnCancelClicked() {
  _services.screenManager->HideRenamePerformanceScreen(ScreenNavigationEnum::RecordScreen,
                                                       TransitionOrientation::FadeBottom);
}

// The steps go from check to write to event to hide, and each failure returns early. A rejected
// name or a failed write therefore leaves the dialog open with the typed text still in the field,
// and the user can correct it or try again.
void RenamePerformancePresenter::OnSaveClicked(const std::string& recordName) {
  if (!_performance) throw host::InvalidOperation("Performance not found with this on save");
  // Checked here as well as on each edit, because the save button can be pressed whatever the
  // field holds.
  if (!PerformanceUtils::IsValidDisplayName(recordName)) {
    _view->ShowRecordNameNotValid();
    return;
  }
  if (!_services.performanceRepository->RenamePerformance(*_performance, recordName)) {
    _view->ShowRenameNotSaved();
    return;
  }
  // Sent only after the write has succeeded, so a failed rename is not counted.
  _services.eventManager->SendUserRecordRenamedEvent();
  _services.screenManager->HideRenamePerformanceScreen(ScreenNavigationEnum::RecordScreen,
                                                       TransitionOrientation::FadeBottom);
}

void RenamePerformanceScreen::OnCreate() {
  _screenName = ScreenNavigationEnum::RenamePerformance;
  ScreenBehaviour::OnCreate();
  // The other widgets, such as the cover, the duration label and the preview icon, are optional
  // and tested where they are used.
  Precondition::CheckNotNull("RenamePerformanceScreen", _nameInputField, _invalidNameInputMessage, _messageText);
  // Taken once, before any shake has moved the text. A shake that starts while another is running
  // still gets the true rest position, not a point halfway through the movement.
  _messageRest = _messageText->Rect().anchoredPosition();
  // The presenter's constructor checks the services, so _services must be filled before this runs;
  // the template does so while the screen is still hidden.
  _presenter = std::make_unique<RenamePerformancePresenter>(this, _services);
}

void RenamePerformanceScreen::Show(ScreenNavigationEnum origin, TransitionOrientation orientation) {
  // Only the height is set, from the margin for a tablet or a phone; the horizontal position is
  // kept.
  if (_dialog) {
    float y = IsTablet() ? TopMarginTablet : TopMarginMobile;
    _dialog->Rect().SetAnchoredPosition({_dialog->Rect().anchoredPosition().x, y});
  }
  ScreenBehaviour::Show(origin, orientation);
  _presenter->Show();
}

void RenamePerformanceScreen::OnScreenShown() {
  // The field takes the keyboard at once, as if it had been tapped.
  host::ui::Ui::Get().Events().SetSelected(&_nameInputField->GetNode());
  _nameInputField->ActivateInputField();
}

void RenamePerformanceScreen::SetCover(const std::optional<std::string>& coverFileId) {
  if (_coverImage)
    Screens::ShowCover(*_coverImage, coverFileId, _services.distantSpriteDisplayer, _services.placeHolderManager);
}
void RenamePerformanceScreen::SetDuration(const std::string& duration) {
  if (_performanceDurationLabel) _performanceDurationLabel->SetText(duration);
}
// Does not raise the field's change event, so a name set by the presenter does not pass through
// OnInputFieldNameUpdated.
void RenamePerformanceScreen::SetInputFieldRecordName(const std::string& name) {
  _nameInputField->SetTextWithoutNotify(name);
}
// The band holds two texts in the same place, so showing one means hiding the other. Each invalid
// edit starts a shake, measured from the stored rest position.
void RenamePerformanceScreen::ShowRecordNameNotValid() {
  _invalidNameInputMessage->SetActive(true);
  _messageText->SetActive(true);
  if (_notSavedText) _notSavedText->SetActive(false);
  StartRoutine(Screens::Shake(_messageText, _messageRest), "Shake");
}
// Hiding the band hides both texts, whichever was showing.
void RenamePerformanceScreen::HideRecordNameNotValid() { _invalidNameInputMessage->SetActive(false); }
// The counterpart for a name that was valid but could not be written: same band, other text, no
// shake.
void RenamePerformanceScreen::ShowRenameNotSaved() {
  _invalidNameInputMessage->SetActive(true);
  _messageText->SetActive(false);
  if (_notSavedText) _notSavedText->SetActive(true);
}
void RenamePerformanceScreen::HandlePreviewState(bool playing) {
  if (_playIcon) _playIcon->SetText(playing ? _previewPauseSprite : _previewStartSprite);
}
void RenamePerformanceScreen::OnSaveClicked() { _presenter->OnSaveClicked(_nameInputField->text()); }
void RenamePerformanceScreen::OnInputFieldNameUpdated() {
  _presenter->OnInputFieldNameUpdated(_nameInputField->text());
}

host::NodePtr RenamePerformanceTemplate(const PerformanceReferencesPack& services, bool tablet) {
  using namespace host::ui;
  auto [root, screen] = TreskScripts::Screens::HiddenScreen<RenamePerformanceScreen>("RenamePerformanceScreen",
                                                                                     theme::Layer::Dialog, tablet);
  // The back key takes the same path as the cancel button, so it saves nothing.
  root->AddComponent<GlobalInput::BackKeyCloses>().close =
      theme::Call(&screen, &RenamePerformanceScreen::OnCancelClicked);
  screen._services = services;
  host::Node& card = Screens::DialogCard(theme::ScreenContent(*root, tablet), "rename_record_title", tablet);
  Screens::TranslateLabel(card, "rename_record_title");
  // The dialog sits in the upper part of the screen, clear of the keyboard. A tablet's card keeps the width
  // it was given, centred: stretched across, that width would be added to the screen's.
  if (tablet)
    card.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
  else
    card.Rect().SetAnchors({0, 1}, {1, 1});
  // The pivot is on the card's top edge and the anchors are at the top of its parent, so the
  // height that Show sets is the distance between the two tops, and a taller card grows downwards.
  card.Rect().SetPivot({0.5f, 1});
  screen._dialog = &card;

  host::Node& take = theme::HStack(card, "Take", theme::Gap);
  take.GetComponent<LayoutGroup>()->SetChildForceExpand(false, false);
  screen._coverImage = &Screens::CoverImage(take, "Cover", 140);
  screen._performanceDurationLabel = &theme::Caption(take);
  screen._performanceDurationLabel->GetNode().SetName("Duration");
  // The label takes the spare width, which pushes the preview button to the far end of the line.
  screen._performanceDurationLabel->GetNode().AddComponent<LayoutElement>().SetFlexible({1, 0});
  auto& preview =
      theme::IconButton(take, "PreviewButton", "play_arrow", &screen, &RenamePerformanceScreen::OnPreviewClicked);
  screen._playIcon = preview.GetNode().Find("Icon")->GetComponent<Text>();

  host::Node& fieldRow = theme::HStack(card, "NameRow", 16);
  fieldRow.GetComponent<LayoutGroup>()->SetChildForceExpand(false, false);
  host::Node& fieldNode = fieldRow.AddChild("NameField");
  auto& fieldSize = fieldNode.AddComponent<LayoutElement>();
  fieldSize.SetPreferred({-1, theme::ButtonHeight});
  fieldSize.SetFlexible({1, 0});
  auto& fieldBg = fieldNode.AddComponent<Image>();
  fieldBg.SetColor(theme::colors::Ground);
  // A radius of half the height gives the field fully round ends.
  fieldBg.SetRadius(theme::ButtonHeight / 2);
  fieldBg.SetOutline(3, theme::colors::Quiet);
  Text& text = theme::Body(fieldNode);
  text.SetAlignment(host::render::TextAlign::Left, host::render::VerticalAlign::Middle);
  text.SetWrap(false);
  text.Rect().Stretch(44, 0, 44, 0);
  Text& placeholder = Screens::Translated(theme::Body(fieldNode), "rename_record_placeholder");
  placeholder.SetColor(theme::colors::Quiet);
  placeholder.SetAlignment(host::render::TextAlign::Left, host::render::VerticalAlign::Middle);
  // The same insets as the typed text, so the first letter appears where the placeholder began.
  placeholder.Rect().Stretch(44, 0, 44, 0);
  auto& field = fieldNode.AddComponent<InputField>();
  field.SetTextComponent(&text);
  field.SetPlaceholder(&placeholder);
  // Caps the length while typing; whether the name is acceptable is still decided by
  // IsValidDisplayName.
  field.SetCharacterLimit(40);
  field.SetTargetGraphic(&fieldBg);
  field.SetCaretColor(theme::colors::White);
  screen._nameInputField = &field;
  // Every edit is checked, so the message comes and goes as the name is typed.
  theme::IconButton(fieldRow, "ResetButton", "backspace", &screen,
                    &RenamePerformanceScreen::OnResetPerformanceNameClicked);

  // The card's layout places the message's band; the shake moves only the text inside it, so the two never
  // fight over where the message is.
  host::Node& band = card.AddChild("InvalidNameMessage");
  band.AddComponent<LayoutElement>().SetPreferred({-1, 96});
  Text& message = Screens::Translated(theme::Caption(band), "rename_record_invalid");
  message.Rect().Stretch();
  message.SetAlignment(host::render::TextAlign::Center, host::render::VerticalAlign::Middle);
  message.SetColor(theme::colors::Danger);
  screen._invalidNameInputMessage = &band;
  screen._messageText = &message.GetNode();
  Text& notSaved = Screens::Translated(theme::Caption(band), "rename_record_not_saved");
  notSaved.Rect().Stretch();
  notSaved.SetAlignment(host::render::TextAlign::Center, host::render::VerticalAlign::Middle);
  notSaved.SetColor(theme::colors::Danger);
  // Both texts fill the band, so one has to start hidden. The band itself is hidden by the
  // presenter's Show at each opening.
  notSaved.GetNode().SetActive(false);
  screen._notSavedText = &notSaved.GetNode();

  host::Node& buttons = theme::HStack(card, "Buttons", theme::Gap);
  Screens::TranslateLabel(
      theme::QuietButton(buttons, "CancelButton", "common_cancel", &screen, &RenamePerformanceScreen::OnCancelClicked)
          .GetNode(),
      "common_cancel");
  Screens::TranslateLabel(
      theme::PrimaryButton(buttons, "SaveButton", "common_save", &screen, &RenamePerformanceScreen::OnSaveClicked)
          .GetNode(),
      "common_save");

  auto* self = &screen;
  // A small component that owns the subscription, which ties its life to the field's node: when
  // the node goes, the subscription goes with it. A local variable would end the subscription as
  // soon as the template returned.
  struct FieldBinding final : host::Component {
    host::Subscription changed;
  };
  fieldNode.AddComponent<FieldBinding>().changed = field.OnValueChanged().Subscribe(
      host::Guard(self, [self](const std::string&) { self->OnInputFieldNameUpdated(); }));
  // The move has to be written out: root is a structured binding, which is not moved implicitly on
  // return, and a node pointer has a single owner.
  return std::move(root);
}

}  // namespace TreskScripts::PerformanceView
