#pragma once
// The application's consent pop-up: the kit's dialog with our texts, drawn at 0.6 of its size on a 4:3
// screen. Main thread.
#include "host/scene/Component.h"
#include "host/scene/Node.h"
#include "kits/ads-kit/consent/AdsGdprRender.h"

namespace GorrinScripts::Ads {

class GorrinConsentDialog final : public host::Component {
 public:
  static constexpr float TabletScale = 0.6f;
  host::Node* _popupContainer = nullptr;  // holds the pop-up's content

 protected:
  void OnCreate() override;
};

// The texts of the pop-up in the current language.
QUVKits::AdsManager::Helper::ConsentTexts LocalizedConsentTexts();
// The pop-up's template as the consent renderer copies it.
host::NodePtr GorrinConsentDialogTemplate();

}  // namespace GorrinScripts::Ads
