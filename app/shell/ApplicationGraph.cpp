/*
 * Gives static access to the one graph of the running host. Register stores the graph's pointer in
 * a host slot, the getters read its registry through Get, and Withdraw clears the pointer again.
 * Exists and Initialized can be asked at any time, while Get and whatever goes through it throw
 * when there is no graph.
 */
#include "app/shell/ApplicationGraph.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/scene/RectTransform.h"

namespace TreskScripts::ApplicationPackage {

namespace {

// The pointer lives in the host's slot and not in a global variable, so it belongs to the host
// that is current.
struct InstanceSlot {
  ApplicationGraph* graph = nullptr;
};

// Returns a reference to the stored pointer, so that Register and Withdraw can assign through it.
// It asks for the current host, so a caller that may run without one checks Host::Running first.
ApplicationGraph*& Instance() { return host::Host::Current().Slot<InstanceSlot>().graph; }

}  // namespace

// A later graph replaces an earlier one without an error.
void ApplicationGraph::Register(ApplicationGraph* graph) { Instance() = graph; }

// Clears the slot only for the graph that is still registered. If A registers, then B, the
// withdrawal of A leaves B in place.
void ApplicationGraph::Withdraw(ApplicationGraph* graph) {
  if (Instance() == graph) Instance() = nullptr;
}

// The order matters: the slot is read only once a host is known to be running.
bool ApplicationGraph::Exists() { return host::Host::Running() && Instance() != nullptr; }

ApplicationGraph& ApplicationGraph::Get() {
  if (!Exists())
    throw host::InvalidOperation(
        "ApplicationGraph not instanciated. The ApplicationGraph must be attached to a game object of the very "
        "first scene of the app.");
  return *Instance();
}

host::RectTransform& ApplicationGraph::GetTransform() { return Get().Rect(); }

// Answers false instead of throwing when there is no graph, so code can ask during start-up.
// Exists comes first because the pointer is dereferenced right after it.
bool ApplicationGraph::Initialized() { return Exists() && Instance()->_registry.initialized; }

// Defines one getter for each registry field. A getter has two ways to have no service: it throws
// when no graph is registered, and returns null when the graph is there but the field is not
// filled yet.
#define RONDIX_GETTER(Type, Name, field) \
  Type* ApplicationGraph::Name() { return Get()._registry.field; }

// A new service needs a line here as well as its forward declaration, getter declaration and
// registry field in the header. The getters only pass pointers on, so the forward declarations are
// enough and no service header is included.
RONDIX_GETTER(QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour, GetAsyncJobExecutorBehaviour, asyncJobExecutor)
RONDIX_GETTER(TreskScripts::Quality::QualityManager, GetQualityManager, qualityManager)
RONDIX_GETTER(TreskScripts::Quality::ScreenHelper, GetScreenHelper, screenHelper)
RONDIX_GETTER(TreskScripts::Event::EventManager, GetEventManager, eventManager)
RONDIX_GETTER(TreskScripts::Event::AmplitudeSender, GetAmplitudeManager, amplitudeManager)
RONDIX_GETTER(QUV::Kit::BaseKit::Devices::DeviceManager, GetDeviceManager, deviceManager)
RONDIX_GETTER(TreskScripts::Rating::RatingManager, GetRatingManager, ratingManager)
RONDIX_GETTER(QUV::Kit::LocalizationKit::ILocalizationManager, GetLocalizationManager, localizationManager)
RONDIX_GETTER(QUV::Kit::RemoteConfigKit::RemoteConfigResolver, GetRemoteConfigResolver, remoteConfigResolver)
RONDIX_GETTER(QUV::Kit::BaseKit::MarketDistributions::IMarketDistributionProvider, GetMarketDistributionProvider,
              marketDistributionProvider)
RONDIX_GETTER(QUV::Kit::BaseKit::Network::UrlLibrary, GetUrlLibrary, urlLibrary)
RONDIX_GETTER(QUV::Kit::AbtestKit::AbTestResolver, GetAbTestResolver, abTestResolver)
RONDIX_GETTER(QUV::Kit::EventKit::ConfigEventInterceptor, GetEventInterceptorApp, eventInterceptorApp)
RONDIX_GETTER(QUV::Kit::EventKit::EventSender, GetEventSender, eventSender)
RONDIX_GETTER(QUV::Kit::UiKit::DistantTexture::IDistantTextureManager, GetDistantTextureDisplayer,
              distantTextureDisplayer)
RONDIX_GETTER(Quv::Kit::QuvFiles::IQuvFilesManager, GetQuvFilesManager, quvFilesManager)
RONDIX_GETTER(TreskScripts::QUVFiles::DistantSamplePackContentManager, GetQUVDistantSamplePackManager,
              distantSamplePackContentManager)
RONDIX_GETTER(QUV::Audio::AudioPlayer, GetPerformanceSoundPlayer, performanceSoundPlayer)
RONDIX_GETTER(QUV::Audio::AudioPlayer, GetPreviewSoundPlayer, previewSoundPlayer)
RONDIX_GETTER(GorrinScripts::CategoryManager, GetCategoryManager, categoryManager)
RONDIX_GETTER(GorrinScripts::SamplePackRepository, GetSamplePackRepository, samplePackRepository)
RONDIX_GETTER(GorrinScripts::CatalogueConfigManager, GetCatalogConfigManager, catalogueConfigManager)
RONDIX_GETTER(GorrinScripts::Haptics::IHapticManager, GetHapticManager, hapticManager)
RONDIX_GETTER(QUV::Kit::DynamicScreens::GlobalOffer::IAccountManager, GetDsAccountManager, dsAccountManager)
RONDIX_GETTER(QUV::GlobalOffer::DynamicScreenHelper, GetDynamicScreenHelper, dynamicScreenHelper)
RONDIX_GETTER(QUV::Kit::DynamicScreens::DynamicScreensKitFacade, GetDynamicScreenKitFacade, dynamicScreenKitFacade)
RONDIX_GETTER(GorrinScripts::AdminPanel::IAdminPanel, GetAdminPanel, adminPanel)
RONDIX_GETTER(QUVKits::AdsManager::Manager::IAdsManager, GetAdsManager, adsManager)

#undef RONDIX_GETTER

}  // namespace TreskScripts::ApplicationPackage
