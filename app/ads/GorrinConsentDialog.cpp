/*
 * Builds the kit's consent dialog with localized texts and attaches a component that shrinks its
 * pop-up on 4:3 screens. The template function passes the kit dialog's container to that
 * component, whose OnCreate reads it, so both work on the same node.
 */
#include "app/ads/GorrinConsentDialog.h"

#include "app/shell/ApplicationGraph.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/localization-kit/ILocalizationManager.h"

namespace GorrinScripts::Ads {

using TreskScripts::ApplicationPackage::ApplicationGraph;

void GorrinConsentDialog::OnCreate() {
  auto* devices = ApplicationGraph::GetDeviceManager();
  // With no container or no device manager, the pop-up keeps the size the kit gave it.
  if (!_popupContainer || !devices) return;
  if (devices->GetScreenRatio() == QUV::Kit::BaseKit::ScreenRatio::ratio_4_3)
    _popupContainer->Rect().SetLocalScale({TabletScale, TabletScale});
}

QUVKits::AdsManager::Helper::ConsentTexts LocalizedConsentTexts() {
  QUVKits::AdsManager::Helper::ConsentTexts texts;
  auto* localization = ApplicationGraph::GetLocalizationManager();
  if (!localization) return texts;  // the kit's own English
  texts.title = localization->GetLocalizedValue("ads_consent_title");
  texts.description = localization->GetLocalizedValue("ads_consent_description");
  texts.accept = localization->GetLocalizedValue("ads_consent_accept");
  texts.decline = localization->GetLocalizedValue("ads_consent_decline");
  return texts;
}

host::NodePtr GorrinConsentDialogTemplate() {
  auto root = QUVKits::AdsManager::Helper::ConsentDialogTemplate(LocalizedConsentTexts());
  // The lookup may give null; the container is then null too, and OnCreate leaves the scale alone.
  auto* dialog = root->GetComponent<QUVKits::AdsManager::Helper::QUVConsentDialog>();
  root->AddComponent<GorrinConsentDialog>()._popupContainer = dialog ? dialog->_popupContainer : nullptr;
  return root;
}

}  // namespace GorrinScripts::Ads
