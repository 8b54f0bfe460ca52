/*
 * Declares the two sides of the suggestion and the presenter that joins them. The view reports
 * that it is shown and what the user clicks; the presenter answers through the view's setters, the
 * screen manager and the toast callback. Download progress comes back through a subscription that
 * the presenter holds between a click and OnDestroy.
 */
#pragma once
// A pack suggestion meant to follow a completed pack: it names that pack, offers others and lets the user
// download one or go back to the catalogue. No screen shows it yet. Main thread.
#include "app/packs/GorrinSamplePack.h"
#include "app/packs/sample/SampleManager.h"
#include "app/shell/navigation/ScreenNavigation.h"
#include "host/core/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace TreskScripts::Screen {
// Only pointers to these managers are stored here, so declarations are enough and their headers
// stay out of this one.
class ScreenManager;
}
namespace TreskScripts::Audio::Preview {
class PreviewManager;
}
namespace TreskScripts::Event {
class EventManager;
}
namespace Rating {
class Statistics;
}

namespace TreskScripts::SamplePackSuggestion {

// Groups both interfaces under one name, so that either side can be replaced without the other
// knowing the concrete class.
struct SamplePackSuggestionContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void LoadCover(const std::string& coverUrl) = 0;
    virtual void SetSampleName(const std::string& samplePackName) = 0;
    virtual void SetLessonCount(int lessonCount) = 0;
    // An empty list is a normal argument: it is what OnViewShown passes.
    virtual void SetSuggestedPacks(const std::vector<Gorrin::GorrinSamplePackPtr>& packs) = 0;
    virtual void LaunchAnimation() = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void HandlePlayPackClick(const Gorrin::GorrinSamplePackPtr& clickedPack) = 0;
    virtual void HandleBackToCatalog() = 0;
    // To be called once the view is up, since it answers by starting the view's animation.
    virtual void OnViewShown() = 0;
    virtual void OnFocusChanged(const Gorrin::GorrinSamplePackPtr& pack) = 0;
    virtual void OnDestroy() = 0;
  };
};

class SamplePackSuggestionPresenter final : public SamplePackSuggestionContract::Presenter {
 public:
  // The pad screen's way back to the catalogue, given the origin of the move.
  using OpenCatalogue = std::function<void(Common::ScreenNavigationEnum origin)>;

  // Every argument is required (ArgumentError).
  SamplePackSuggestionPresenter(Gorrin::GorrinSamplePackPtr completePack, SamplePackSuggestionContract::View* view,
                                Sample::SampleManager* sampleManager, Screen::ScreenManager* screenManager,
                                OpenCatalogue padPresenter, Audio::Preview::PreviewManager* previewManager,
                                Event::EventManager* eventManager, ::Rating::Statistics* statistics,
                                std::function<void(const std::string&)> toastManager);

  // Does nothing for a null pack or one that is already downloaded; otherwise it shows the loading
  // screen and waits for the download.
  void HandlePlayPackClick(const Gorrin::GorrinSamplePackPtr& clickedPack) override;
  void HandleBackToCatalog() override;
  void OnViewShown() override;
  void OnFocusChanged(const Gorrin::GorrinSamplePackPtr&) override {}
  // The status handler captures a bare this pointer, so the subscription must end before the
  // presenter does.
  void OnDestroy() override { _downloadStatus.Reset(); }

 private:
  // Expects a pack that is not null; HandlePlayPackClick makes that check.
  void LaunchChosenPack(const Gorrin::GorrinSamplePackPtr& pack);
  // Runs for each status change after a click; Downloading is passed over.
  void OnDownloadStatus(const std::string& packId, Sample::SamplePackDownloadStatus status);

  Gorrin::GorrinSamplePackPtr _completePack;
  // Not owned, like the managers below: each must stay alive as long as this presenter can be
  // called.
  SamplePackSuggestionContract::View* _view;
  Sample::SampleManager* _sampleManager;
  Screen::ScreenManager* _screenManager;
  OpenCatalogue _padPresenter;
  Audio::Preview::PreviewManager* _previewManager;
  Event::EventManager* _eventManager;
  ::Rating::Statistics* _statistics;
  // Receives the message to show when a download fails.
  std::function<void(const std::string&)> _toastManager;
  // Empty until a pack that still needs downloading is chosen.
  host::Subscription _downloadStatus;
};

}  // namespace TreskScripts::SamplePackSuggestion
