#pragma once
// A text whose button opens an address in the browser. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"

#include <string>

namespace host::ui {
class Button;
}

namespace GorrinScripts::Onboarding {

class HyperlinkText final : public host::Component {
 public:
  host::ui::Button* _button = nullptr;
  std::string _url;

 protected:
  void OnCreate() override;

 private:
  host::Subscription _click;
};

}  // namespace GorrinScripts::Onboarding
