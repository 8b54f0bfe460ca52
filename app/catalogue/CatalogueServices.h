#pragma once
// What the catalogue screens are built with. The pad scene's builder fills it from the two composition roots
// and hands it to the templates; tests fill it with real services of their own. Pointers are borrowed and
// outlive the screens. Main thread.
#include "app/shell/screens/ScreenReferences.h"
#include "host/core/Event.h"
#include "host/scene/Node.h"

#include <functional>
#include <string>

namespace TreskScripts::Audio::Preview {
class PreviewManager;
}
namespace TreskScripts::Performance {
class PerformancePlayer;
}
namespace TreskScripts::Ads::Depreciated {
class IBannerManager;
}
namespace QUV::Kit::LocalizationKit {
class ILocalizationManager;
}
namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}
namespace TreskScripts::Quality {
class ScreenHelper;
}
namespace GorrinScripts {
class CategoryManager;
class SamplePackRepository;
}  // namespace GorrinScripts
namespace GorrinScripts::Haptics {
class IHapticManager;
}
namespace Rating {
class Statistics;
}

namespace TreskScripts::Catalogue {

struct CatalogueServices : Screen::ScreenReferences {
  Audio::Preview::PreviewManager* previewManager = nullptr;
  Performance::PerformancePlayer* performancePlayer = nullptr;
  Ads::Depreciated::IBannerManager* bannerManager = nullptr;
  QUV::Kit::LocalizationKit::ILocalizationManager* localizationManager = nullptr;
  QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager = nullptr;
  // The screen quality by which covers are sized.
  const Quality::ScreenHelper* screenHelper = nullptr;
  GorrinScripts::CategoryManager* categoryManager = nullptr;
  GorrinScripts::SamplePackRepository* samplePackRepository = nullptr;
  GorrinScripts::Haptics::IHapticManager* hapticManager = nullptr;
  ::Rating::Statistics* statistics = nullptr;

  // The shell's toast: shows a text for a few seconds.
  std::function<void(const std::string& text)> showToast;
  // The shell's back key at navigation priority: the listener answers whether it consumed the press; the
  // listener stays registered while the subscription lives.
  std::function<host::Subscription(std::function<bool()> listener)> addBackListener;
  // Fills the records tab's content node; until the records feature registers one, the tab shows its empty state.
  std::function<void(host::Node& content)> buildRecordsTab;
  // Opens an address outside the application.
  std::function<void(const std::string& url)> openUrl;
  std::string crossPromoStoreUrl = "https://www.rondix.app/more";
};

}  // namespace TreskScripts::Catalogue
