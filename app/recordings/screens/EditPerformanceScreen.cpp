// The edit sheet and the delete confirmation: two short stops on the way back to the records tab.
#include "app/recordings/screens/EditPerformanceScreens.h"
#include "app/recordings/screens/ScreenPieces.h"
#include "app/recordings/store/PerformanceRepository.h"
#include "app/shell/backkey/BackKeyCloses.h"
#include "app/shell/screens/ScreenManager.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "app/theme/Transitions.h"
#include "host/core/Errors.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::PerformanceView {

using QUV::Kit::BaseKit::Utils::Precondition;
// Both sheets in this file hand this one transition to every show and hide call they make, so a
// change here moves them together.
constexpr auto Fade = TransitionOrientation::FadeBottom;

EditPerformancePresenter::EditPerformancePresenter(EditPerformanceContract::View* view,
                                                   Screen::ScreenManager* screenManager)
    : _view(view), _screenManager(screenManager) {
  // The click handlers use both pointers without a check of their own, so this is the one place
  // that looks for null.
  Precondition::CheckNotNull("EditPerformancePresenter", view, screenManager);
}

// The sheet closes whether or not a take is bound, but the rename dialog opens only for a bound
// one. It gets just the id, where the delete path passes on the whole copy.
void EditPerformancePresenter::OnRenameButtonClicked() {
  _screenManager->HideEditPerformanceScreen(ScreenNavigationEnum::RenamePerformance, Fade);
  if (_boundPerformance)
    _screenManager->ShowRenamePerformanceScreen(_boundPerformance->Id, ScreenNavigationEnum::RecordScreen, Fade);
}

// The presenter does not open the confirmation itself: it gives the take to the view, whose
// ShowConfirmationDeletePerformance calls the screen manager.
void EditPerformancePresenter::OnDeleteButtonClicked() {
  _screenManager->HideEditPerformanceScreen(ScreenNavigationEnum::DeletePerformance, Fade);
  if (_boundPerformance) _view->ShowConfirmationDeletePerformance(*_boundPerformance);
}

// The bound take is not cleared, so it stays in the presenter until the next Bind replaces it.
void EditPerformancePresenter::OnCancelButtonClicked() {
  _screenManager->HideEditPerformanceScreen(ScreenNavigationEnum::RecordScreen, Fade);
}

void EditPerformanceViewBehaviour::OnCreate() {
  // Set ahead of the base OnCreate, so the name is already in place while the base runs.
  _screenName = ScreenNavigationEnum::EditPerformance;
  ScreenBehaviour::OnCreate();
  // Copies the screen manager's pointer out of _services, so the template has to fill _services
  // before this runs; a later change there does not reach the presenter.
  _presenter = std::make_unique<EditPerformancePresenter>(this, _services.screenManager);
}

// Needs the presenter, so OnCreate must have run. The label may be absent and is then skipped,
// while the presenter is bound all the same.
void EditPerformanceViewBehaviour::Bind(const Record& performance) {
  _presenter->Bind(performance);
  if (_nameLabel) _nameLabel->SetText(performance.DisplayName);
}

void EditPerformanceViewBehaviour::ShowConfirmationDeletePerformance(const Record& performance) {
  _services.screenManager->ShowDeletePerformanceScreen(performance, ScreenNavigationEnum::DeletePerformance, Fade);
}

DeletePerformancePresenter::DeletePerformancePresenter(DeletePerformanceContract::View* view,
                                                       Screen::ScreenManager* screenManager,
                                                       Performance::PerformanceRepository* performanceRepository)
    : _view(view), _screenManager(screenManager), _performanceRepository(performanceRepository) {
  // The repository is checked too, since deleting goes straight to it.
  Precondition::CheckNotNull("DeletePerformancePresenter", view, screenManager, performanceRepository);
}

// BindPerformance has to come first: with no take there is no name to ask about, and this throws.
// The name is written on each Show, so a dialog used again for another take does not keep the old
// one.
void DeletePerformancePresenter::Show() {
  if (!_performance) throw host::InvalidOperation("You have not bound performance!");
  _view->SetPerformanceName(_performance->DisplayName);
}

// With no take bound the click does nothing at all and the dialog stays open, unlike the edit
// sheet, which closes in that case.
void DeletePerformancePresenter::OnDeleteClicked() {
  if (!_performance) return;
  // The take is deleted before the dialog is hidden, so an exception from the store would leave
  // the dialog open.
  _performanceRepository->DeletePerformance(*_performance);
  _screenManager->HideDeletePerformanceScreen(ScreenNavigationEnum::EditPerformance, Fade);
}

