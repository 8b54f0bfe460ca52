/*
 * Declares components that take their inputs through public fields. Those with a recycler need the
 * behaviour pointer before OnStart, which derives _recyclerView from it; the removal and scroll
 * handlers use that result, so they must not run earlier. The grid's entries and its scroll
 * controls belong to separate components that meet only in the recycler they point at.
 */
#pragma once
// The recycler's and the safe area's demo scenes: each fills its list when its scene starts. Reached from no
// screen of the application; `rondix-demo` opens them. Main thread.
#include "kits/ui-kit/demo/DemoRows.h"
#include "kits/ui-kit/recycler/RecyclerView.h"

#include <vector>

namespace host::ui {
class Button;
class CanvasScaler;
class InputField;
}  // namespace host::ui

namespace QUV::Kit::UiKit::Recycler {
class RecyclerViewBehaviour;
}

namespace QUV::Kit::UiKit::Demo {

// What the two scenes with a single entry type share. The derived OnStart reads the first three
// fields and fills the last two.
struct DemoListBase : host::Component {
  Recycler::RecyclerViewBehaviour* _recyclerViewObject = nullptr;
  Recycler::EntryTemplate _demoRowTemplate;
  Sprite _demoSprite;
  std::vector<Recycler::RecyclerEntryPtr> _demoRows;
  Recycler::RecyclerView* _recyclerView = nullptr;
};

class DemoCatalogSceneMaster final : public DemoListBase {
 protected:
  void OnStart() override;
};

class DemoListSceneMaster final : public DemoListBase {
 protected:
  void OnStart() override;
};

class DemoGridSceneMaster final : public host::Component {
 public:
  static constexpr Color32 RED{255, 0, 0, 255};
  static constexpr Color32 GREEN{0, 255, 0, 255};
  static constexpr Color32 BLUE{0, 0, 255, 255};

  Recycler::RecyclerViewBehaviour* _recyclerViewObject = nullptr;
  Recycler::EntryTemplate _demoItemTemplate;
  Recycler::EntryTemplate _demoTitleTemplate;
  Sprite _demoSprite;
  // Each cell sits in exactly one colour list: 667 red, 667 green and 666 blue make 2000, with 250
  // titles beside them.
  std::vector<Recycler::RecyclerEntryPtr> _titleItems, _redItems, _greenItems, _blueItems;
  Recycler::RecyclerView* _recyclerView = nullptr;

  void RemoveRedEntries();
  void RemoveGreenEntries();
  void RemoveBlueEntries();

 protected:
  void OnStart() override;

 private:
  void Remove(std::vector<Recycler::RecyclerEntryPtr>& entries);
};

class DemoGridUiMaster final : public host::Component {
 public:
  // Either button may stay null and is then left unwired. Without an input field the handlers do
  // nothing.
  host::ui::Button* _scrollButton = nullptr;
  host::ui::Button* _centerButton = nullptr;
  host::ui::InputField* _inputField = nullptr;
  Recycler::RecyclerViewBehaviour* _recyclerViewHolder = nullptr;
  Recycler::RecyclerView* _recyclerView = nullptr;

  void HandleScrollClick();
  void HandleCenterClick();

 protected:
  void OnStart() override;

 private:
  std::optional<int> Index() const;
  std::vector<host::Subscription> _clicks;
};

class SafeAreaDemoScreenBehaviour final : public host::Component {
 public:
  // The first size of each orientation's pair is the one chosen when the current resolution
  // matches neither.
  static constexpr host::Vec2 Resolution1242X2208{1242, 2208};
  static constexpr host::Vec2 Resolution1080X1920{1080, 1920};
  static constexpr host::Vec2 Resolution2208X1242{2208, 1242};
  static constexpr host::Vec2 Resolution1920X1080{1920, 1080};
  host::ui::CanvasScaler* _canvasScaler = nullptr;

  void OnChangeCanvasSizeButtonClicked();
};

}  // namespace QUV::Kit::UiKit::Demo
