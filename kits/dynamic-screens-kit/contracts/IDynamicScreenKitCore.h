#pragma once
// The kit core as the host, page containers and actions see it. Main thread.
#include "kits/dynamic-screens-kit/contracts/PageContainerData.h"
#include "kits/dynamic-screens-kit/contracts/Placement.h"

#include <functional>
#include <string>
#include <vector>

namespace host {
class Component;
}
namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}
namespace QUV::Kit::DynamicScreens::PerformanceTracking {
class IPerformanceTracker;
}

namespace QUV::Kit::DynamicScreens {

class ITextureDownloader;
class InquiriesHandler;
class EmbeddedUiObserver;
class ILoaderController;
class IAnalyticsSender;
class IDynamicScreensKitFacade;
struct AssetsGraph;
struct ApplicationData;
struct UserStatusFlags;

class IDynamicScreenKitCore {
 public:
  virtual ~IDynamicScreenKitCore() = default;
  virtual void Initialize(std::vector<AppPlacement> appPlacements, std::vector<std::string> appCapabilities,
                          std::string appToken, Orientation orientation, std::vector<std::string> appRequirements,
                          std::string installID, ITextureDownloader* textureDownloader,
                          InquiriesHandler* inquiriesHandler, std::string textureDisplayerSdkVersion,
                          IDynamicScreensKitFacade* facade, const AssetsGraph* internalAssets,
                          std::function<void()> initializationCompletion) = 0;
  virtual void SynchronizeDynamicConfiguration() = 0;
  virtual void ShowPlacement(const std::string& placementKey, PlacementOutcomeHandler placementCompletionCallback) = 0;
  virtual void SetEmbeddedUiObserver(EmbeddedUiObserver* observer) = 0;
  virtual void OverrideKitLoader(ILoaderController* applicationLoader) = 0;
  virtual void OverrideBaseSortingOrder(int newBaseSortingOrder) = 0;
  virtual void NavigateToTarget(const NavigationTarget& navigationTarget) = 0;
};

class IPageContainerUnloader {
 public:
  virtual ~IPageContainerUnloader() = default;
  virtual void UnloadLastPageContainer() = 0;
  virtual void UnloadAllPageContainers() = 0;
  // For a container that cannot be shown: it closes, and when it was the flow's only one the flow has failed.
  virtual void FailLastPageContainer() { UnloadLastPageContainer(); }
};

// What page-container roots, pages and views read from the core.
class UiElementsReferenceGraph {
 public:
  virtual ~UiElementsReferenceGraph() = default;
  virtual host::Component& RoutineHolder() = 0;  // where views start their routines
  virtual ITextureDownloader* TextureDownloader() = 0;
  virtual EmbeddedUiObserver* GetEmbeddedUiObserver() = 0;
  virtual const BaseKit::Devices::DeviceManager& DeviceManager() const = 0;
  virtual PerformanceTracking::IPerformanceTracker& PerformanceTracker() = 0;
  virtual IAnalyticsSender& AnalyticsSender() = 0;
  virtual UserStatusFlags& GetUserStatusFlags() = 0;
  virtual const ApplicationData& GetApplicationData() const = 0;
};

}  // namespace QUV::Kit::DynamicScreens
