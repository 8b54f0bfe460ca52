#pragma once
// The effects footer's XY area: a square the user touches and drags in to steer the current effect, arrows
// through the four effects with the effect's name between them, and a hold button. The finger is followed by
// `CursorTeleportation`, which reads every pointer, mouse included. Main thread.
#include "app/audio/AudioEngine.h"
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/scene/Geometry.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace TreskScripts::Event {
class EventManager;
class AmplitudeSender;
}  // namespace TreskScripts::Event
namespace QUV::Kit::LocalizationKit {
class ILocalizationManager;
}
namespace host::ui {
class CustomGraphic;
class Image;
class Text;
struct PaintContext;
}  // namespace host::ui

namespace GorrinScripts::Fx {

class FxManager;
using QUVAudio::FxFilter;

// The localisation key of an effect's name; std::out_of_range naming "filter" for another value.
const char* FxNameKey(FxFilter filter);

struct FxAreaContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void SetFilterHoldStatus(bool holding) = 0;
    virtual void SetFilterName(const std::string& name) = 0;
    virtual void ResetEffectCursor(host::Vec2 audioPosition) = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void OnEffectCursorMove(host::Vec2 newPosition) = 0;
    virtual void OnNextFilterClicked() = 0;
    virtual void OnHoldClicked() = 0;
    virtual void OnPreviousFilterClicked() = 0;
    virtual void OnCursorDown() = 0;
    virtual void OnCursorUp() = 0;
    virtual void Refresh() = 0;
  };
};

class FxAreaPresenter final : public FxAreaContract::Presenter {
 public:
  // None may be null.
  FxAreaPresenter(FxAreaContract::View* view, FxManager* fxManager, TreskScripts::Event::EventManager* eventManager,
                  TreskScripts::Event::AmplitudeSender* amplitudeManager,
                  QUV::Kit::LocalizationKit::ILocalizationManager* localizationManager);

  void OnEffectCursorMove(host::Vec2 newPosition) override;
  void OnNextFilterClicked() override;
  void OnHoldClicked() override;
  void OnPreviousFilterClicked() override;
  void OnCursorDown() override;
  void OnCursorUp() override;
  // Takes the manager's current effect first: after a pack's saved state is restored, the area must name
  // and steer the effect the group switches edit.
  void Refresh() override;
  FxFilter CurrentFilter() const { return _currentFilter; }

 private:
  void ChangeFilter(int index);

  FxAreaContract::View* _view;
  FxManager* _fxManager;
  TreskScripts::Event::EventManager* _eventManager;
  TreskScripts::Event::AmplitudeSender* _amplitudeManager;
  QUV::Kit::LocalizationKit::ILocalizationManager* _localizationManager;
  FxFilter _currentFilter = FxFilter::Filter;
};

class FxAreaView final : public host::Component, public FxAreaContract::View {
 public:
  void SetFilterHoldStatus(bool holding) override;
  void SetFilterName(const std::string& name) override;
  void ResetEffectCursor(host::Vec2 audioPosition) override;

  void Refresh();
  void HandleCursorDown();
  void HandleCursorUp();
  void HandleFilterNext();
  void HandleFilterPrevious();
  void HandleHoldClick();
  // The effect position the cursor stands for: x 0 to 1 left to right, y 0 at the top and 1 at the bottom.
  host::Vec2 CursorEffectPosition() const;
  FxAreaPresenter* Presenter() const { return _presenter.get(); }
  // Recent cursor positions in the area's local units, oldest first; the trail paints them.
  const std::deque<host::Vec2>& Trail() const { return _trail; }
  // Drawn by the template's graphics over the cursor's area.
  void PaintTrail(const host::ui::PaintContext& context) const;
  void PaintFace(const host::ui::PaintContext& context) const;

  // Set by the template.
  FxManager* fxManager = nullptr;
  TreskScripts::Event::EventManager* eventManager = nullptr;
  TreskScripts::Event::AmplitudeSender* amplitudeManager = nullptr;
  QUV::Kit::LocalizationKit::ILocalizationManager* localizationManager = nullptr;
  host::Node* cursorTransform = nullptr;  // a child of the area, anchored at its centre
  host::Node* cursorArea = nullptr;       // pivot at its bottom centre
  host::Node* cursorTrail = nullptr;  // stretched over the cursor's area, with a CustomGraphic that paints the trail
  host::ui::Image* cursor = nullptr;
  host::ui::Text* cursorLock = nullptr;  // shown on the cursor while the effect is held
  // Stretched over the touch zone, under the cursor: a drawing of what the current effect does where the
  // cursor stands.
  host::ui::CustomGraphic* face = nullptr;
  host::ui::Image* zoneBackground = nullptr;
  // The touch zone reaches down over the room a raised footer leaves above the bottom bar, so a tall phone's
  // area is as tall as its shape allows. `footerRestY` is the footer's place before it is raised.
  host::Node* touchZone = nullptr;
  float footerRestY = 0;
  float footerMargin = 0;
  host::ui::Text* currentFxLabel = nullptr;
  host::ui::Text* holdButtonIcon = nullptr;
  host::ui::Image* holdButtonBackground = nullptr;
  // What each axis of the current effect steers, with the value the cursor sets on it.
  host::ui::Text* xReadout = nullptr;
  host::ui::Text* yReadout = nullptr;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  static host::Routine PlaceWhenSized(FxAreaView* self, host::Vec2 position);
  void Place(host::Vec2 position);
  host::Vec2 CursorLocal() const;
  void BuildPresenter();
  void ShowReadout();
  void FitZone();

  std::unique_ptr<FxAreaPresenter> _presenter;
  host::Vec2 _lastCursor{-1e9f, -1e9f};
  std::deque<host::Vec2> _trail;
  bool _holding = false;
  std::optional<FxFilter> _readoutFilter;
  host::Vec2 _readoutAt{-1, -1};
  std::optional<host::Vec2> _zoneRest;  // the zone's size and place as the template made them
};

// Follows the first pointer from the frame it lands on the node named "FxTouchZone" until it is released,
// moving the cursor there, kept inside the world limits.
class CursorTeleportation final : public host::Component {
 public:
  static constexpr const char* TouchZoneName = "FxTouchZone";

  FxAreaView* fxArea = nullptr;
  host::Node* cursor = nullptr;
  host::Node* worldLimitRectTransform = nullptr;
  bool Pressed() const { return _pressed; }

 protected:
  void OnUpdate() override;

 private:
  bool _pressed = false;
  int _pointer = -1;
};

}  // namespace GorrinScripts::Fx
