#pragma once
// A component that fails on purpose every 501st frame, to check that crash reports arrive. Main thread.
#include "host/scene/Component.h"

class CrashTester final : public host::Component {
 public:
  int updatesBeforeException = 0;

 protected:
  void OnStart() override { updatesBeforeException = 500; }
  void OnUpdate() override;
};

namespace TreskScripts::Common {

// A view that shows and hides itself in its own way.
class SimpleViewBehavior : public host::Component {
 public:
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// Marks a template's object for tablets; the tablet look comes from the templates themselves.
class IpadScreenAdapter final : public host::Component {};

}  // namespace TreskScripts::Common
