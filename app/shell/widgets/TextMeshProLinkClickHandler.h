#pragma once
// Opens the terms of service from the links of a rich text: "link1" and "link2" open the terms, "link3" the
// privacy part of the same page; other ids do nothing. The text on the same node finds the link under the
// pointer. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"

#include <string>

namespace TreskScripts::Common {

class TextMeshProLinkClickHandler final : public host::Component {
 public:
  // The address a link id opens, or empty for an id that opens nothing.
  static std::string AddressOf(const std::string& linkId);

 protected:
  void OnCreate() override;

 private:
  host::Subscription _click;
};

}  // namespace TreskScripts::Common
