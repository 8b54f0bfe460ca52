#pragma once
// The kit's entry point: a component of the launch scene that checks what the host hands it, forwards to the
// kit core and runs the kit's routines; it also remembers whether the onboarding was completed. Main thread.
#include "host/scene/Component.h"
#include "kits/dynamic-screens-kit/contracts/Placement.h"
#include "kits/dynamic-screens-kit/utils/AssetsGraph.h"

#include <functional>
#include <string>
#include <vector>

namespace QUV::Kit::DynamicScreens {

class ITextureDownloader;
class InquiriesHandler;
class EmbeddedUiObserver;
class ILoaderController;
enum class Orientation;

class IDynamicScreensKitFacade {
 public:
  virtual ~IDynamicScreensKitFacade() = default;
  // Every argument but the orientation, and the assets, must be given: PreconditionError naming the first
  // missing one.
  virtual void Initialize(std::vector<AppPlacement> appPlacements, std::vector<std::string> appCapabilities,
                          std::string appToken, Orientation orientation, std::vector<std::string> appRequirements,
                          std::string installID, ITextureDownloader* textureDownloader,
                          InquiriesHandler* inquiriesHandler, std::string textureDownloaderSdkVersion,
                          std::function<void()> initializationCompletion) = 0;
  virtual void SetEmbeddedUiObserver(EmbeddedUiObserver* observer) = 0;
  // Seconds, for every later synchronisation.
  virtual void OverrideSynchronizationTimeout(int newTimeout) = 0;
  virtual void OverrideKitLoader(ILoaderController* applicationLoader) = 0;
  virtual void OverrideBaseSortingOrder(int newBaseSortingOrder) = 0;
  // The completion runs once the flow's last container has closed, and says whether the flow failed.
  virtual void ShowPlacement(const std::string& placementKey, PlacementOutcomeHandler placementCompletionCallback) = 0;
  // For a caller to whom a failed flow and a finished one are the same end.
  void ShowPlacement(const std::string& placementKey, PlacementCompletionHandler placementCompletionCallback);
  virtual void RefreshDynamicConfiguration() = 0;
  virtual bool HasOnboardingBeenCompleted() = 0;
  virtual void MarkOnboardingComplete() = 0;
};

class DynamicScreensKitFacade final : public host::Component, public IDynamicScreensKitFacade {
 public:
  static constexpr const char* KitVersion = "3.1.54";

  void Initialize(std::vector<AppPlacement> appPlacements, std::vector<std::string> appCapabilities,
                  std::string appToken, Orientation orientation, std::vector<std::string> appRequirements,
                  std::string installID, ITextureDownloader* textureDownloader, InquiriesHandler* inquiriesHandler,
                  std::string textureDownloaderSdkVersion, std::function<void()> initializationCompletion) override;
  void SetEmbeddedUiObserver(EmbeddedUiObserver* observer) override;
  void OverrideSynchronizationTimeout(int newTimeout) override;
  void OverrideKitLoader(ILoaderController* applicationLoader) override;
  void OverrideBaseSortingOrder(int newBaseSortingOrder) override;
  using IDynamicScreensKitFacade::ShowPlacement;
  void ShowPlacement(const std::string& placementKey, PlacementOutcomeHandler placementCompletionCallback) override;
  void RefreshDynamicConfiguration() override;
  bool HasOnboardingBeenCompleted() override;
  void MarkOnboardingComplete() override;

  // The templates, pictures and fonts the kit's views start from; set when the scene is built.
  AssetsGraph assetsGraph;
  bool assetsGraphSet = false;
};

}  // namespace QUV::Kit::DynamicScreens
