#pragma once
// The records tab of the catalogue screen: the user's takes, newest first, and the packs used lately. With
// no take it shows an invitation to record a first one. The tab follows the store and the recently used
// packs through their events, also while it is hidden. Main thread.
#include "app/packs/GorrinSamplePack.h"
#include "app/recordings/screens/PerformanceItem.h"
#include "app/recordings/screens/RecordingScreensServices.h"
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/scene/Node.h"

#include <memory>
#include <vector>

namespace TreskScripts::RecentlyUsed {
class RecentlyUsedSamplePackManager;
}

namespace TreskScripts::Catalogue {

struct RecordsTabServices {
  Performance::RecordingScreensServices recordings;
  Sample::SampleManager* sampleManager = nullptr;
  RecentlyUsed::RecentlyUsedSamplePackManager* recentlyUsedSamplePackManager = nullptr;
};

struct RecordsTabContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void ShowEmptyView() = 0;
    virtual void HideEmptyView() = 0;
    virtual void ShowPerformances(const std::vector<Performance::Performance>& performances) = 0;
    virtual void HidePerformances() = 0;
    virtual void ShowRecentlyUsedPacks(const std::vector<Gorrin::GorrinSamplePackPtr>& packs) = 0;
  };
};

class RecordsTabPresenter {
 public:
  // Every service is required. Shows the store's takes and the recent packs at once, then follows them.
  RecordsTabPresenter(RecordsTabContract::View* view, const RecordsTabServices& services);
  void OnFirstRecordButtonClicked();
  void Destroy();

 private:
  void SyncViewWithPerformances();
  void UpdateRecentlyUsed();

  RecordsTabContract::View* _view;
  RecordsTabServices _services;
  host::Subscription _performancesChanged, _recentlyUsedChanged;
};

class RecordsTabView final : public host::Component, public RecordsTabContract::View {
 public:
  static constexpr float IPAD_RECYCLERVIEW_WIDTH = 2285;

  // What the catalogue screen calls when the user switches tabs.
  void Show();
  void Hide();

  void ShowEmptyView() override;
  void HideEmptyView() override;
  void ShowPerformances(const std::vector<Performance::Performance>& performances) override;
  void HidePerformances() override;
  void ShowRecentlyUsedPacks(const std::vector<Gorrin::GorrinSamplePackPtr>& packs) override;
  void OnFirstRecordButtonClicked();

  // The rows on screen, in list order; for the tab's owner and its tests.
  const std::vector<std::unique_ptr<Performance::PerformanceItemPresenter>>& Rows() const { return _rows; }

  // Set by the template.
  RecordsTabServices _services;
  host::Node* _emptyView = nullptr;
  host::Node* _recordsList = nullptr;  // the scrolling area
  host::Node* _recordsContent = nullptr;
  host::Node* _recentlyUsedList = nullptr;
  host::Node* _recentlyUsedContent = nullptr;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void DetachAllRows();

  std::unique_ptr<RecordsTabPresenter> _presenter;
  std::vector<std::unique_ptr<Performance::PerformanceItemPresenter>> _rows;
};

// Builds the tab's content, named "RecordsTab", into the catalogue screen's slot and returns its view.
RecordsTabView& BuildRecordsTabContent(host::Node& slot, const RecordsTabServices& services);

}  // namespace TreskScripts::Catalogue
