#pragma once
// One row of the records list: name, date, length, the pack's cover, play and stop, a seek bar with the time
// while it plays, share and more actions. The list keeps one presenter per take and binds row views to the
// presenters that are in sight; every row shares the one player and works out whether it holds its take.
// Main thread.
#include "app/recordings/screens/PerformanceReferencesPack.h"
#include "app/recordings/store/Performance.h"
#include "host/core/Event.h"
#include "host/core/Routine.h"
#include "host/scene/Component.h"
#include "host/scene/Node.h"
#include "kits/ui-kit/distant-texture/TextureCall.h"
#include "kits/ui-kit/recycler/RecyclableEntry.h"

#include <memory>
#include <string>

namespace host::ui {
class Image;
class Text;
}  // namespace host::ui

namespace TreskScripts::Common {
class InteractableSlider;
}

namespace TreskScripts::Performance {

struct PerformanceItemConfig {
  Performance performance;
  PerformanceReferencesPack referencesPack;
};

struct PerformanceItemContract {
  class Presenter;
  class View {
   public:
    virtual ~View() = default;
    virtual void SetPresenter(Presenter* presenter) = 0;
    virtual void SetPerformanceTitle(const std::string& title) = 0;
    virtual void SetPerformanceCreationDate(const std::string& date) = 0;
    virtual void SetPerformanceDuration(const std::string& duration) = 0;
    virtual host::ui::Image& PerformanceCover() = 0;
    virtual void SetPlayPauseButtonState(bool playing) = 0;
    virtual void SetPerformanceProgress(float progress) = 0;
    virtual void SetPerformanceProgressState(bool active) = 0;
    virtual void SetCurrentTime(const std::string& time) = 0;
    // The share icon of the platform: the row keeps its template's icon unless told.
    virtual void SetShareIconForTarget(bool android) = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void OnShareButtonClicked() = 0;
    virtual void OnMoreActionButtonClicked() = 0;
    virtual void OnPlayPauseButtonClicked() = 0;
    virtual void OnPerformanceProgressSeek(float progress) = 0;
    virtual void UpdatePerformanceProgressAndTime() = 0;
  };
};

// "05 jan.", "12 may", "12 mai": the day in UTC and the month as the locale names it (a tag such as "de-DE"),
// in lower case and cut to three letters and a dot when longer.
std::string FormatCreationDate(int64_t unixMillis, const std::string& locale);

class PerformanceItemPresenter final : public PerformanceItemContract::Presenter {
 public:
  ~PerformanceItemPresenter() override;
  // The list hands the row its take and services.
  void HandleDataChange(const PerformanceItemConfig& config);
  // A row view is bound: it shows this take and follows the player until it is abandoned.
  void PrepareView(host::Node& viewObject);
  // The row view goes back to the pool: the cover still on its way is cancelled, so that it never lands on
  // the take the view shows next.
  void AbandonView();
  // The row view is being destroyed with the list: let go of it without touching it.
  void ForgetView();

  void OnShareButtonClicked() override;
  void OnMoreActionButtonClicked() override;
  void OnPlayPauseButtonClicked() override;
  void OnPerformanceProgressSeek(float progress) override;
  void UpdatePerformanceProgressAndTime() override;

  const Performance& GetPerformance() const { return _performance; }

 private:
  bool IsLoaded() const;
  bool IsBoundPerformancePlaying() const;
  void SyncPlayingState(bool playing);
  void Redraw(float currentTime);

  PerformanceItemContract::View* _view = nullptr;
  Performance _performance;
  PerformanceReferencesPack _services;
  std::shared_ptr<QUV::Kit::UiKit::DistantTexture::ITextureCall> _coverCall;
  host::Subscription _playingState;
};

// The records list's entry for one take: the recycler lends it a row view while the row is near the visible
// window, and it hands the view to the take's presenter for that time.
struct PerformanceRowConfig final : QUV::Kit::UiKit::Recycler::RecyclableEntryConfig {
  PerformanceItemConfig item;
};

class PerformanceRowEntry final : public QUV::Kit::UiKit::Recycler::RecyclableEntry {
 public:
  PerformanceItemPresenter& Presenter() { return _presenter; }

 protected:
  void HandleDataChange() override;
  void PrepareView(const QUV::Kit::UiKit::Recycler::RecyclableEntryConfig& data) override;
  void AbandonView() override;
  void HandleVisibilityChange() override {}

 private:
  PerformanceItemPresenter _presenter;
};

class PerformanceItemViewBehaviour final : public host::Component, public PerformanceItemContract::View {
 public:
  void SetPresenter(PerformanceItemContract::Presenter* presenter) override;
  void SetPerformanceTitle(const std::string& title) override;
  void SetPerformanceCreationDate(const std::string& date) override;
  void SetPerformanceDuration(const std::string& duration) override;
  host::ui::Image& PerformanceCover() override { return *_performanceCover; }
  void SetPlayPauseButtonState(bool playing) override;
  void SetPerformanceProgress(float progress) override;
  void SetPerformanceProgressState(bool active) override;
  void SetCurrentTime(const std::string& time) override;
  void SetShareIconForTarget(bool android) override;

  void OnShareButtonClicked();
  void OnMoreActionButtonClicked();
  void OnPlayPauseButtonClicked();

  // Set by the template.
  host::ui::Text* _performanceTitle = nullptr;
  host::ui::Text* _performanceCreationDate = nullptr;
  host::ui::Text* _performanceCurrentTime = nullptr;
  host::ui::Text* _performanceDuration = nullptr;
  host::ui::Image* _performanceCover = nullptr;
  host::ui::Text* _playPauseButtonImage = nullptr;
  Common::InteractableSlider* _progressSlider = nullptr;
  host::ui::Text* _shareIcon = nullptr;
  std::string _playIcon = "play_arrow", _pauseIcon = "stop";
  std::string _shareAndroid = "share", _shareIos = "ios_share";

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static host::Routine UpdateProgress(PerformanceItemViewBehaviour* self);

  PerformanceItemContract::Presenter* _presenter = nullptr;
  std::optional<host::RoutineId> _updateProgressRoutine;
  bool _progressActive = false;  // the row's take is the one playing
  host::Subscription _slideEnd;
};

// One row view, inactive, for the list to pool.
host::NodePtr PerformanceItemTemplate();

}  // namespace TreskScripts::Performance
