#pragma once
// The composition root of every application-wide service. One component of the launch scene builds the
// services once, in a fixed order, owns them for the life of the process and hands them out here. This header
// only names the services: the file that builds the graph is the one that knows them all. Main thread.
#include "host/scene/Component.h"

namespace QUV::Kit::BaseKit {
class InstallationIdProvider;
}
namespace QUV::Kit::BaseKit::Async {
class AsyncJobExecutorBehaviour;
}
namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}
namespace QUV::Kit::BaseKit::MarketDistributions {
class IMarketDistributionProvider;
}
namespace QUV::Kit::BaseKit::Network {
class UrlLibrary;
}
namespace QUV::Kit::LocalizationKit {
class ILocalizationManager;
}
namespace QUV::Kit::EventKit {
class EventSender;
class ConfigEventInterceptor;
}  // namespace QUV::Kit::EventKit
namespace QUV::Kit::RemoteConfigKit {
class RemoteConfigResolver;
}
namespace QUV::Kit::AbtestKit {
class AbTestResolver;
}
namespace QUV::Kit::UiKit::DistantTexture {
class IDistantTextureManager;
}
namespace Quv::Kit::QuvFiles {
class IQuvFilesManager;
}
namespace QUV::Audio {
class AudioPlayer;
}
namespace TreskScripts::Event {
class EventManager;
class AmplitudeSender;
}  // namespace TreskScripts::Event
namespace TreskScripts::Rating {
class RatingManager;
}
namespace TreskScripts::QUVFiles {
class DistantSamplePackContentManager;
}
namespace GorrinScripts {
class SamplePackRepository;
class CategoryManager;
class CatalogueConfigManager;
}  // namespace GorrinScripts
namespace GorrinScripts::Haptics {
class IHapticManager;
}
namespace QUV::Kit::DynamicScreens::GlobalOffer {
class IAccountManager;
}
namespace QUV::GlobalOffer {
class DynamicScreenHelper;
}
namespace QUV::Kit::DynamicScreens {
class DynamicScreensKitFacade;
}
namespace host {
class RectTransform;
}
namespace GorrinScripts::AdminPanel {
class IAdminPanel;
}
namespace QUVKits::AdsManager::Manager {
class IAdsManager;
}

namespace TreskScripts::Quality {
class QualityManager;
class ScreenHelper;
}  // namespace TreskScripts::Quality

namespace TreskScripts::ApplicationPackage {

class ApplicationGraph : public host::Component {
 public:
  // The single instance; raises InvalidOperation when the launch scene has not made one.
  static ApplicationGraph& Get();
  static bool Exists();
  // False until every service is built, then true for the life of the process.
  static bool Initialized();

  // The rectangle of the graph's scene object.
  static host::RectTransform& GetTransform();
  // Each getter answers null for a service the build has not reached yet.
  static QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour* GetAsyncJobExecutorBehaviour();
  static TreskScripts::Event::EventManager* GetEventManager();
  static TreskScripts::Event::AmplitudeSender* GetAmplitudeManager();
  static QUV::Kit::BaseKit::Devices::DeviceManager* GetDeviceManager();
  static TreskScripts::Rating::RatingManager* GetRatingManager();
  static QUV::Kit::LocalizationKit::ILocalizationManager* GetLocalizationManager();
  static QUV::Kit::RemoteConfigKit::RemoteConfigResolver* GetRemoteConfigResolver();
  static QUV::Kit::BaseKit::MarketDistributions::IMarketDistributionProvider* GetMarketDistributionProvider();
  static QUV::Kit::BaseKit::Network::UrlLibrary* GetUrlLibrary();
  static QUV::Kit::AbtestKit::AbTestResolver* GetAbTestResolver();
  static QUV::Kit::EventKit::ConfigEventInterceptor* GetEventInterceptorApp();
  static QUV::Kit::EventKit::EventSender* GetEventSender();
  static QUV::Kit::UiKit::DistantTexture::IDistantTextureManager* GetDistantTextureDisplayer();
  static Quv::Kit::QuvFiles::IQuvFilesManager* GetQuvFilesManager();
  static TreskScripts::QUVFiles::DistantSamplePackContentManager* GetQUVDistantSamplePackManager();
  static QUV::Audio::AudioPlayer* GetPerformanceSoundPlayer();
  static QUV::Audio::AudioPlayer* GetPreviewSoundPlayer();
  static GorrinScripts::CategoryManager* GetCategoryManager();
  static GorrinScripts::SamplePackRepository* GetSamplePackRepository();
  static GorrinScripts::CatalogueConfigManager* GetCatalogConfigManager();
  static GorrinScripts::Haptics::IHapticManager* GetHapticManager();
  static QUV::Kit::DynamicScreens::GlobalOffer::IAccountManager* GetDsAccountManager();
  static QUV::GlobalOffer::DynamicScreenHelper* GetDynamicScreenHelper();
  static QUV::Kit::DynamicScreens::DynamicScreensKitFacade* GetDynamicScreenKitFacade();
  static GorrinScripts::AdminPanel::IAdminPanel* GetAdminPanel();
  static QUVKits::AdsManager::Manager::IAdsManager* GetAdsManager();
  static TreskScripts::Quality::QualityManager* GetQualityManager();
  static TreskScripts::Quality::ScreenHelper* GetScreenHelper();
  // The local onboarding is switched off.
  static bool IsCustomOnboarding() { return false; }

