#pragma once
// The pop-up over the pad screen right after a take is saved: the pack's cover, the take's name and length,
// play and pause, share, and close (which may let an interstitial show first). Main thread.
#include "app/recordings/screens/PerformanceReferencesPack.h"
#include "app/recordings/store/Performance.h"
#include "app/shell/screens/ScreenBehaviour.h"
#include "host/scene/Node.h"

#include <memory>
#include <optional>
#include <string>

namespace host::ui {
class Image;
class Text;
}  // namespace host::ui

namespace TreskScripts::PerformanceView {

using Performance::PerformanceReferencesPack;
using Screen::ScreenNavigationEnum;
using Screen::TransitionOrientation;

struct SavedPerformanceContract {
  class View {
   public:
    virtual ~View() = default;
    // Without a file id (the pack left the catalogue) the placeholder stays.
    virtual void SetImagePackCover(const std::optional<std::string>& coverFileId) = 0;
    virtual void SetTextDuration(const std::string& duration) = 0;
    virtual void SetPerformanceName(const std::string& displayName) = 0;
    virtual void SetPreviewIndicator(bool isPlaying) = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void BindPerformance(const std::string& performanceId) = 0;
    virtual void OnPreviewPerformanceClicked() = 0;
    virtual void OnCloseClicked() = 0;
    virtual void OnSharePerformanceClicked() = 0;
  };
};

class SavedPerformancePresenter final : public SavedPerformanceContract::Presenter {
 public:
  // Every service of the record is required.
  SavedPerformancePresenter(SavedPerformanceContract::View* view, const PerformanceReferencesPack& services);

  void Show() override;
  void Hide() override;
  // "Performance not found with this id : " and the id when the store has no such take.
  void BindPerformance(const std::string& performanceId) override;
  void OnPreviewPerformanceClicked() override;
  void OnCloseClicked() override;
  void OnSharePerformanceClicked() override;

 private:
  void PlayingStateChanged(bool isPlaying);

  SavedPerformanceContract::View* _view;
  PerformanceReferencesPack _services;
  std::optional<Performance::Performance> _performance;
  host::Subscription _playingState;
};

class SavedPerformanceScreen final : public Screen::ScreenBehaviour, public SavedPerformanceContract::View {
 public:
  void SetPerformanceId(const std::string& performanceId);
  void Show(ScreenNavigationEnum origin, TransitionOrientation orientation) override;
  void Hide(ScreenNavigationEnum destination, TransitionOrientation orientation) override;

  void SetImagePackCover(const std::optional<std::string>& coverFileId) override;
  void SetTextDuration(const std::string& duration) override;
  void SetPerformanceName(const std::string& displayName) override;
  void SetPreviewIndicator(bool isPlaying) override;

  void OnPreviewPerformanceClicked();
  void OnCloseClicked();
  void OnSharePerformanceClicked();

  // Set by the template.
  PerformanceReferencesPack _services;
  host::ui::Image* _packCoverImage = nullptr;
  host::ui::Text* _timeText = nullptr;
  host::ui::Text* _nameText = nullptr;
  host::ui::Text* _preview = nullptr;  // the play button's icon
  std::string _previewPlay = "play_arrow", _previewPause = "pause";

 protected:
  void OnCreate() override;

 private:
  std::unique_ptr<SavedPerformancePresenter> _presenter;
};

// The pop-up, inactive, for the screen manager to add and show. Phone and tablet share one layout.
host::NodePtr SavedPerformanceTemplate(const PerformanceReferencesPack& services, bool tablet = false);

}  // namespace TreskScripts::PerformanceView
