/*
 * Runs the launch steps against the shared services and answers through callbacks, keeping only
 * the local content, the version text and two platform flags. LoadLocalContent comes first,
 * because the embedded catalogue and its file id are the fallback for what follows.
 * ResolveRemoteConfig then settles the catalogue's file id and goes on to ResolveCatalog, which
 * feeds the category manager and the pack repository. LoadDefaultSamplePackIfNeeded looks the pack
 * up in that repository, so it has to follow. ManageAmplitudeInitialization reads the A/B test's
 * value and belongs after ResolveAbTest has reported.
 */
#include "app/root/loading/AppLoadingPresenter.h"

#include "app/dynamic-screens/GlobalOffer/DynamicScreenHelper.h"

#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/AppEventInterceptors.h"
#include "app/analytics/EventManager.h"
#include "app/packs/catalogue/CatalogueConfigManager.h"
#include "app/packs/catalogue/CategoryManager.h"
#include "app/packs/catalogue/SamplePackRepository.h"
#include "app/packs/content/DistantSamplePackContentManager.h"
#include "app/packs/sample/SampleLengths.h"
#include "app/packs/sample/SampleManager.h"
#include "app/shell/ApplicationConstants.h"
#include "host/core/Log.h"
#include "host/io/Preferences.h"
#include "kits/abtest-kit/AbTestResolver.h"
#include "kits/ads-kit/manager/IAdsManager.h"
#include "kits/base-kit/async/AsyncJob.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/event-kit/ConfigEventInterceptor.h"
#include "kits/remote-config-kit/RemoteConfigResolver.h"

