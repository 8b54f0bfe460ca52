/*
 * At creation, subscribes to the link clicks of the text on its node; each click maps the link id
 * to an address from the build settings and opens it unless it is empty.
 */
#include "app/shell/widgets/TextMeshProLinkClickHandler.h"

#include "app/shell/BuildSettings.h"
#include "host/core/Log.h"
#include "host/device/OpenUrl.h"
#include "host/scene/Node.h"
#include "host/ui/Text.h"

namespace TreskScripts::Common {

std::string TextMeshProLinkClickHandler::AddressOf(const std::string& linkId) {
  const auto& settings = ApplicationPackage::BuildSettings::Current();
  if (linkId == "link1" || linkId == "link2") return settings.termsOfServiceUrl;
  if (linkId == "link3") return settings.privacyUrl;
  return {};
}

void TextMeshProLinkClickHandler::OnCreate() {
  auto* text = GetNode().GetComponent<host::ui::Text>();
  // A node without a text is logged and left unsubscribed rather than raising an error.
  if (!text) {
    host::log::Error("TextMeshProLinkClickHandler on {} has no text", GetNode().Name());
    return;
  }
  _click = text->LinkClicked().Subscribe([](const std::string& id) {
    std::string address = AddressOf(id);
    if (!address.empty()) host::device::OpenUrl(address);
  });
}

}  // namespace TreskScripts::Common
