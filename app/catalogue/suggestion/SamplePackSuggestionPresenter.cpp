/*
 * Drives the pack suggestion: it names the completed pack, then turns a click on another pack into
 * a download behind the loading screen. The click starts LaunchChosenPack, which listens for
 * status changes, and OnDownloadStatus closes the loading screen once a status other than
 * Downloading arrives. Going back is passed on to the callback given at construction.
 */
#include "app/catalogue/suggestion/SamplePackSuggestionPresenter.h"

#include "app/catalogue/tab/CatalogueTexts.h"
#include "app/shell/screens/ScreenManager.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::SamplePackSuggestion {

using Common::ScreenNavigationEnum;
using QUV::Kit::BaseKit::Utils::Precondition;
using Sample::SamplePackDownloadStatus;
using Screen::TransitionOrientation;

SamplePackSuggestionPresenter::SamplePackSuggestionPresenter(
    Gorrin::GorrinSamplePackPtr completePack, SamplePackSuggestionContract::View* view,
    Sample::SampleManager* sampleManager, Screen::ScreenManager* screenManager, OpenCatalogue padPresenter,
    Audio::Preview::PreviewManager* previewManager, Event::EventManager* eventManager, ::Rating::Statistics* statistics,
    std::function<void(const std::string&)> toastManager)
    : _completePack(std::move(completePack)),
      _view(view),
      _sampleManager(sampleManager),
      _screenManager(screenManager),
      _padPresenter(std::move(padPresenter)),
      _previewManager(previewManager),
      _eventManager(eventManager),
      _statistics(statistics),
      _toastManager(std::move(toastManager)) {
  // Checks the members and not the parameters, since some parameters have already been moved from.
  // The view is called right after, so it must be able to take a title while the presenter is
  // being constructed.
  Precondition::CheckNotNull("SamplePackSuggestionPresenter", _completePack, _view, _sampleManager, _screenManager,
                             _padPresenter, _previewManager, _eventManager, _statistics, _toastManager);
  _view->SetSampleName(_completePack->Title());
}

void SamplePackSuggestionPresenter::OnViewShown() {
  // No popularity ranking exists to choose from, so nothing is suggested.
  _view->SetSuggestedPacks({});
  _view->LaunchAnimation();
}

// A null pack is ignored.
void SamplePackSuggestionPresenter::HandlePlayPackClick(const Gorrin::GorrinSamplePackPtr& clickedPack) {
  if (clickedPack) LaunchChosenPack(clickedPack);
}

void SamplePackSuggestionPresenter::HandleBackToCatalog() { _padPresenter(ScreenNavigationEnum::SuggestionPack); }

void SamplePackSuggestionPresenter::LaunchChosenPack(const Gorrin::GorrinSamplePackPtr& pack) {
  auto status = _sampleManager->GetSamplePackDownloadStatus(pack);
  if (status == SamplePackDownloadStatus::Downloaded) return;
  _screenManager->ShowLoadingScreen(ScreenNavigationEnum::SuggestionPack, TransitionOrientation::NoTransition, false,
                                    {});
  // The loading screen and the subscription both come before the download starts, so even a status
  // raised during that call is heard and closes the loading screen.
  _downloadStatus = _sampleManager->SamplePackDownloadStatusChanged().Subscribe(
      [this](const std::string& id, SamplePackDownloadStatus s) { OnDownloadStatus(id, s); });
  // A pack that is already downloading is not requested again; the subscription waits for the
  // running download to finish.
  if (status == SamplePackDownloadStatus::NotDownloaded) _sampleManager->DownloadSamplePack(pack, {});
}

void SamplePackSuggestionPresenter::OnDownloadStatus(const std::string& packId, SamplePackDownloadStatus status) {
  // Progress keeps the loading screen up; both outcomes below take it down first.
  if (status == SamplePackDownloadStatus::Downloading) return;
  _screenManager->HideLoadingScreen(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
  // After a download has begun, this status means it ended without the pack, so the user is told
  // and nothing is fetched.
  if (status == SamplePackDownloadStatus::NotDownloaded) {
    _toastManager(Catalogue::Texts::DownloadFailed);
    return;
  }
  // Loading the chosen pack is left to the screen that will show this suggestion.
  _sampleManager->GetSamplePack(packId);
}

}  // namespace TreskScripts::SamplePackSuggestion
