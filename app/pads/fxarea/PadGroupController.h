#pragma once
// One group of four pads: it gives its pads their ids and looks, and while the effects footer is open shows
// the group's send switch for the current effect ("ON"/"OFF"). The engine holds the send; the switch shows
// what the engine reports. Main thread.
#include "app/pads/view/PadView.h"
#include "host/core/Event.h"
#include "host/scene/Component.h"

#include <vector>

namespace GorrinScripts::Fx {
class FxManager;
}
namespace host::ui {
class Image;
class Text;
}  // namespace host::ui

namespace GorrinScripts::Fx {

enum class PadGroupSide { None = 0, Left = 1, Right = 2 };

class PadGroupController final : public host::Component {
 public:
  void Init(FxManager* fxManager);
  void RefreshGroupStatus();
  void SetFxFeatureEnabled(bool enabled);
  void SetPosition(float x, float y);
  void SetGroupFxEnabled(bool enabled);
  void HandleFxGroupClick();
  host::Rect GetCurrentSize() const;

  const std::vector<TreskScripts::Pad::PadView*>& PadViews() const { return padViews; }
  bool FxFeatureDisplayed() const { return _fxFeatureOn; }
  bool FxGroupOn() const { return _groupFxOn; }
  int GroupID() const { return groupId; }

  // Set by the template.
  host::Node* fxGroup = nullptr;  // the switch
  host::ui::Image* fxBackground = nullptr;
  host::ui::Text* fxStaticLabel = nullptr;
  host::ui::Text* fxStatus = nullptr;
  host::ui::Image* stroke = nullptr;
  std::vector<TreskScripts::Pad::PadView*> padViews;
  host::render::Color activeColor;
  host::render::Color inactiveColor;
  Pad::PadSprite activePadSprite;
  Pad::PadSprite inactivePadSprite;
  host::render::Color fxOnBackground;
  host::render::Color fxOffBackground;
  int startingMidiId = 0;
  int groupId = 0;
  PadGroupSide side = PadGroupSide::None;

 private:
  FxManager* _fxManager = nullptr;
  host::Subscription _focused;
  bool _fxFeatureOn = false;
  bool _groupFxOn = false;
};

}  // namespace GorrinScripts::Fx
