#pragma once
// A debug overlay that draws a marker under the finger or the mouse while it is down, so that recordings of
// the screen show where it was touched. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/scene/Geometry.h"
#include "host/scene/Node.h"
#include "host/scene/Ref.h"

#include <functional>
#include <map>

namespace host::ui {
class Canvas;
}

namespace TreskScripts::ClickScreen {

// Every frame: the position of the first finger still down (in screen pixels, y upwards), or that none is.
class ClickDetector final : public host::Component {
 public:
  host::Event<host::Vec2>& OnPointerDownEvent() { return _down; }
  host::Event<>& OnPointerUpEvent() { return _up; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  std::map<int, host::Vec2> _held;  // by pointer id; the lowest id is the first finger, the mouse is 0
  host::Event<host::Vec2> _down;
  host::Event<> _up;
  host::Subscription _input;
};

class ClickScreenBehavior final : public host::Component {
 public:
  static constexpr const char* ShouldDisplay = "ShouldDisplay";

  void OnPointerDown(host::Vec2 position);
  void OnPointerUp();
  bool Displaying() const { return _shouldDisplay; }

  // Set by the template.
  host::ui::Canvas* _canvas = nullptr;
  ClickDetector* _clickDetector = nullptr;
  host::Node* _clickZone = nullptr;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool _shouldDisplay = false;
  host::Subscription _downSubscription, _upSubscription;
};

// The one overlay instance, made inactive under its holder from the template.
class ClickScreenInstanceManager {
 public:
  // A missing template raises the precondition error.
  ClickScreenInstanceManager(host::Node& holder, const std::function<host::NodePtr()>& clickScreenTemplate);
  void SetScreenVisibility(bool visible);
  host::Node* Instance() const { return _clickScreenInstance.Get(); }

 private:
  host::Ref<host::Node> _clickScreenInstance;
};

}  // namespace TreskScripts::ClickScreen