 protected:
  // What the getters answer, filled in as the build goes. The services themselves are owned by the graph's
  // builder, which alone sees their types.
  struct Registry {
    QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour* asyncJobExecutor = nullptr;
    TreskScripts::Event::EventManager* eventManager = nullptr;
    TreskScripts::Event::AmplitudeSender* amplitudeManager = nullptr;
    QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager = nullptr;
    TreskScripts::Rating::RatingManager* ratingManager = nullptr;
    QUV::Kit::LocalizationKit::ILocalizationManager* localizationManager = nullptr;
    QUV::Kit::RemoteConfigKit::RemoteConfigResolver* remoteConfigResolver = nullptr;
    QUV::Kit::BaseKit::MarketDistributions::IMarketDistributionProvider* marketDistributionProvider = nullptr;
    QUV::Kit::BaseKit::Network::UrlLibrary* urlLibrary = nullptr;
    QUV::Kit::AbtestKit::AbTestResolver* abTestResolver = nullptr;
    QUV::Kit::EventKit::ConfigEventInterceptor* eventInterceptorApp = nullptr;
    QUV::Kit::EventKit::EventSender* eventSender = nullptr;
    QUV::Kit::UiKit::DistantTexture::IDistantTextureManager* distantTextureDisplayer = nullptr;
    Quv::Kit::QuvFiles::IQuvFilesManager* quvFilesManager = nullptr;
    TreskScripts::QUVFiles::DistantSamplePackContentManager* distantSamplePackContentManager = nullptr;
    QUV::Audio::AudioPlayer* performanceSoundPlayer = nullptr;
    QUV::Audio::AudioPlayer* previewSoundPlayer = nullptr;
    GorrinScripts::CategoryManager* categoryManager = nullptr;
    GorrinScripts::SamplePackRepository* samplePackRepository = nullptr;
    GorrinScripts::CatalogueConfigManager* catalogueConfigManager = nullptr;
    GorrinScripts::Haptics::IHapticManager* hapticManager = nullptr;
    QUV::Kit::DynamicScreens::GlobalOffer::IAccountManager* dsAccountManager = nullptr;
    QUV::GlobalOffer::DynamicScreenHelper* dynamicScreenHelper = nullptr;
    QUV::Kit::DynamicScreens::DynamicScreensKitFacade* dynamicScreenKitFacade = nullptr;
    GorrinScripts::AdminPanel::IAdminPanel* adminPanel = nullptr;
    QUVKits::AdsManager::Manager::IAdsManager* adsManager = nullptr;
    TreskScripts::Quality::QualityManager* qualityManager = nullptr;
    TreskScripts::Quality::ScreenHelper* screenHelper = nullptr;
    bool initialized = false;
  };

  // The builder registers the instance when it is created and withdraws it when it is destroyed.
  static void Register(ApplicationGraph* graph);
  static void Withdraw(ApplicationGraph* graph);

  Registry _registry;
};

}  // namespace TreskScripts::ApplicationPackage
