/*
 * Separates what the loading screen may ask for from the services that carry it out.
 * AppLoadingServices gathers borrowed pointers from the application graph, and AppLoadingPresenter
 * copies that bundle and implements the contract's steps on top of it. Asynchronous steps take a
 * callback, while LoadLocalContent and ManageAmplitudeInitialization return nothing to wait for.
 * The service classes are only declared here, so code that includes this header does not pull in
 * theirs.
 */
#pragma once
// The start-up steps the launch loader waits for: the catalogue's file id and the catalogue, the default pack,
// the A/B test and the product-analytics switch. Every step reports completion whatever happened, so nothing
// here can stop the start. Main thread.
#include "app/packs/catalogue/LocalContentAsset.h"

#include <functional>
#include <string>

namespace QUV::Kit::RemoteConfigKit {
class RemoteConfigResolver;
}
namespace QUV::Kit::AbtestKit {
class AbTestResolver;
}
namespace QUV::Kit::EventKit {
class ConfigEventInterceptor;
}
namespace QUV::Kit::BaseKit::Async {
class AsyncJobExecutor;
}
namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}
namespace GorrinScripts {
class CatalogueConfigManager;
class SamplePackRepository;
class CategoryManager;
}  // namespace GorrinScripts
namespace TreskScripts::QUVFiles {
class DistantSamplePackContentManager;
}
namespace TreskScripts::Event {
class EventManager;
class AmplitudeSender;
}  // namespace TreskScripts::Event

namespace QUV::GlobalOffer {
class DynamicScreenHelper;
}
namespace QUVKits::AdsManager::Manager {
class IAdsManager;
}

namespace GorrinScripts::Launch {

struct AppLoadingContract {
  // Has no operations: the presenter takes no view and reports through the callbacks alone.
  class IView {
   public:
    virtual ~IView() = default;
  };
  class IPresenter {
   public:
    virtual ~IPresenter() = default;
    virtual void ResolveRemoteConfig(std::function<void()> callback) = 0;
    virtual void ResolveAbTest(std::function<void()> callback) = 0;
    virtual void ManageAmplitudeInitialization() = 0;
    virtual void LoadLocalContent() = 0;
    virtual void InitializeAdsManager(std::function<void()> completionCallback) = 0;
    // Call from the ResolveRemoteConfig callback or later, since the pack is looked up in the
    // catalogue chosen there.
    virtual void LoadDefaultSamplePackIfNeeded(std::function<void(bool)> callback) = 0;
    virtual void InitializeDynamicScreen(std::function<void()> callback) = 0;
  };
};

// Plain pointers that own nothing, so the services must outlive the presenter and any callback
// still pending. The null defaults are caught by the presenter's constructor, except for the
// dynamic screen helper.
struct AppLoadingServices {
  QUV::Kit::RemoteConfigKit::RemoteConfigResolver* remoteConfigResolver = nullptr;
  QUV::Kit::EventKit::ConfigEventInterceptor* configEventInterceptor = nullptr;
  QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor = nullptr;
  CatalogueConfigManager* catalogueConfigManager = nullptr;
  SamplePackRepository* samplePackRepository = nullptr;
  CategoryManager* categoryManager = nullptr;
  TreskScripts::QUVFiles::DistantSamplePackContentManager* distantSamplePackContentManager = nullptr;
  QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager = nullptr;
  QUV::Kit::AbtestKit::AbTestResolver* abTestResolver = nullptr;
  TreskScripts::Event::EventManager* eventManager = nullptr;
  TreskScripts::Event::AmplitudeSender* amplitudeSender = nullptr;
  // May stay null: onboarding then counts as not due and the dynamic screen step completes
  // immediately.
  QUV::GlobalOffer::DynamicScreenHelper* dynamicScreenHelper = nullptr;
  QUVKits::AdsManager::Manager::IAdsManager* adsManager = nullptr;

  // The application graph's services, once it is initialised.
  static AppLoadingServices FromApplicationGraph();
};

class AppLoadingPresenter final : public AppLoadingContract::IPresenter {
 public:
  // Preference key holding the app version that last got a non-local catalogue file id. A mismatch
  // with the running version drops the cached id.
  static constexpr const char* LastVersionDownloadedConfig = "last_version_downloaded_config";
  static constexpr const char* CatalogFileIdKey = "catalog_file_id";
  static constexpr const char* AmplitudeTestKey = "amplitude_event_001";
  // Compared for an exact match with the resolved variation; it must stay equal to the name the
  // test uses.
  static constexpr const char* AmplitudeOnVariation = "event_amplitude_on";

  // None of the services may be null. `appVersion` is this build's version text.
  AppLoadingPresenter(const AppLoadingServices& services, LocalContent::LocalContentAsset localContent,
                      std::string appVersion);

  void ResolveRemoteConfig(std::function<void()> callback) override;
  void ResolveAbTest(std::function<void()> callback) override;
  void ManageAmplitudeInitialization() override;
  void LoadLocalContent() override;
  void InitializeAdsManager(std::function<void()> completionCallback) override;
  void LoadDefaultSamplePackIfNeeded(std::function<void(bool)> callback) override;
  void InitializeDynamicScreen(std::function<void()> callback) override;
  // Second half of ResolveRemoteConfig, outside the contract. The flag it passes on is the
  // catalogue manager's result.
  void ResolveCatalog(std::function<void(bool)> callback);

  // Whether the server-driven onboarding is due.
  bool ShouldDisplayOnBoarding() const;

 private:
  // Replaces the catalogue in all three holders together, so that categories and packs do not come
  // from different catalogues.
  void UseEmbeddedCatalogue();

  AppLoadingServices _services;
  // Kept for the whole life of the presenter, because a failed default pack can call for the
  // embedded catalogue long after LoadLocalContent.
  LocalContent::LocalContentAsset _localContent;
  std::string _appVersion;
  // Both flags are overwritten by the constructor from the device manager; the defaults here are
  // not relied on.
  bool _isAndroid = true;
  bool _isProd = true;
};

}  // namespace GorrinScripts::Launch
