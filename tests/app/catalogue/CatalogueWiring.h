/*
 * Build makes each service into the unique_ptr that owns it, then fills `services` with raw
 * pointers to those objects and to the ones in `base`. The screen manager takes `services` by
 * reference and is then put back into it, so the screens and the wiring see the same table. A
 * built wiring must therefore stay where it is, and `base` and the scene must outlive it. Release
 * takes down the parts that need a fixed order; the rest go with the members.
 */
#pragma once
// The catalogue screens' services as the pad scene builds them, over a wired sample manager: categories, the
// preview and recording players, remote pictures, texts, haptics and play statistics, and a stand-in screen
// manager that shows the real catalogue and pack-list screens. Shared by the tests and the benchmarks; the
// owner sets the callbacks for toasts, links and the back key.
#include "app/ads/AdRequests.h"
#include "app/audio/player/AndroidAudioPlayer.h"
#include "app/catalogue/CatalogueServices.h"
#include "app/packs/catalogue/CategoryManager.h"
#include "app/packs/preview/PreviewManager.h"
#include "app/pads/haptics/HapticManager.h"
#include "app/recordings/player/PerformancePlayer.h"
#include "app/shell/QualityManager.h"
#include "app/shell/rating/Statistics.h"
#include "kits/localization-kit/LocalizationManager.h"
#include "kits/quvfiles/UiQuvFilesBridge.h"
#include "kits/ui-kit/distant-texture/DistantTextureModule.h"
#include "tests/app/catalogue/StandInScreenManager.h"
#include "tests/app/packs/SampleManagerWiring.h"

#include <filesystem>
#include <memory>

namespace rondix::test {

// Members are destroyed in reverse order, so `screens` goes first and the two audio players
// outlive the preview and performance players that hold raw pointers to them. Keep a new service
// below whatever it points to.
struct CatalogueWiring {
  std::unique_ptr<GorrinScripts::CategoryManagerImpl> categories;
  std::unique_ptr<QUV::Audio::AudioPlayer> previewPlayer, recordingPlayer;
  std::unique_ptr<TreskScripts::Audio::Preview::PreviewManagerImpl> previews;
  std::unique_ptr<TreskScripts::Performance::PerformancePlayerImpl> performances;
  std::unique_ptr<QUV::Kit::UiKit::DistantTexture::IDistantTextureManager> textures;
  std::unique_ptr<GorrinScripts::Haptics::HapticManager> haptics;
  std::unique_ptr<Rating::StatisticsImpl> statistics;
  std::unique_ptr<TreskScripts::Quality::ScreenHelperImpl> screenHelper;
  TreskScripts::Catalogue::CatalogueServices services;
  std::unique_ptr<StandInScreenManager> screens;

  // The English texts are copied from `sourceDir` into the assets under `home`; the screens go into `scene`.
  void Build(SampleManagerWiring& base, host::Scene& scene, const std::filesystem::path& home,
             const std::filesystem::path& sourceDir, TreskScripts::Ads::Depreciated::IBannerManager* banner,
             TreskScripts::Ads::Depreciated::IInterstitialManager* interstitial) {
    // create_directories accepts a folder that is already there, and copy_file needs it to exist.
    // With overwrite_existing a second Build on the same `home` replaces the texts instead of
    // throwing.
    std::filesystem::create_directories(home / "assets/i18n");
    std::filesystem::copy_file(sourceDir / "content/i18n/en.json", home / "assets/i18n/en.json",
                               std::filesystem::copy_options::overwrite_existing);
    // Comes after the copy so the texts are in place before the manager exists, and before
    // Instance() is read into `services` below.
    QUV::Kit::LocalizationKit::LocalizationManager::InitInstance(false);
    categories = std::make_unique<GorrinScripts::CategoryManagerImpl>();
    // Needs a `base` that is already built: its catalogue, store, devices and events are
    // dereferenced or handed on from here.
    categories->SetConfig(base.catalogue->GetCategoryConfig());
    previewPlayer = std::make_unique<QUV::Audio::Internal::Android::AndroidAudioPlayer>();
    recordingPlayer = std::make_unique<QUV::Audio::Internal::Android::AndroidAudioPlayer>();
    previews = std::make_unique<TreskScripts::Audio::Preview::PreviewManagerImpl>(
        previewPlayer.get(), base.store.get(), base.executor, base.events.get(), base.amplitude.get());
    performances = std::make_unique<TreskScripts::Performance::PerformancePlayerImpl>(
        recordingPlayer.get(), base.devices.get(), base.events.get());
    textures = QUV::Kit::UiKit::DistantTexture::DistantTextureModule::CreateNewDistantTextureManager(
        base.executor, std::make_shared<UiQuvFilesBridge>(Quv::Kit::QuvFiles::QuvFilesModule::GetQuvFilesManager()),
        QUV::Kit::BaseKit::LogLevel::Production, 1, 20);
    haptics = std::make_unique<GorrinScripts::Haptics::HapticManager>(base.devices->GetRuntimeType());
    statistics = std::make_unique<Rating::StatisticsImpl>(home / "data", "1.0.0");

    services.eventManager = base.events.get();
    services.amplitudeSender = base.amplitude.get();
    services.sampleManager = base.manager.get();
    services.previewManager = previews.get();
    services.performancePlayer = performances.get();
    services.bannerManager = banner;
    services.interstitialManager = interstitial;
    services.localizationManager = QUV::Kit::LocalizationKit::LocalizationManager::Instance();
    services.distantSpriteDisplayer = textures.get();
    services.deviceManager = base.devices.get();
    screenHelper = std::make_unique<TreskScripts::Quality::ScreenHelperImpl>(base.devices.get());
    services.screenHelper = screenHelper.get();
    services.categoryManager = categories.get();
    services.samplePackRepository = base.packs.get();
    services.hapticManager = haptics.get();
    services.statistics = statistics.get();
    // Do-nothing callbacks keep these callable when the owner sets none. The screen manager refers
    // to `services` and builds its screens on their first show, so callbacks replaced after Build
    // but before that show are the ones the screens are built with.
    services.showToast = [](const std::string&) {};
    services.openUrl = [](const std::string&) {};
    // The listener is dropped and an empty subscription returned, so no back key reaches a screen
    // until the owner supplies its own function.
    services.addBackListener = [](const std::function<bool()>&) { return host::Subscription(); };
    // Comes last because it needs the filled table; the pointer stored next is visible to it
    // through its reference.
    screens = std::make_unique<StandInScreenManager>(scene, services);
    services.screenManager = screens.get();
  }

  // The screens go before the previews they play through.
  void Release() {
    // Resetting an empty pointer does nothing, so Release may run twice or without a Build.
    // `services` keeps its old previewManager and screenManager pointers afterwards, and they must
    // not be used until another Build has replaced them.
    screens.reset();
    previews.reset();
  }
};

}  // namespace rondix::test
