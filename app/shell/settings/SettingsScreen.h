#pragma once
// The settings tab of the catalogue: the product's icon and name, the version, and two rows that open the
// terms of service and the privacy policy in the browser. Its layout is set once, for the screen's ratio
// class, the first time it runs. Main thread.
#include "app/shell/BuildSettings.h"
#include "app/shell/screens/TabBehaviour.h"
#include "host/scene/Geometry.h"
#include "kits/base-kit/devices/DeviceManager.h"

#include <functional>
#include <memory>
#include <string>

namespace host::ui {
class Text;
class LayoutElement;
class HorizontalLayoutGroup;
class CanvasScaler;
}  // namespace host::ui
namespace host {
class RectTransform;
}
namespace QUV::Kit::LocalizationKit {
class ILocalizationManager;
}

namespace GorrinScripts::SettingsScreen {

struct SettingsContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void OnTosClicked() = 0;
    virtual void OnPpClicked() = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void OnTosClicked() = 0;
    virtual void OnPpClicked() = 0;
  };
};

// The pages the two rows open: the build's, the same the onboarding's links open.
struct SettingsLinks {
  std::string termsOfService = TreskScripts::ApplicationPackage::BuildSettings::Current().termsOfServiceUrl;
  std::string privacyPolicy = TreskScripts::ApplicationPackage::BuildSettings::Current().privacyUrl;
  // Opens an address in the browser; the device's opener when empty.
  std::function<void(const std::string&)> open;
};

class SettingsPresenter final : public SettingsContract::Presenter {
 public:
  explicit SettingsPresenter(SettingsLinks links) : _links(std::move(links)) {}
  void OnTosClicked() override { Open(_links.termsOfService); }
  void OnPpClicked() override { Open(_links.privacyPolicy); }

 private:
  void Open(const std::string& url) const;
  SettingsLinks _links;
};

class SettingsScreen final : public TreskScripts::Catalogue::TabBehaviour, public SettingsContract::View {
 public:
  // Set by the template.
  host::ui::Text* _appVersion = nullptr;
  host::ui::LayoutElement* _vornIconLayoutElement = nullptr;
  host::ui::Text* _mainTitle = nullptr;
  host::RectTransform* _version = nullptr;
  host::ui::Text* _tosText = nullptr;
  host::ui::Text* _policyText = nullptr;
  host::ui::HorizontalLayoutGroup* _layoutGroup = nullptr;
  host::RectTransform* _termsRectTransform = nullptr;
  host::RectTransform* _policyRectTransform = nullptr;
  host::RectTransform* _termsArrow = nullptr;
  host::RectTransform* _policyArrow = nullptr;
  host::RectTransform* _buttonList = nullptr;
  const QUV::Kit::BaseKit::Devices::DeviceManager* _deviceManager = nullptr;
  SettingsLinks _links;

  void OnTosClicked() override { _presenter->OnTosClicked(); }
  void OnPpClicked() override { _presenter->OnPpClicked(); }
  // The layout for a ratio class; a value outside the three classes takes the 18:9 one.
  void ManageTarget(QUV::Kit::BaseKit::ScreenRatio ratio);

 protected:
  void OnStart() override;

 private:
  void CreatePresenter() { _presenter = std::make_unique<SettingsPresenter>(_links); }
  void PlaceRows();

  std::unique_ptr<SettingsContract::Presenter> _presenter;
  host::ui::CanvasScaler* _canvasScaler = nullptr;
};

// The tab's subtree under `parent`, inactive; the node is named "SettingsTabView".
SettingsScreen& SettingsTemplate(host::Node& parent, const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                                 const QUV::Kit::LocalizationKit::ILocalizationManager* localization,
                                 SettingsLinks links = {});

// The version line: "V " and the application's version.
std::string VersionLine();

}  // namespace GorrinScripts::SettingsScreen
