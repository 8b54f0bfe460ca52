#pragma once
// Keeps room for the bottom banner on a screen's safe-area panel while the banner is asked for, and optionally
// a strip behind it. Sits on the panel's node; its settings are set by the screen's template before the node
// is activated. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/scene/Ref.h"

#include <memory>
#include <string>

namespace host {
class Node;
}
namespace host::render {
class Image;
}
namespace QUVKits::AdsManager::Manager {
class IAdsManager;
}
namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}

namespace TreskScripts::Ads {

class AdsBannerUiResizer final : public host::Component {
 public:
  static constexpr float DefaultBannerHeight = 176.64f;  // canvas units
  static constexpr float DefaultBannerHeight4_3 = 331.2f;
  static constexpr float StripImageMargin = 60;

  float _bannerHeightBase = DefaultBannerHeight;
  float _bannerHeight4_3 = DefaultBannerHeight4_3;
  bool _drawBannerBackground = false;
  // The place is kept for as long as the screen is up, banner or not: for a screen that a banner comes and goes
  // under (a pop-up over it hides the banner), whose layout would otherwise jump each time.
  bool _keepPlace = false;
  host::Node* _bannerBackgroundContainer = nullptr;  // required when the strip is drawn
  std::shared_ptr<const host::render::Image> _bannerBackgroundSprite;

  // The height reserved while the banner shows; known from the first frame on.
  float BannerHeight() const { return _bannerHeight; }
  void SynchronizeState(bool visible);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Resize(float height);
  void ShowBackground();

  bool PlaceHeld();

  float _bannerHeight = 0;
  bool _held = false;
  QUVKits::AdsManager::Manager::IAdsManager* _adsManager = nullptr;
  QUV::Kit::BaseKit::Devices::DeviceManager* _deviceManager = nullptr;
  host::Ref<host::Node> _bannerBackground;
  host::Subscription _bannerStateChanged;
};

// A panel stretched over `parent` that keeps clear of the safe area, and of the bottom banner while it shows;
// a screen that shows the banner puts its content in it.
host::Node& BannerSafeArea(host::Node& parent, std::string name = "SafeArea");

}  // namespace TreskScripts::Ads
