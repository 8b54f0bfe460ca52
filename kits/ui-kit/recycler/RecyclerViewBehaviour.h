#pragma once
// The recycler's component on its scroll view: it holds the list's settings, forwards scroll movements,
// drags and frame ticks to the presenter, and answers what the presenter asks of the view. The component's
// rectangle has the viewport's size and pivot; the scroll view's content is the parent of every entry view.
// Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/scene/Ref.h"
#include "kits/ui-kit/recycler/RecyclerViewPresenter.h"

#include <memory>
#include <optional>

namespace host::ui {
class ScrollRect;
class RectMask;
}  // namespace host::ui

namespace QUV::Kit::UiKit::Recycler {

class RecyclerViewBehaviour final : public host::Component, public RecyclerViewContract::View {
 public:
  // Settings: set before the component is created.
  RecyclerSettings _settings;
  host::ui::ScrollRect* _scrollRect = nullptr;
  host::ui::RectMask* _mask = nullptr;

  // The list's presenter, made on first use with the settings as they are then.
  RecyclerView& LetMeTalkToYourManager();
  RecyclerViewPresenter& Presenter();

  // RecyclerViewContract::View
  float GetRecyclerOffset() override;
  float ReadScrollVelocity() override;
  void CutScrollInertia() override;
  void DisableMasking() override;
  host::Vec2 GetRecyclerSize() override;
  host::Node& GetVisibleRoot() override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnRectChanged() override;

 private:
  void SafetyChecks();
  void OnScrolled();
  bool Vertical() const { return _settings.direction == Direction::Vertical; }

  std::unique_ptr<RecyclerViewPresenter> _presenter;
  std::optional<float> _positionOffset;
  float _previousPosition = 0;
  host::Subscription _valueChanged, _beginDrag, _endDrag;
};

}  // namespace QUV::Kit::UiKit::Recycler
