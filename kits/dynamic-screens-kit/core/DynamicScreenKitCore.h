#pragma once
// The kit core: the placements the host shows, the flow of page containers they lead through, the stack of
// those containers with their sorting orders, and the account status every container waits for. One per
// running host, made on first use of Instance. Main thread.
#include "host/core/Event.h"
#include "host/core/Routine.h"
#include "kits/dynamic-screens-kit/analytics/AnalyticsSender.h"
#include "kits/dynamic-screens-kit/contracts/IDynamicScreenKitCore.h"
#include "kits/dynamic-screens-kit/tracking/PerformanceTracker.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace host::io {
class Preferences;
}

namespace QUV::Kit::DynamicScreens {

class IConfigurationParser;
class IDynamicConfigurationSynchronizer;
class IDynamicScreenSdkInitializer;
class IPageContainer;

// Where the kit keeps and fetches things: deployment settings the application gives before Initialize.
struct KitSettings {
  std::filesystem::path dataFolder;   // the kept configuration archive
  std::filesystem::path cacheFolder;  // the unpacked configuration
  std::string configurationServerUrl;
  std::string usersApiUrl;
  PerformanceTracking::TrackingHosts trackingHosts;
  PerformanceTracking::TrackingHosts developmentTrackingHosts;
  bool development = false;
  host::io::Preferences* preferences = nullptr;  // the shared preferences when none
};

class DynamicScreenKitCore final : public IDynamicScreenKitCore,
                                   public IPageContainerUnloader,
                                   public UiElementsReferenceGraph {
 public:
  static inline int BaseDepthIndex = 100;

  static DynamicScreenKitCore& Instance();
  DynamicScreenKitCore();
  ~DynamicScreenKitCore() override;

  // Builds the parser and the synchroniser over these settings; before Initialize.
  void Configure(KitSettings settings);

  void Initialize(std::vector<AppPlacement> appPlacements, std::vector<std::string> appCapabilities,
                  std::string appToken, Orientation orientation, std::vector<std::string> appRequirements,
                  std::string installID, ITextureDownloader* textureDownloader, InquiriesHandler* inquiriesHandler,
                  std::string textureDisplayerSdkVersion, IDynamicScreensKitFacade* facade,
                  const AssetsGraph* internalAssets, std::function<void()> initializationCompletion) override;
  void SynchronizeDynamicConfiguration() override;
  void ShowPlacement(const std::string& placementKey, PlacementOutcomeHandler placementCompletionCallback) override;
  void SetEmbeddedUiObserver(EmbeddedUiObserver* observer) override { _embeddedUiObserver = observer; }
  void OverrideKitLoader(ILoaderController* applicationLoader) override { _loader = applicationLoader; }
  void OverrideBaseSortingOrder(int newBaseSortingOrder) override;
  // An empty target ends the flow; a target the graph does not map is an ArgumentError.
  void NavigateToTarget(const NavigationTarget& navigationTarget) override;

  void UnloadLastPageContainer() override;
  void FailLastPageContainer() override;
  void UnloadAllPageContainers() override;
  // ArgumentError outside the stack.
  void UnloadPageContainer(int index);

  host::Component& RoutineHolder() override;
  ITextureDownloader* TextureDownloader() override { return _textureDownloader; }
  EmbeddedUiObserver* GetEmbeddedUiObserver() override { return _embeddedUiObserver; }
  const BaseKit::Devices::DeviceManager& DeviceManager() const override { return *_deviceManager; }
  PerformanceTracking::IPerformanceTracker& PerformanceTracker() override;
  IAnalyticsSender& AnalyticsSender() override;
  UserStatusFlags& GetUserStatusFlags() override { return _userStatus; }
  const ApplicationData& GetApplicationData() const override { return _applicationData; }

  IConfigurationParser* Parser() const { return _configurationParser.get(); }
  bool Initialized() const;
  int StackSize() const { return static_cast<int>(_pageContainersStack.size()); }
  IPageContainer* TopPageContainer() const;

 private:
  static host::Routine PreparePageContainer(DynamicScreenKitCore* self, std::optional<std::string> uuid, bool isRoot);
  static host::Routine RefreshAccountStatus(DynamicScreenKitCore* self);
  void PushPageContainer(const std::optional<std::string>& uuid, bool isRoot);
  void OnInflationStart(const std::string& pageContainerUuid, bool isRootPageContainer);
  void CloseLastPageContainer(PlacementOutcome ending);
  void EndFlow(PlacementOutcome ending);
  IAnalyticsSender::NavigationFlowEventParams FlowParams() const;
  std::optional<NavigationGraph> CurrentGraph() const;
  // The root record, or none when there is none or it cannot be read.
  std::shared_ptr<const DynamicConfiguration> ReadableConfiguration() const;
  std::filesystem::path CacheFile() const;

  KitSettings _settings;
  std::unique_ptr<IConfigurationParser> _configurationParser;
  std::unique_ptr<IDynamicConfigurationSynchronizer> _dynamicConfigurationSynchronizer;
  std::unique_ptr<BaseKit::Devices::DeviceManager> _deviceManager;
  std::unique_ptr<IInitializationFlagHolder> _initializationFlagHolder;
  std::unique_ptr<IDynamicScreenSdkInitializer> _initializer;
  std::vector<std::function<void()>> _laterCompletions;  // of calls made while an initialisation ran
  std::unique_ptr<IAnalyticsSender> _analyticsSender;
  std::unique_ptr<PerformanceTracking::IPerformanceTracker> _performanceTracker;
  InquiriesHandler* _inquiriesHandler = nullptr;
  ITextureDownloader* _textureDownloader = nullptr;
  EmbeddedUiObserver* _embeddedUiObserver = nullptr;
  ILoaderController* _loader = nullptr;
  host::Component* _routineHolder = nullptr;
  const AssetsGraph* _assetsGraph = nullptr;
  UserStatusFlags _userStatus;
  ApplicationData _applicationData;
  struct StackEntry {
    std::shared_ptr<IPageContainer> container;
    host::Subscription inflationStart;
  };
  std::vector<StackEntry> _pageContainersStack;
  std::optional<PlacementData> _currentPlacement;
  std::optional<NavigationFlow> _currentNavigationFlow;
  bool _mailStatusAsked = false;
};

}  // namespace QUV::Kit::DynamicScreens
