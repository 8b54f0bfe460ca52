/*
 * The host's entry point to the kit: it checks arguments and passes the calls on to the one
 * DynamicScreenKitCore of the running host. Initialize also hands the core this object, whose
 * routines and scene the core then uses. Both forms of ShowPlacement end in the same core call,
 * the simpler one through an adapter. The onboarding flag bypasses the core and lives in the
 * shared preferences.
 */
#include "kits/dynamic-screens-kit/core/DynamicScreensKitFacade.h"

#include "host/io/Preferences.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/dynamic-screens-kit/core/DynamicScreenKitCore.h"
#include "kits/dynamic-screens-kit/sync/DynamicConfigurationDownloader.h"
#include "kits/dynamic-screens-kit/utils/DynamicScreensConstants.h"

namespace QUV::Kit::DynamicScreens {
namespace {
constexpr const char* Origin = "DynamicScreensKitFacade";
using BaseKit::Utils::Precondition;
}  // namespace

void DynamicScreensKitFacade::Initialize(std::vector<AppPlacement> appPlacements,
                                         std::vector<std::string> appCapabilities, std::string appToken,
                                         Orientation orientation, std::vector<std::string> appRequirements,
                                         std::string installID, ITextureDownloader* textureDownloader,
                                         InquiriesHandler* inquiriesHandler, std::string textureDownloaderSdkVersion,
                                         std::function<void()> initializationCompletion) {
  // Stays null until an assets graph has been set, so the check below covers a missing graph along
  // with the arguments.
  const AssetsGraph* assets = assetsGraphSet ? &assetsGraph : nullptr;
  // Must come before the call below, which moves the strings, vectors and completion away.
  Precondition::CheckNotNull(Origin, appPlacements, appCapabilities, appToken, appRequirements, installID,
                             textureDownloader, inquiriesHandler, textureDownloaderSdkVersion, assets,
                             initializationCompletion);
  DynamicScreenKitCore::Instance().Initialize(
      std::move(appPlacements), std::move(appCapabilities), std::move(appToken), orientation,
      std::move(appRequirements), std::move(installID), textureDownloader, inquiriesHandler,
      std::move(textureDownloaderSdkVersion), this, assets, std::move(initializationCompletion));
}

void DynamicScreensKitFacade::SetEmbeddedUiObserver(EmbeddedUiObserver* observer) {
  Precondition::CheckNotNull(Origin, observer);
  DynamicScreenKitCore::Instance().SetEmbeddedUiObserver(observer);
}

// Goes to the downloader's static setting, so it needs neither a core instance nor an initialized
// kit.
void DynamicScreensKitFacade::OverrideSynchronizationTimeout(int newTimeout) {
  DynamicConfigurationDownloader::OverrideSynchronizationTimeout(newTimeout);
}

void DynamicScreensKitFacade::OverrideKitLoader(ILoaderController* applicationLoader) {
  Precondition::CheckNotNull(Origin, applicationLoader);
  DynamicScreenKitCore::Instance().OverrideKitLoader(applicationLoader);
}

// Touches only the base index and the open containers, so it can be called before Initialize.
void DynamicScreensKitFacade::OverrideBaseSortingOrder(int newBaseSortingOrder) {
  DynamicScreenKitCore::Instance().OverrideBaseSortingOrder(newBaseSortingOrder);
}

// Adapts a handler that takes no outcome. It is called for a failed flow just as for a completed
// one, so a caller that must tell them apart needs the other overload.
void IDynamicScreensKitFacade::ShowPlacement(const std::string& placementKey,
                                             PlacementCompletionHandler placementCompletionCallback) {
  Precondition::CheckNotNull(Origin, placementKey, placementCompletionCallback);
  // The lambda takes four arguments, which fits only PlacementOutcomeHandler, so this picks the
  // other overload and does not call itself.
  ShowPlacement(placementKey, [completion = std::move(placementCompletionCallback)](
                                  PlacementOutcome, const std::string& key, const std::string& pack,
                                  const std::string& graph) { completion(key, pack, graph); });
}

void DynamicScreensKitFacade::ShowPlacement(const std::string& placementKey,
                                            PlacementOutcomeHandler placementCompletionCallback) {
  Precondition::CheckNotNull(Origin, placementKey, placementCompletionCallback);
  DynamicScreenKitCore::Instance().ShowPlacement(placementKey, std::move(placementCompletionCallback));
}

void DynamicScreensKitFacade::RefreshDynamicConfiguration() {
  DynamicScreenKitCore::Instance().SynchronizeDynamicConfiguration();
}

// A key that was never written reads as 0, meaning not completed; any other number counts as
// completed.
bool DynamicScreensKitFacade::HasOnboardingBeenCompleted() {
  return host::io::Preferences::Shared().GetInt(DynamicScreensConstants::OnboardingShownKey, 0) != 0;
}

void DynamicScreensKitFacade::MarkOnboardingComplete() {
  auto& preferences = host::io::Preferences::Shared();
  preferences.SetInt(DynamicScreensConstants::OnboardingShownKey, 1);
  // Asks for the save right after the change, so the mark does not depend on some later save.
  preferences.Save();
}

}  // namespace QUV::Kit::DynamicScreens
