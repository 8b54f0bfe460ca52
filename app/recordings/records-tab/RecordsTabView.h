#pragma once
// The records tab of the catalogue screen: the user's takes, newest first, and the packs used lately. With
// no take it shows an invitation to record a first one. The tab follows the store and the recently used
// packs through their events, also while it is hidden. Main thread.
#include "app/packs/GorrinSamplePack.h"
#include "app/recordings/records-tab/RecentPackCells.h"
#include "app/recordings/screens/PerformanceItem.h"
#include "app/recordings/screens/PerformanceReferencesPack.h"
#include "host/core/Event.h"
#include "host/core/Routine.h"
#include "host/scene/Component.h"
#include "host/scene/Node.h"

#include <memory>
#include <optional>
#include <vector>

namespace QUV::Kit::UiKit::Recycler {
class RecyclerView;
class RecyclerViewBehaviour;

}  // namespace QUV::Kit::UiKit::Recycler
namespace TreskScripts::RecentlyUsed {
class RecentlyUsedSamplePackManager;
}

namespace TreskScripts::Catalogue {

struct RecordsTabServices {
  Performance::PerformanceReferencesPack recordings;
  Sample::SampleManager* sampleManager = nullptr;
  RecentlyUsed::RecentlyUsedSamplePackManager* recentlyUsedSamplePackManager = nullptr;
  // Without cells the band of recently used packs stays hidden.
  std::shared_ptr<RecentPackCells> recentPackCells;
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

  // One presenter per take, in list order, whether or not its row is in sight; for the tab's owner and tests.
  std::vector<Performance::PerformanceItemPresenter*> Rows() const;

  // Set by the template.
  RecordsTabServices _services;
  host::Node* _emptyView = nullptr;
  host::Node* _recordsList = nullptr;  // the scrolling area
  QUV::Kit::UiKit::Recycler::RecyclerViewBehaviour* _recycler = nullptr;
  host::Node* _recentlyUsedTitle = nullptr;
  host::Node* _recentlyUsedList = nullptr;
  QUV::Kit::UiKit::Recycler::RecyclerViewBehaviour* _recentlyUsedRecycler = nullptr;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void DetachAllRows();
  static host::Routine ConfigureOnceLaidOut(RecordsTabView* self);
  static host::Routine ShowWhenConfigured(RecordsTabView* self);
  // Starts what waits for the layout, when the tab is on screen to run it.
  void ResumeWaiting();
  void FillList(const std::vector<Performance::Performance>& performances);

  std::unique_ptr<RecordsTabPresenter> _presenter;
  QUV::Kit::UiKit::Recycler::RecyclerView* _list = nullptr;
  std::vector<QUV::Kit::UiKit::Recycler::RecyclerEntryPtr> _entries;
  QUV::Kit::UiKit::Recycler::RecyclerView* _recentlyUsedView = nullptr;
  std::vector<QUV::Kit::UiKit::Recycler::RecyclerEntryPtr> _recentlyUsedPresenters;
  std::optional<host::RoutineId> _pendingShow;
  std::optional<host::RoutineId> _pendingConfigure;
  std::optional<std::vector<Performance::Performance>> _pendingTakes;
  bool _configured = false;
};

// Builds the tab's content, named "RecordsContent", into the catalogue screen's slot and returns its view; it
// follows the slot's visibility.
RecordsTabView& BuildRecordsTabContent(host::Node& slot, const RecordsTabServices& services);

}  // namespace TreskScripts::Catalogue