namespace GorrinScripts::Launch {

using QUV::Kit::BaseKit::Utils::Precondition;
using TreskScripts::ApplicationPackage::ApplicationConstants;

AppLoadingPresenter::AppLoadingPresenter(const AppLoadingServices& services,
                                         LocalContent::LocalContentAsset localContent, std::string appVersion)
    : _services(services), _localContent(std::move(localContent)), _appVersion(std::move(appVersion)) {
  // dynamicScreenHelper is left out of this check on purpose of use: it may be null, and
  // ShouldDisplayOnBoarding and InitializeDynamicScreen test it before each call.
  Precondition::CheckNotNull("AppLoadingPresenter", services.remoteConfigResolver, services.configEventInterceptor,
                             services.asyncJobExecutor, services.catalogueConfigManager, services.samplePackRepository,
                             services.categoryManager, services.distantSamplePackContentManager, services.deviceManager,
                             services.abTestResolver, services.eventManager, services.amplitudeSender,
                             services.adsManager);
  using QUV::Kit::BaseKit::Devices::DeviceTarget;
  _isAndroid = services.deviceManager->GetDeviceTarget() == DeviceTarget::Android;
  // A development build or a run in the editor counts as not production, which later picks the
  // other analytics project and key.
  _isProd = !services.deviceManager->IsDevelopmentBuild() && !services.deviceManager->IsEditor();
}

// Call before ResolveRemoteConfig. The id given here is also the default of the file-id lookup and
// the id ResolveCatalog uses when nothing was resolved.
void AppLoadingPresenter::LoadLocalContent() {
  _services.distantSamplePackContentManager->AddLocalSamplePack(_localContent.LocalZips);
  _services.catalogueConfigManager->SetLocalConfig(_localContent.LocalConfig, _localContent.LocalConfigId);
}

// Reports once the catalogue step has ended too, not just the file id. The callback carries no
// result, so a caller can't tell a downloaded catalogue from a failed one.
void AppLoadingPresenter::ResolveRemoteConfig(std::function<void()> callback) {
  Precondition::CheckNotNull(callback);
  auto& preferences = host::io::Preferences::Shared();
  // A file id cached by another version may name a catalogue this version cannot read.
  if (preferences.GetString(LastVersionDownloadedConfig) != _appVersion)
    _services.remoteConfigResolver->DeleteResolvedKey(CatalogFileIdKey);
  // The job's own success flag is ignored: ResolveCatalog asks the resolver what it holds and
  // copes with having no value.
  auto job = QUV::Kit::BaseKit::Async::MakeJob(
      _services.remoteConfigResolver->ResolveConfig(CatalogFileIdKey, _localContent.LocalConfigId, {}),
      [this, callback = std::move(callback)](bool) {
        _services.configEventInterceptor->AddConfigProvider(
            std::make_shared<TreskScripts::RemoteConfig::RemoteConfigEventInterceptor>(_services.remoteConfigResolver));
        ResolveCatalog([callback](bool) { callback(); });
      });
  _services.asyncJobExecutor->Execute(job);
}

// Needs the file id to have been looked up already; it reads the resolver's stored value and does
// not wait for one.
void AppLoadingPresenter::ResolveCatalog(std::function<void(bool)> callback) {
  auto resolved = _services.remoteConfigResolver->GetResolvedValue(CatalogFileIdKey);
  std::string fileId = resolved ? resolved->value : _localContent.LocalConfigId;
  // Only a value that came from elsewhere than the local default marks this version. If 1.5 starts
  // after 1.4 and gets just the local default, the preference still says 1.4, so the next start
  // drops the cached key again.
  if (resolved && !resolved->local) host::io::Preferences::Shared().SetString(LastVersionDownloadedConfig, _appVersion);
  // Both consumers are refreshed whether or not the load succeeded, so they follow whatever
  // catalogue the manager now holds. They are set before the callback because the next step looks
  // packs up in the repository.
  _services.catalogueConfigManager->SetConfig(fileId, [this, callback = std::move(callback)](bool success) {
    _services.categoryManager->SetConfig(_services.catalogueConfigManager->GetCategoryConfig());
    _services.samplePackRepository->SetConfig(_services.catalogueConfigManager->GetSamplePackConfig());
    callback(success);
  });
}

// False means the chosen catalogue's own default pack was not obtained, though the embedded
// catalogue is then in place. After a fallback download the result is that download's, so true
// does not prove the first catalogue is still in use.
void AppLoadingPresenter::LoadDefaultSamplePackIfNeeded(std::function<void(bool)> callback) {
  auto pack = _services.samplePackRepository->GetSamplePackForId(TreskScripts::Sample::SampleConst::DefaultSamplePack);
  if (!pack) {
    host::log::Warn("The catalogue has no default pack; starting from the embedded catalogue");
    UseEmbeddedCatalogue();
    callback(false);
    return;
  }
  // Kept as a copy for the callback, which must compare it after UseEmbeddedCatalogue has replaced
  // the repository's configuration.
  const std::string fileId = pack->PackFilesIdContainer().GetSamplesFileId();
  _services.distantSamplePackContentManager->DownloadPackSamplesIfNeeded(
      fileId, TreskScripts::Sample::SampleLengthsOf(*pack),
      [this, fileId, callback = std::move(callback)](bool success) {
        if (success) return callback(true);
        // Without its default pack a downloaded catalogue leaves the pads with nothing to play: the embedded
        // catalogue's default pack ships with the application. Its archive is unpacked already unless the
        // cache lost it, and then it is fetched like any other.
        host::log::Warn("The default pack could not be fetched; starting from the embedded catalogue");
        UseEmbeddedCatalogue();
        auto embedded =
            _services.samplePackRepository->GetSamplePackForId(TreskScripts::Sample::SampleConst::DefaultSamplePack);
        // Without an embedded default pack the id falls back to the one that just failed, so the
        // test below ends the step instead of fetching again. For example, failed id A and
        // embedded id A report false at once, while embedded id B starts a second fetch.
        const std::string embeddedId = embedded ? embedded->PackFilesIdContainer().GetSamplesFileId() : fileId;
        if (embeddedId == fileId) return callback(false);
        _services.distantSamplePackContentManager->DownloadSamplesIfNeeded(embeddedId, callback);
      });
}

// The catalogue manager must switch first, since the other two are filled from the configurations
// it returns. ResolveCatalog passes them on in the same way.
void AppLoadingPresenter::UseEmbeddedCatalogue() {
  _services.catalogueConfigManager->FallBackToLocalConfig(_localContent.LocalConfig, _localContent.LocalConfigId);
  _services.categoryManager->SetConfig(_services.catalogueConfigManager->GetCategoryConfig());
  _services.samplePackRepository->SetConfig(_services.catalogueConfigManager->GetSamplePackConfig());
}

void AppLoadingPresenter::InitializeAdsManager(std::function<void()> completionCallback) {
  _services.adsManager->Initialize(std::move(completionCallback));
}

// When onboarding is not due, the callback runs before this method returns and neither the lookup
// nor the interceptor is set up. Callers must be ready for that immediate call.
void AppLoadingPresenter::ResolveAbTest(std::function<void()> callback) {
  Precondition::CheckNotNull(callback);
  if (!ShouldDisplayOnBoarding()) {
    callback();
    return;
  }
  auto job = QUV::Kit::BaseKit::Async::MakeJob(
      _services.abTestResolver->ResolveValue(AmplitudeTestKey, "control", {}),
      [this, callback = std::move(callback)](bool) {
        // Added after the lookup has finished, so the interceptor does not see events sent while
        // the test was still being resolved.
        _services.eventManager->AddInterceptor(
            std::make_shared<GorrinScripts::ABTest::ABTestEventInterceptor>(_services.abTestResolver));
        callback();
      });
  _services.asyncJobExecutor->Execute(job);
}

bool AppLoadingPresenter::ShouldDisplayOnBoarding() const {
  return _services.dynamicScreenHelper && _services.dynamicScreenHelper->ShouldDisplayOnBoarding();
}

// With no helper there is nothing to start, and the step completes at once so that the loader does
// not wait for it.
void AppLoadingPresenter::InitializeDynamicScreen(std::function<void()> callback) {
  if (!_services.dynamicScreenHelper) {
    callback();
    return;
  }
  _services.dynamicScreenHelper->Initialize(
      ApplicationConstants::ChooseGcpId(true), ApplicationConstants::ChooseAppId(true),
      ApplicationConstants::ChooseAppToken(true, _isAndroid), std::move(callback));
}

// Reads the value the resolver holds and starts no lookup itself. Any variation but the "on" one,
// the "control" default included, leaves the sender without an SDK reference from here.
void AppLoadingPresenter::ManageAmplitudeInitialization() {
  auto value = _services.abTestResolver->GetResolvedValue(AmplitudeTestKey);
  if (value.variation != AmplitudeOnVariation) return;
  _services.amplitudeSender->SetSdkReference(TreskScripts::Event::AmplitudeInitializer::GetAmplitudeSender(
      ApplicationConstants::ChooseAmplitudeProjectIdKey(_isAndroid, _isProd),
      ApplicationConstants::ChooseAmplitudeApiKey(_isAndroid, _isProd), true, true));
}

}  // namespace GorrinScripts::Launch
