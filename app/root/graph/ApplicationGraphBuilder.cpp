/*
 * Builds the application's long-lived services and publishes them through a registry. OnCreate
 * claims the single place for this component and starts a routine, which waits for the crash
 * reporter's dependency check and then runs Init. Init creates the services one after another,
 * each from those before it, and marks the registry initialized as its last act. Services owns
 * most of the objects, while the registry holds plain pointers to them, so those pointers are good
 * only as long as this component lives.
 */
#include "app/root/graph/ApplicationGraphBuilder.h"

#include "app/account-bridge/AccountDynamicScreenKitBridge.h"
#include "app/ads/AdsConstant.h"
#include "app/ads/AdsStrategy.h"
#include "app/ads/GorrinConsentDialog.h"
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/audio/player/AudioPlayer.h"
#include "app/audio/player/AudioPlayerFactory.h"
#include "app/dynamic-screens/GlobalOffer/DynamicScreenHelperImpl.h"
#include "app/dynamic-screens/GorrinDynamicScreenEmbeddedUiObserver.h"
#include "app/packs/catalogue/CatalogueConfigManager.h"
#include "app/packs/catalogue/CategoryManager.h"
#include "app/packs/catalogue/SamplePackRepository.h"
#include "app/packs/content/DistantSamplePackContentManager.h"
#include "app/pads/haptics/HapticManager.h"
#include "app/root/debug/AdminPanel.h"
#include "app/shell/ApplicationConstants.h"
#include "app/shell/CrashlyticsManager.h"
#include "app/shell/QualityManager.h"
#include "app/shell/rating/RatingManager.h"
#include "app/shell/rating/Statistics.h"
#include "host/core/AppIdentity.h"
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "host/sdk/CrashReporter.h"
#include "host/sdk/SignIn.h"
#include "kits/abtest-kit/AbTestResolver.h"
#include "kits/abtest-kit/AbTestStorageFile.h"
#include "kits/account-kit/service/AccountKitModule.h"
#include "kits/ads-kit/manager/AdsModule.h"
#include "kits/base-kit/InstallationIdProvider.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/devices/DeviceModule.h"
#include "kits/base-kit/market/MarketDistributionProvider.h"
#include "kits/base-kit/network/UrlLibrary.h"
#include "kits/dynamic-screens-kit/core/DynamicScreenKitCore.h"
#include "kits/dynamic-screens-kit/core/DynamicScreensKitFacade.h"
#include "kits/event-kit/AdvertisingIdUtils.h"
#include "kits/event-kit/ConfigEventInterceptor.h"
#include "kits/event-kit/EventSender.h"
#include "kits/event-kit/StoreDistributionEventColumnAdditionalDataProvider.h"
#include "kits/event-kit/sessions/SessionPinger.h"
#include "kits/localization-kit/LocalizationManager.h"
#include "kits/quvfiles/QuvFilesModule.h"
#include "kits/quvfiles/UiQuvFilesBridge.h"
#include "kits/remote-config-kit/RemoteConfigResolver.h"
#include "kits/remote-config-kit/RemoteConfigStorageFile.h"
#include "kits/ui-kit/distant-texture/DistantTextureModule.h"