// Leaves the store untouched and only closes the dialog. The back key ends here as well.
void DeletePerformancePresenter::OnCloseClicked() {
  _screenManager->HideDeletePerformanceScreen(ScreenNavigationEnum::RecordScreen, Fade);
}

void DeletePerformanceScreen::OnCreate() {
  _screenName = ScreenNavigationEnum::DeletePerformance;
  ScreenBehaviour::OnCreate();
  _presenter =
      std::make_unique<DeletePerformancePresenter>(this, _services.screenManager, _services.performanceRepository);
}

void DeletePerformanceScreen::Show(ScreenNavigationEnum origin, TransitionOrientation orientation) {
  // The base shows the screen first, and the presenter then fills in the name.
  ScreenBehaviour::Show(origin, orientation);
  _presenter->Show();
}

void DeletePerformanceScreen::Hide(ScreenNavigationEnum destination, TransitionOrientation orientation) {
  ScreenBehaviour::Hide(destination, orientation);
  _presenter->Hide();
}

// The label is required here, as nothing checks it for null; the template sets it.
void DeletePerformanceScreen::SetPerformanceName(const std::string& name) { _performanceNameLabel->SetText(name); }

host::NodePtr EditPerformanceTemplate(const PerformanceReferencesPack& services, bool tablet) {
  // The callbacks below keep the address of screen, so it must name the component that lives on
  // root and not a copy local to this function.
  auto [root, screen] = TreskScripts::Screens::HiddenScreen<EditPerformanceViewBehaviour>("EditPerformanceScreen",
                                                                                          theme::Layer::Popup, tablet);
  // The back key takes the same way out as the Cancel button, so both leave the sheet with the
  // same destination.
  root->AddComponent<GlobalInput::BackKeyCloses>().close =
      theme::Call(&screen, &EditPerformanceViewBehaviour::OnCancelButtonClicked);
  screen._services = services;
  host::Node& card = Screens::DialogCard(theme::ScreenContent(*root, tablet), "edit_record_title", tablet);
  Screens::TranslateLabel(card, "edit_record_title");
  // This label gets no translation key, because Bind writes the take's own name into it.
  screen._nameLabel = &theme::Body(card);
  screen._nameLabel->GetNode().SetName("Name");
  screen._nameLabel->SetColor(theme::colors::Quiet);
  Screens::TranslateLabel(theme::PrimaryButton(card, "RenameButton", "edit_record_rename", &screen,
                                               &EditPerformanceViewBehaviour::OnRenameButtonClicked)
                              .GetNode(),
                          "edit_record_rename");
  Screens::TranslateLabel(theme::DangerButton(card, "DeleteButton", "edit_record_delete", &screen,
                                              &EditPerformanceViewBehaviour::OnDeleteButtonClicked)
                              .GetNode(),
                          "edit_record_delete");
  Screens::TranslateLabel(theme::QuietButton(card, "CancelButton", "common_cancel", &screen,
                                             &EditPerformanceViewBehaviour::OnCancelButtonClicked)
                              .GetNode(),
                          "common_cancel");
  // root is a structured binding, which the language does not move implicitly on return, so
  // without std::move the return would ask for a copy.
  return std::move(root);
}

host::NodePtr DeletePerformanceTemplate(const PerformanceReferencesPack& services, bool tablet) {
  auto [root, screen] = TreskScripts::Screens::HiddenScreen<DeletePerformanceScreen>("DeletePerformanceScreen",
                                                                                     theme::Layer::Dialog, tablet);
  // Back counts as a refusal: it runs the Close path and never deletes.
  root->AddComponent<GlobalInput::BackKeyCloses>().close =
      theme::Call(&screen, &DeletePerformanceScreen::OnCloseClicked);
  screen._services = services;
  host::Node& card = Screens::DialogCard(theme::ScreenContent(*root, tablet), "delete_record_title", tablet);
  Screens::TranslateLabel(card, "delete_record_title");
  screen._performanceNameLabel = &theme::Body(card);
  screen._performanceNameLabel->GetNode().SetName("Name");
  // The warning is fixed text and so is translated, while the name above it is data that
  // SetPerformanceName supplies.
  Screens::Translated(theme::Caption(card), "delete_record_warning")
      .SetAlignment(host::render::TextAlign::Center, host::render::VerticalAlign::Middle);
  Screens::TranslateLabel(theme::DangerButton(card, "DeleteButton", "common_delete", &screen,
                                              &DeletePerformanceScreen::OnDeletePerformanceClicked)
                              .GetNode(),
                          "common_delete");
  Screens::TranslateLabel(
      theme::QuietButton(card, "CloseButton", "common_cancel", &screen, &DeletePerformanceScreen::OnCloseClicked)
          .GetNode(),
      "common_cancel");
  return std::move(root);
}

}  // namespace TreskScripts::PerformanceView