namespace TreskScripts::ApplicationPackage {

namespace Devices = QUV::Kit::BaseKit::Devices;
using Crash = TreskScripts::Utils::CrashlyticsManager;

namespace {

// The status value is used as the index, so the names must stay in the order of the enumerators,
// and a new status needs a name here too.
std::string_view StatusName(host::sdk::CrashReporter::DependencyStatus status) {
  constexpr std::string_view names[] = {"Available", "UnavailableDisabled", "UnavailableOther"};
  return names[static_cast<int>(status)];
}

}  // namespace

// Members are destroyed in reverse order, so the ads manager goes first and the installation id
// provider last. Many of these objects hold plain pointers to others: an object must therefore be
// declared below everything it uses, as the ads manager is below its strategy and the strategy
// below the dynamic screens helper. Moving a line can leave a destructor with a dangling pointer.
struct ApplicationGraphBuilder::Services {
  std::unique_ptr<QUV::Kit::BaseKit::InstallationIdProvider> installation;
  std::unique_ptr<Devices::DeviceManager> deviceManager;
  std::unique_ptr<GorrinScripts::AdminPanel::AdminPanel> adminPanel;
  std::unique_ptr<TreskScripts::Quality::QualityManagerStatic> qualityManager;
  std::unique_ptr<TreskScripts::Quality::ScreenHelperImpl> screenHelper;
  std::unique_ptr<TreskScripts::Rating::RatingManager> ratingManager;
  std::unique_ptr<QUV::Kit::BaseKit::MarketDistributions::MarketDistributionProvider> market;
  std::unique_ptr<GorrinScripts::Haptics::HapticManager> haptics;
  std::unique_ptr<QUV::Kit::BaseKit::Network::UrlLibrary> urls;
  std::unique_ptr<QUV::Kit::EventKit::Sessions::SessionPingerImpl> pinger;
  // Shared, unlike its neighbours, because the event sender is handed the same pointer as one of
  // its interceptors.
  std::shared_ptr<QUV::Kit::EventKit::ConfigEventInterceptor> configInterceptor;
  std::unique_ptr<QUV::Kit::EventKit::EventSender> eventSender;
  std::unique_ptr<TreskScripts::Event::EventManagerImpl> eventManager;
  std::unique_ptr<QUV::Audio::AudioPlayer> previewPlayer, performancePlayer;
  std::unique_ptr<QUV::Kit::RemoteConfigKit::RemoteConfigStorageFile> remoteConfigStorage;
  std::unique_ptr<QUV::Kit::RemoteConfigKit::RemoteConfigResolverNetwork> remoteConfig;
  std::unique_ptr<TreskScripts::Event::AmplitudeSenderImpl> amplitude;
  std::unique_ptr<TreskScripts::QUVFiles::DistantSamplePackContentImpl> packContent;
  std::unique_ptr<GorrinScripts::SamplePackRepositoryImpl> packs;
  std::unique_ptr<GorrinScripts::CatalogueConfigManagerImpl> catalogue;
  std::unique_ptr<GorrinScripts::CategoryManagerImpl> categories;
  std::unique_ptr<QUV::Kit::AbtestKit::AbTestStorageFile> abTestStorage;
  std::unique_ptr<QUV::Kit::AbtestKit::AbTestResolverNetwork> abTests;
  std::unique_ptr<QUV::Kit::AccountKit::QuvAccountManager> account;
  std::unique_ptr<QUV::Kit::DynamicScreens::GlobalOffer::IAccountManager> dsAccount;
  std::unique_ptr<QUV::GlobalOffer::DynamicScreenHelper> dynamicScreens;
  std::unique_ptr<TreskScripts::Ads::AdsStrategy> adsStrategy;
  std::unique_ptr<QUVKits::AdsManager::Helper::AdsGdprRender> adsGdprRender;
  std::unique_ptr<QUVKits::AdsManager::Manager::IAdsManager> adsManager;
};

// Both are defined here, after Services, because destroying the owned Services needs its full
// definition. The constructor needs it as well, to clean up the member if construction throws.
ApplicationGraphBuilder::ApplicationGraphBuilder() = default;
ApplicationGraphBuilder::~ApplicationGraphBuilder() = default;

// The launch scene assigns the origins, the executor and the screens' facade after it has added
// this component. Nothing here reads them; that is left to Init.
void ApplicationGraphBuilder::OnCreate() {
  // A second builder, for instance from loading the launch scene again, removes its own node and
  // leaves the first in charge. It returns before _registered is set, so that its OnDestroy does
  // not withdraw the first one.
  if (Exists()) {
    GetNode().Destroy();
    return;
  }
  Register(this);
  _registered = true;
  _services = std::make_unique<Services>();
  // Built ahead of all the others because the routine needs the installation id for the crash
  // reporter before Init has run.
  _services->installation = std::make_unique<QUV::Kit::BaseKit::InstallationIdProvider>();
  // Moved once the scene has finished loading: the loader is still walking the scene's roots.
  host::Host::Current().Defer(host::Phase::Free, [alive = host::Ref<ApplicationGraphBuilder>(this)] {
    // By the time this runs the component may have been destroyed, hence the reference that can be
    // tested. A node that sits under a parent is left where it is.
    if (alive && !alive->GetNode().Parent()) host::SceneManager::Get().DontDestroyOnLoad(alive->GetNode());
  });
  _quitting = host::Host::Current().Quitting().Subscribe([] { Crash::Log("Application quit"); });
  StartRoutine(LoadFirebaseBeforeEverything(this), "LoadFirebaseBeforeEverything");
}

// Holds back Init until the crash reporter has answered, so that a crash during the building of
// the services can already be reported with its user id. In the editor the gate starts open: no
// check is made and no user id is set.
host::Routine ApplicationGraphBuilder::LoadFirebaseBeforeEverything(ApplicationGraphBuilder* self) {
  // Shared with the check's answer, which may come after this component has gone.
  auto gateOpen = std::make_shared<bool>(host::device::DeviceInfo::Current().editor);
  if (!*gateOpen) {
    // Taken by value into the callback, which may run after the provider that gave the id has been
    // destroyed.
    std::string installationId = self->_services->installation->GetInstallationId();
    host::sdk::CrashReporter::Get().CheckAndFixDependencies([gateOpen, installationId](auto status) {
      using Status = host::sdk::CrashReporter::DependencyStatus;
      // A failed check costs only the user id. The gate opens for every status, so the application
      // starts without a working crash reporter too.
      if (status != Status::Available) {
        host::log::Error("Could not resolve all crash reporter dependencies: {}", StatusName(status));
      } else {
        Crash::Log("User id : " + installationId);
        host::sdk::CrashReporter::Get().SetUserId(installationId);
      }
      *gateOpen = true;
    });
  }
  // There is no time limit: outside the editor, Init waits for as long as the check gives no
  // answer.
  co_await host::Until([gateOpen] { return *gateOpen; });
  self->Init();
}

std::map<std::string, QUV::Kit::BaseKit::Network::UrlPack> ApplicationGraphBuilder::LoadAllUrls() const {
  return QUV::Kit::BaseKit::Network::ManagedUrlsFor(origins);
}

int64_t ApplicationGraphBuilder::UnixTimeInSeconds() {
  // Floor division: a wall clock before 1970 still gives the whole seconds below it.
  int64_t millis = host::Host::Current().Clock().WallMillis();
  // 1500 gives 1. For times before 1970 the added 999 rounds away from zero: -1 gives -1, -1000
  // gives -1 and -1001 gives -2, where plain division would turn -1 into 0.
  return millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
}

void ApplicationGraphBuilder::OnStart() { Crash::Log("Application started"); }

// The key comes before the application id in this signature but after it in the module's
// Initialise. Both are strings, so swapping them at either call would compile without a word.
Quv::Kit::QuvFiles::IQuvFilesManager* ApplicationGraphBuilder::InitializeQUVFiles(
    const Devices::DeviceManager& deviceManager, QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJob,
    const QUV::Kit::BaseKit::Network::UrlLibrary& urlLibrary, const std::string& appKey, const std::string& xAppId) {
  const std::string deviceType = Devices::DeviceTypeHeader(deviceManager.GetDeviceTarget());
  // The editor sends a fixed version instead of asking the device manager for one.
  const std::string osVersion = deviceManager.GetRuntimeType() == QUV::Kit::BaseKit::RuntimeType::Editor
                                    ? "1.0"
                                    : deviceManager.GetDeviceVersion();
  // The files service knows the application by its id and checks its token as the key.
  Quv::Kit::QuvFiles::QuvFilesModule::Initialise(asyncJob, urlLibrary.GetUrl("quv_files_url"), xAppId, appKey,
                                                 deviceType, host::AppIdentity::Current().version, osVersion,
                                                 Quv::Kit::QuvFiles::QuvFilesRootDataPath::TemporaryCachePath);
  return Quv::Kit::QuvFiles::QuvFilesModule::GetQuvFilesManager();
}

// Runs once, from the routine. The order of the steps is the order of dependencies: each passes on
// pointers made earlier, and a step moved up would hand over a null pointer without any compile
// error. If a step throws, the registry keeps the pointers set so far but is never marked
// initialized.
void ApplicationGraphBuilder::Init() {
  auto& s = *_services;
  auto& r = _registry;
  host::sdk::SocialSignIn::Get().ActivateAppTracking();
  s.deviceManager = Devices::DeviceModule::ProvideDeviceManager();
  r.deviceManager = s.deviceManager.get();
  // Needed this early because the localization manager below asks it for the longest-text mode.
  // Its ad actions look up the ads manager only when used, so they do not need it yet.
  s.adminPanel = std::make_unique<GorrinScripts::AdminPanel::AdminPanel>(s.deviceManager.get());
  r.adminPanel = s.adminPanel.get();
  s.ratingManager = std::make_unique<TreskScripts::Rating::RatingManager>(&::Rating::StatisticsImpl::Instance(), this,
                                                                          s.deviceManager.get());
  r.ratingManager = s.ratingManager.get();
  s.market =
      std::make_unique<QUV::Kit::BaseKit::MarketDistributions::MarketDistributionProvider>(s.deviceManager.get());
  r.marketDistributionProvider = s.market.get();
  // Both conditions must hold: a development build on a phone counts as development, and so does
  // anything run in the editor. The result picks the service addresses, the event sender's mode,
  // the account log level and the dynamic screens' servers.
  const bool isProd = !s.deviceManager->IsDevelopmentBuild() && !s.deviceManager->IsEditor();
  host::sdk::CrashReporter::Get().SetCustomKey("build_type", isProd ? "prod_version" : "dev_version");
  const bool isWorldWide =
      s.market->GetCountryDistribution() == QUV::Kit::BaseKit::MarketDistributions::CountryDistribution::WorldWide;
  const bool isAndroid = s.deviceManager->GetDeviceTarget() == Devices::DeviceTarget::Android;
  // The id depends on the distribution alone, the token on the distribution and the platform.
  // Every target other than Android is treated alike when the token is chosen.
  const std::string xAppId = ApplicationConstants::ChooseAppId(isWorldWide);
  const std::string xAppKey = ApplicationConstants::ChooseAppToken(isWorldWide, isAndroid);
  s.qualityManager = std::make_unique<TreskScripts::Quality::QualityManagerStatic>();
  r.qualityManager = s.qualityManager.get();
  // Applied at once, so the quality option takes effect before the rest of the graph is built.
  TreskScripts::Quality::ApplyQuality(s.qualityManager->GetQualityOption());
  s.haptics = std::make_unique<GorrinScripts::Haptics::HapticManager>(s.deviceManager->GetRuntimeType());
  r.hapticManager = s.haptics.get();
  // Must precede the pinger, the event sender, the remote config, the files service and the A/B
  // tests, which all take their addresses from it.
  s.urls = std::make_unique<QUV::Kit::BaseKit::Network::UrlLibrary>(LoadAllUrls(), isProd, isWorldWide);
  r.urlLibrary = s.urls.get();
  const std::string& installationId = s.installation->GetInstallationId();
  // Passing true asks for the worldwide id whatever the distribution is. The account and the ads
  // settings do the same, while the files service gets the id chosen for the actual distribution.
  s.pinger = std::make_unique<QUV::Kit::EventKit::Sessions::SessionPingerImpl>(
      this, installationId, s.urls->GetUrl("ping_url"), ApplicationConstants::ChooseAppId(true),
      s.deviceManager->GetDeviceTarget(), 10);
  s.pinger->StartPing();
  s.configInterceptor = std::make_shared<QUV::Kit::EventKit::ConfigEventInterceptor>();
  // The provider reads the distribution through a plain pointer, so the market object has to exist
  // already and has to outlive the interceptor.
  s.configInterceptor->AddConfigProvider(
      std::make_shared<QUV::Kit::EventKit::StoreDistributionEventColumnAdditionalDataProvider>(s.market.get()));
  r.eventInterceptorApp = s.configInterceptor.get();
  s.eventSender = std::make_unique<QUV::Kit::EventKit::EventSender>(this, s.deviceManager.get());
  QUV::Kit::EventKit::AppTrackingTransparency::ForceRequestTracking = false;
  s.eventSender->Initialize(s.installation.get(), isProd, isWorldWide, ApplicationConstants::AttributionDevKey(),
                            s.urls->GetUrl("events_url"), xAppKey, ApplicationConstants::IosAppStoreId());
  // Added before the sender is published in the registry, so code that finds the sender there
  // finds it with the interceptor in place.
  s.eventSender->AddInterceptor(s.configInterceptor);
  r.eventSender = s.eventSender.get();
  s.eventManager = std::make_unique<TreskScripts::Event::EventManagerImpl>(s.eventSender.get());
  r.eventManager = s.eventManager.get();
  // A factory already placed on the node is used as it is; otherwise one is added, so the players
  // can be created either way.
  auto* players = GetNode().GetComponent<QUV::Audio::AudioPlayerFactory>();
  if (!players) players = &GetNode().AddComponent<QUV::Audio::AudioPlayerFactory>();
  // Two players, so that previewing a pack and playing a recording do not share one playback
  // state.
  s.previewPlayer = players->CreateAudioPlayer();
  s.performancePlayer = players->CreateAudioPlayer();
  r.previewSoundPlayer = s.previewPlayer.get();
  r.performanceSoundPlayer = s.performancePlayer.get();
  // The executor belongs to the scene and is not created here, so a scene set up without it is
  // stopped at this point, before the accounts, files and images that run on it are built.
  if (!internalAsyncJobExecutorBehaviour)
    throw host::ArgumentError("An async job executor must be provided to the ApplicationGraph.");
  r.asyncJobExecutor = internalAsyncJobExecutorBehaviour;
  internalAsyncJobExecutorBehaviour->GetNode().SetActive(true);
  // The server-driven screens' facade lives in the launch scene for the whole run.
  if (!dsKitFacade)
    throw host::ArgumentError("A dynamic screen (onboarding) scene manager must be provided to the ApplicationGraph.");
  r.dynamicScreenKitFacade = dsKitFacade;
  // The launch scene adds this node switched off, and it is woken only when the graph has got this
  // far.
  dsKitFacade->GetNode().SetActive(true);
  ConfigureDynamicScreens(isProd);
  s.remoteConfigStorage = std::make_unique<QUV::Kit::RemoteConfigKit::RemoteConfigStorageFile>("v2");
  // The storage is passed as a plain pointer and so is created first. The installation id is taken
  // from the event sender, which was given its provider in Initialize above.
  s.remoteConfig = std::make_unique<QUV::Kit::RemoteConfigKit::RemoteConfigResolverNetwork>(
      s.deviceManager.get(), s.remoteConfigStorage.get(), s.urls->GetUrl("remote_url"), xAppKey,
      s.eventSender->InstallationId(), 15, 48);
  r.remoteConfigResolver = s.remoteConfig.get();
  ::Rating::StatisticsImpl::Instance().IncrementNumAppLaunches();
  // The debug choice is read once, here, which is why changing it asks for a restart.
  r.localizationManager =
      &QUV::Kit::LocalizationKit::LocalizationManager::InitInstance(s.adminPanel->ShouldUseLongestLocalization());
  s.screenHelper = std::make_unique<TreskScripts::Quality::ScreenHelperImpl>(s.deviceManager.get());
  r.screenHelper = s.screenHelper.get();
  // Only the worldwide origins are passed, two for production and two for development, whatever
  // the distribution is. Any target that is not Android is reported as "ios".
  s.account = QUV::Kit::AccountKit::AccountKitModule::GetQuvAccountManager(
      internalAsyncJobExecutorBehaviour, s.deviceManager.get(), isAndroid ? "android" : "ios", installationId,
      ApplicationConstants::ChooseAppId(true), ApplicationConstants::IosAppGroup(), isProd,
      isProd ? QUV::Kit::BaseKit::LogLevel::Production : QUV::Kit::BaseKit::LogLevel::Debug,
      {origins.worldWideProduction, origins.worldWideProduction, origins.worldWideDevelopment,
       origins.worldWideDevelopment});
  // Wraps the account manager for the dynamic screens without owning it, so the account has to be
  // built before the bridge and destroyed after it.
  s.dsAccount =
      DynamicScreen::AccountBridge::AccountKitBridgeModule::GetAccountManager(s.account.get(), s.deviceManager.get());
  r.dsAccountManager = s.dsAccount.get();
  s.amplitude = std::make_unique<TreskScripts::Event::AmplitudeSenderImpl>();
  r.amplitudeManager = s.amplitude.get();
  // The remote images are built below; the helper asks for them once the screens start.
  s.dynamicScreens = std::make_unique<QUV::GlobalOffer::DynamicScreenHelperImpl>(
      *dsKitFacade, *r.dsAccountManager, *s.eventSender, *s.installation,
      [] { return QUV::Kit::UiKit::DistantTexture::DistantTextureModule::GetDistantTextureManager(); });
  r.dynamicScreenHelper = s.dynamicScreens.get();
  // Comes before the remote images, the pack content and the catalogue, which are all given this
  // manager. Services holds no owner for it: the pointer is obtained from the files module.
  r.quvFilesManager = InitializeQUVFiles(*s.deviceManager, internalAsyncJobExecutorBehaviour, *s.urls, xAppKey, xAppId);
  QUV::Kit::UiKit::DistantTexture::DistantTextureModule::Initialize(
      internalAsyncJobExecutorBehaviour, std::make_shared<UiQuvFilesBridge>(r.quvFilesManager),
      QUV::Kit::BaseKit::LogLevel::Production, 1, 20);
  r.distantTextureDisplayer = QUV::Kit::UiKit::DistantTexture::DistantTextureModule::GetDistantTextureManager();
  s.packContent = std::make_unique<TreskScripts::QUVFiles::DistantSamplePackContentImpl>(r.quvFilesManager);
  r.distantSamplePackContentManager = s.packContent.get();
  s.packs = std::make_unique<GorrinScripts::SamplePackRepositoryImpl>(s.deviceManager.get());
  r.samplePackRepository = s.packs.get();
  s.catalogue = std::make_unique<GorrinScripts::CatalogueConfigManagerImpl>(r.quvFilesManager,
                                                                            host::AppIdentity::Current().version);
  r.catalogueConfigManager = s.catalogue.get();
  s.categories = std::make_unique<GorrinScripts::CategoryManagerImpl>();
  r.categoryManager = s.categories.get();
  // Same pattern as the remote config: storage first, then the resolver that points to it.
  s.abTestStorage = std::make_unique<QUV::Kit::AbtestKit::AbTestStorageFile>("_v1");
  s.abTests = std::make_unique<QUV::Kit::AbtestKit::AbTestResolverNetwork>(s.deviceManager.get(), s.abTestStorage.get(),
                                                                           s.urls->GetUrl("abtest_url"), xAppKey,
                                                                           s.eventSender->InstallationId(), 15);
  r.abTestResolver = s.abTests.get();
  // Captures the sender's pointer by value, not a reference to the local s, since the callback is
  // called long after Init has returned. The ads manager that keeps it is destroyed before the
  // sender.
  QUVKits::BaseAds::EventObserver adsEvents = [sender = s.eventSender.get()](const std::string& type,
                                                                             const std::string& value) {
    sender->SendEvent(type, value);
  };
  s.adsStrategy = std::make_unique<TreskScripts::Ads::AdsStrategy>(
      s.dynamicScreens.get(), TreskScripts::Ads::AdsConstant::MinTimeBeforeShowingInterstitial);
  s.adsGdprRender =
      std::make_unique<QUVKits::AdsManager::Helper::AdsGdprRender>(GorrinScripts::Ads::GorrinConsentDialogTemplate);
  // Takes the strategy and the consent renderer as plain pointers, so both must stay alive in
  // Services for as long as the manager does.
  s.adsManager = QUVKits::AdsManager::Module::AdsModule().CreateAdsManager(
      s.deviceManager.get(), std::move(adsEvents),
      TreskScripts::Ads::AdsConstant::GetAdsKitSettings(s.deviceManager.get(), s.eventSender->InstallationId(),
                                                        ApplicationConstants::ChooseAppId(true)),
      s.adsStrategy.get(), s.adsGdprRender.get(), TreskScripts::Ads::AdsConstant::RewardedVideoLoadingTimeout);
  r.adsManager = s.adsManager.get();
  // Unlike the facade, the observer is optional, and without one the step is skipped. It gets its
  // template before the facade sees it, so the facade is never handed one that is not set up.
  if (dsEmbeddedUiObserver) {
    dsEmbeddedUiObserver->Init(GorrinScripts::DynamicScreens::EmbeddedUiCrossTemplate);
    dsKitFacade->SetEmbeddedUiObserver(dsEmbeddedUiObserver);
  }
  // Set last, so that whoever finds the flag true also finds the pointers assigned above.
  r.initialized = true;
}

// Fills in the dynamic screens' settings from the folders and origins of this run. A single origin
// serves configuration, users and tracking: with isProd false, each of those addresses is the
// worldwide development one.
void ApplicationGraphBuilder::ConfigureDynamicScreens(bool isProd) {
  QUV::Kit::DynamicScreens::KitSettings settings;
  settings.dataFolder = host::io::DataFolder();
  // A folder of its own, so the kit's files do not mix with other cached content.
  settings.cacheFolder = host::io::CacheFolder() / "dynamic-screens";
  settings.development = !isProd;
  settings.configurationServerUrl = isProd ? origins.worldWideProduction : origins.worldWideDevelopment;
  settings.usersApiUrl = settings.configurationServerUrl;
  settings.trackingHosts = {settings.configurationServerUrl, settings.configurationServerUrl};
  settings.developmentTrackingHosts = settings.trackingHosts;
  QUV::Kit::DynamicScreens::DynamicScreenKitCore::Instance().Configure(std::move(settings));
}

void ApplicationGraphBuilder::OnFocus(bool focused) {
  Crash::Log(focused ? "Application focused" : "Application unfocused");
}

void ApplicationGraphBuilder::OnPause(bool paused) {
  Crash::Log(paused ? "Application paused" : "Application unpaused");
  // Init makes the first call; this repeats it each time the application comes back from a pause.
  if (!paused) host::sdk::SocialSignIn::Get().ActivateAppTracking();
}

void ApplicationGraphBuilder::OnDestroy() {
  // Withdrawn here, while the services still exist, because they are freed only when the component
  // itself is destroyed.
  if (_registered) Withdraw(this);
}

}  // namespace TreskScripts::ApplicationPackage
