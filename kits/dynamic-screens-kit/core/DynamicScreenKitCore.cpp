/*
 * Runs placements as flows of stacked page containers. Configure builds the parser and
 * synchronizer, Initialize builds the services on top of them, and ShowPlacement records the
 * current placement and starts a routine that waits for the account status and the initialization
 * before it pushes the root container. NavigateToTarget takes the same routine for the containers
 * that follow. The first push opens the flow record, the root's inflation reports its start, and
 * emptying the stack through the closing methods ends it and calls the placement's handler. The
 * current placement and flow are shared by all these steps, and waiting routines check the
 * placement again before they push.
 */
#include "kits/dynamic-screens-kit/core/DynamicScreenKitCore.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Preferences.h"
#include "host/io/RandomId.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "kits/base-kit/devices/DeviceModule.h"
#include "kits/dynamic-screens-kit/actions/ActionsManager.h"
#include "kits/dynamic-screens-kit/config/ConfigurationParser.h"
#include "kits/dynamic-screens-kit/containers/PageContainerRoot.h"
#include "kits/dynamic-screens-kit/contracts/InquiriesHandler.h"
#include "kits/dynamic-screens-kit/core/DynamicScreensKitFacade.h"
#include "kits/dynamic-screens-kit/sync/DynamicConfigurationSynchronizer.h"
#include "kits/dynamic-screens-kit/sync/DynamicScreenSdkInitializer.h"
#include "kits/dynamic-screens-kit/utils/AssetsGraph.h"
#include "kits/dynamic-screens-kit/utils/DynamicScreensConstants.h"

namespace QUV::Kit::DynamicScreens {

using Containers::PageContainerRoot;
using ContainerPresenter = Containers::PageContainer;

namespace {
// The flow's events time it from its start; a flow that never got that far cannot time its end, and that
// must not keep its containers on screen.
template <typename F>
void Report(const char* what, F send) {
  // Only exceptions derived from std::exception are held back here; anything else still reaches
  // the caller.
  try {
    send();
  } catch (const std::exception& e) {
    host::log::Warn("The kit could not report {}: {}", what, e.what());
  }
}
}  // namespace

DynamicScreenKitCore& DynamicScreenKitCore::Instance() { return host::Host::Current().Slot<DynamicScreenKitCore>(); }

DynamicScreenKitCore::DynamicScreenKitCore() : _deviceManager(BaseKit::Devices::DeviceModule::ProvideDeviceManager()) {}

// Defined here because the header only forward-declares some of the types its unique_ptr members
// own, and deleting them needs the complete types.
DynamicScreenKitCore::~DynamicScreenKitCore() = default;

// The synchronizer receives a raw pointer to the parser, so the parser has to be made first.
void DynamicScreenKitCore::Configure(KitSettings settings) {
  _settings = std::move(settings);
  if (!_settings.preferences) _settings.preferences = &host::io::Preferences::Shared();
  // The callback reads the screen size when it is called, not now. Landscape means strictly wider
  // than high, so a square screen counts as portrait.
  _configurationParser = std::make_unique<DynamicScreens::ConfigurationParser>(_settings.cacheFolder, [] {
    const auto& screen = host::Host::Current().Screen();
    return screen.width > screen.height;
  });
  DownloaderSettings downloader;
  downloader.baseServerUrl = _settings.configurationServerUrl;
  downloader.synchronizationTimeout = DynamicConfigurationDownloader::SynchronizationTimeout(_settings.development);
  downloader.cacheFile = CacheFile();
  _dynamicConfigurationSynchronizer = std::make_unique<DynamicConfigurationSynchronizer>(
      _configurationParser.get(), _settings.preferences, std::move(downloader));
}

std::filesystem::path DynamicScreenKitCore::CacheFile() const {
  // The constant's first character is dropped before joining: if the right side began with a root
  // slash, the path operator would discard dataFolder.
  return _settings.dataFolder / std::string(DynamicScreensConstants::DynamicScreenCacheFilePath).substr(1);
}

// Wires the services in dependency order, since most of them take raw pointers to members set just
// before. Those objects stay owned by this core, while the texture downloader, inquiries handler,
// facade and assets are borrowed and must outlive their use here.
void DynamicScreenKitCore::Initialize(std::vector<AppPlacement> appPlacements, std::vector<std::string> appCapabilities,
                                      std::string appToken, Orientation orientation,
                                      std::vector<std::string> appRequirements, std::string installID,
                                      ITextureDownloader* textureDownloader, InquiriesHandler* inquiriesHandler,
                                      std::string textureDisplayerSdkVersion, IDynamicScreensKitFacade* facade,
                                      const AssetsGraph* internalAssets,
                                      std::function<void()> initializationCompletion) {
  if (!_configurationParser) throw host::InvalidOperation("The kit is initialised before it is configured");
  // Only the completion of such a call is kept; its other arguments are dropped. Once the running
  // initialization has finished, a new call goes past this test and builds the services again.
  if (_initializer && !Initialized()) {
    // One initialisation at a time: replacing the running one would orphan its synchronisation and its
    // completion. A later call waits for it and hears of its end too.
    if (initializationCompletion) _laterCompletions.push_back(std::move(initializationCompletion));
    return;
  }
  _inquiriesHandler = inquiriesHandler;
  _textureDownloader = textureDownloader;
  // The facade must also be a host::Component, as its routines and scene are used. Otherwise the
  // cast gives null and RoutineHolder() throws when a placement is shown.
  _routineHolder = dynamic_cast<host::Component*>(facade);
  _assetsGraph = internalAssets;
  _analyticsSender = std::make_unique<DynamicScreens::AnalyticsSender>(inquiriesHandler);
  // appToken is passed without a move because the initializer call below still needs it.
  _performanceTracker = std::make_unique<PerformanceTracking::PerformanceTracker>(
      _configurationParser.get(), &_applicationData, std::move(textureDisplayerSdkVersion), appToken,
      _settings.trackingHosts, _settings.developmentTrackingHosts, _settings.development);
  // The synchronizer is kept across initializations while the tracker is replaced, so it has to be
  // pointed at the new one.
  _dynamicConfigurationSynchronizer->SetAnalyticsModuleReference(_performanceTracker.get());
  // A new holder starts as false, so Initialized() reports false and containers wait until the
  // initializer marks it.
  _initializationFlagHolder = std::make_unique<InitializationFlagHolder>();
  _initializer = std::make_unique<DynamicScreenSdkInitializer>(
      _routineHolder, _configurationParser.get(), _dynamicConfigurationSynchronizer.get(),
      _initializationFlagHolder.get(), _deviceManager.get(), CacheFile());
  _initializer->Initialize(std::move(appPlacements), std::move(appCapabilities), std::move(appToken), orientation,
                           std::move(appRequirements), std::move(installID), &_applicationData,
                           [this, completion = std::move(initializationCompletion)] {
                             if (completion) completion();
                             // The list is emptied before the loop, so a callback that queues
                             // another completion does not change the vector being walked.
                             for (auto& later : std::exchange(_laterCompletions, {})) later();
                           });
}

void DynamicScreenKitCore::SynchronizeDynamicConfiguration() {
  // Does nothing before Initialize has supplied a routine holder, and a request made during a
  // running synchronization is dropped, not queued.
  if (!_dynamicConfigurationSynchronizer || !_routineHolder) return;
  if (_dynamicConfigurationSynchronizer->IsSynchronizing()) return;
  _routineHolder->StartRoutine(_dynamicConfigurationSynchronizer->Synchronize(&_applicationData), "Synchronize");
}

bool DynamicScreenKitCore::Initialized() const {
  return _initializationFlagHolder && _initializationFlagHolder->Initialized();
}

void DynamicScreenKitCore::ShowPlacement(const std::string& placementKey,
                                         PlacementOutcomeHandler placementCompletionCallback) {
  const std::string attemptId = host::io::RandomUuid();
  // Set before the graph lookup below, because CurrentGraph() reads the key from here.
  _currentPlacement.emplace(placementKey, std::move(placementCompletionCallback), attemptId);
  AnalyticsSender().SendPlacementRequested({placementKey, attemptId});
  std::optional<std::string> rootUuid;
  if (const auto graph = CurrentGraph())
    rootUuid = graph->root_page_container_uuid;
  else
    host::log::Error("No navigation graph found for placement {}", placementKey);
  // A missing graph does not stop the placement: the container is still prepared, with no uuid.
  // The configuration may become readable while the routine waits, and the flow's ids can be
  // filled in later by OnInflationStart.
  RoutineHolder().StartRoutine(PreparePageContainer(this, rootUuid, true), "PreparePageContainer");
}

std::optional<NavigationGraph> DynamicScreenKitCore::CurrentGraph() const {
  if (!_currentPlacement || !_configurationParser) return std::nullopt;
  try {
    return _configurationParser->GetNavigationGraphForPlacement(_currentPlacement->Key);
  } catch (const std::exception& e) {
    // An unreadable root is a configuration without this placement: its flow fails, the caller goes on.
    host::log::Error("The screen configuration cannot be read: {}", e.what());
    return std::nullopt;
  }
}

// Needs the parser to exist. Its callers run only after Initialized() has been true, which implies
// Configure has been called.
std::shared_ptr<const DynamicConfiguration> DynamicScreenKitCore::ReadableConfiguration() const {
  try {
    return _configurationParser->ParseDynamicConfiguration();
  } catch (const std::exception&) {
    return nullptr;  // CurrentGraph has said why
  }
}

host::Routine DynamicScreenKitCore::RefreshAccountStatus(DynamicScreenKitCore* self) {
  auto& flags = self->_userStatus;
  if (flags.Registered && flags.Validated) co_return;
  if (self->_inquiriesHandler && !self->_mailStatusAsked) {
    // Set before the call, so that a handler answering at once can clear it. Setting it afterwards
    // would leave it true and block later questions.
    self->_mailStatusAsked = true;  // one question at a time, however many containers wait for it
    self->_inquiriesHandler->GetMailStatus([self](bool registered, bool validated) {
      self->_mailStatusAsked = false;
      self->_userStatus.Registered = registered;
      self->_userStatus.Validated = validated;
    });
  }
  co_await host::Until([self] { return self->_userStatus.Registered && self->_userStatus.Validated; });
}

// The uuid is taken by value because the routine lives on across its waits; a reference to the
// caller's local string would dangle by the time the container is pushed.
host::Routine DynamicScreenKitCore::PreparePageContainer(DynamicScreenKitCore* self, std::optional<std::string> uuid,
                                                         bool isRoot) {
  co_await RefreshAccountStatus(self);
  co_await host::Until([self] { return self->Initialized(); });
  self->PushPageContainer(uuid, isRoot);
}

void DynamicScreenKitCore::PushPageContainer(const std::optional<std::string>& uuid, bool isRoot) {
  if (!_currentPlacement) return;  // the flow ended while this container waited
  // A container already on the stack means the flow goes on: the top one is told it will be hidden
  // and the flow record is kept. An empty stack opens a new record, with pack and graph ids if the
  // configuration can be read now, otherwise with a flow id only.
  if (!_pageContainersStack.empty()) {
    _pageContainersStack.back().container->OnViewWillHide();
  } else {
    const auto configuration = ReadableConfiguration();
    const auto graph = CurrentGraph();
    if (configuration && configuration->navigation_pack && graph)
      _currentNavigationFlow.emplace(configuration->navigation_pack->uuid, graph->uuid);
    else
      _currentNavigationFlow.emplace();
  }

  const std::string name = uuid.value_or("PageContainer");
  // The host's own root element is preferred, and a plain node stands in when there is none. The
  // presenter root is added only if the element does not bring one, so there is never a second.
  host::NodePtr made = _assetsGraph && _assetsGraph->rootElement ? _assetsGraph->rootElement() : nullptr;
  if (!made) made = std::make_unique<host::Node>(name);
  made->SetName(name);
  if (!made->GetComponent<PageContainerRoot>()) made->AddComponent<PageContainerRoot>();
  auto& node = RoutineHolder().GetNode().GetScene()->AddRoot(std::move(made));
  node.SetActive(true);
  auto* root = node.GetComponent<PageContainerRoot>();

  ContainerPresenter::Collaborators c;
  c.configurationParser = _configurationParser.get();
  c.synchronizer = _dynamicConfigurationSynchronizer.get();
  c.pageContainerUnloader = this;
  c.analyticsSender = &AnalyticsSender();
  c.loader = _loader ? _loader : root->DefaultLoader();
  c.routineHolder = &RoutineHolder();
  c.userStatusFlags = &_userStatus;
  // The loader is captured by value, after it has been chosen above, because c is moved into Setup
  // and must not be referred to when the factory runs.
  c.makeActionsManager = [this, loader = c.loader](ContainerPresenter& container) -> std::unique_ptr<IActionsManager> {
    return std::make_unique<ActionsManager>(
        _inquiriesHandler, this, &AnalyticsSender(), &_userStatus, &RoutineHolder(), &container,
        container.GetScrollView(), loader,
        ActionsManager::KitServices{this, _deviceManager.get(), _settings.usersApiUrl, {}});
  };
  // Taken before the push, so the first container gets the base itself: with a base of 100, the
  // first is at 100 and the second at 101.
  const int depth = StackSize() + BaseDepthIndex;
  auto& container = root->Setup(uuid.value_or(""), depth, isRoot, std::move(c), *this, _applicationData,
                                *_currentPlacement, *_currentNavigationFlow, _assetsGraph);
  StackEntry entry{root->SharedPresenter(), {}};
  // The subscription is kept in the same stack entry as the container it refers to, so both leave
  // together when the entry is erased.
  entry.inflationStart =
      container.OnInflationStart().Subscribe([this, &container](const std::string& containerUuid, bool root) {
        // Runs before the flow is handed over because it may fill in the pack and graph ids; the
        // container then adopts the completed record.
        OnInflationStart(containerUuid, root);
        if (_currentNavigationFlow) container.AdoptNavigationFlow(*_currentNavigationFlow);
      });
  // The entry is stored before the synchronization check, so an inflation that begins inside that
  // call finds its handler subscribed and the container on the stack.
  _pageContainersStack.push_back(std::move(entry));
  container.CheckSynchronizationState();
}

// Reports the start of the flow from the root container alone; later containers were already
// reported as actions by NavigateToTarget.
void DynamicScreenKitCore::OnInflationStart(const std::string& pageContainerUuid, bool isRootPageContainer) {
  if (!isRootPageContainer || !_currentPlacement || !_currentNavigationFlow) return;
  AnalyticsSender().SendPlacementRequestSuccess({_currentPlacement->Key, _currentPlacement->DisplayAttemptId});
  // The flow was opened before the configuration could be read. Filling keeps its flow id, and it
  // must happen before FlowParams() so that the start event carries the ids.
  if (!_currentNavigationFlow->Filled()) {
    const auto configuration = ReadableConfiguration();
    const auto graph = CurrentGraph();
    if (configuration && configuration->navigation_pack && graph)
      _currentNavigationFlow->Fill(configuration->navigation_pack->uuid, graph->uuid);
  }
  const auto params = FlowParams();
  AnalyticsSender().SendNavigationFlowStarted(params);
  AnalyticsSender().SendNavigationActionDone(params, "none", pageContainerUuid);
}

IAnalyticsSender::NavigationFlowEventParams DynamicScreenKitCore::FlowParams() const {
  // Stands in when no flow is open. Its pack and graph ids are empty, and its flow id is new on
  // each call, so it matches no other event.
  const NavigationFlow none;
  const auto& flow = _currentNavigationFlow ? *_currentNavigationFlow : none;
  return {_currentPlacement ? std::optional(_currentPlacement->Key) : std::nullopt,
          _currentPlacement ? std::optional(_currentPlacement->DisplayAttemptId) : std::nullopt,
          flow.NavigationPackId(), flow.NavigationGraphId(), flow.FlowId()};
}

void DynamicScreenKitCore::NavigateToTarget(const NavigationTarget& navigationTarget) {
  if (!navigationTarget.HasTarget()) return UnloadAllPageContainers();
  std::string destination;
  if (const auto graph = CurrentGraph())
    if (const auto* found = FindValue(graph->navigation_target_to_page_container_uuid, navigationTarget.Target))
      destination = *found;
  // Thrown before the event and the routine, so an unmapped target leaves the flow and its stack
  // untouched. A target mapped to an empty uuid ends here too.
  if (destination.empty())
    throw host::ArgumentError("Could not find a pageContainer for target " + navigationTarget.Target);
  const std::string origin = _pageContainersStack.empty() ? "" : _pageContainersStack.back().container->Uuid();
  AnalyticsSender().SendNavigationActionDone(FlowParams(), origin.empty() ? "none" : origin, destination);
  RoutineHolder().StartRoutine(PreparePageContainer(this, destination, false), "PreparePageContainer");
}

// The stack keeps ownership: the pointer is null for an empty stack and must not be held past an
// unload.
IPageContainer* DynamicScreenKitCore::TopPageContainer() const {
  return _pageContainersStack.empty() ? nullptr : _pageContainersStack.back().container.get();
}

// Removes one container without showing the one below or ending the flow; that is left to the
// callers. With two containers, indexes 0 and 1 are accepted and 2 throws.
void DynamicScreenKitCore::UnloadPageContainer(int index) {
  if (index < 0 || index >= StackSize())
    throw host::ArgumentError("Scene idx " + std::to_string(index) + " is outside stack range " +
                              std::to_string(StackSize()));
  // The pointer is moved out so the container survives the erase. By the time it hears that it is
  // hidden, it is off the stack and its subscription is gone, so calls it makes back into the core
  // do not find it there.
  auto container = std::move(_pageContainersStack[index].container);
  _pageContainersStack.erase(_pageContainersStack.begin() + index);
  Report("a dismissed container", [&] { container->OnViewWillHide(); });
  container->Destroy();
}

void DynamicScreenKitCore::UnloadLastPageContainer() { CloseLastPageContainer(PlacementOutcome::Completed); }

void DynamicScreenKitCore::FailLastPageContainer() { CloseLastPageContainer(PlacementOutcome::Failed); }

// A container that fails above others only sends the user back to the one below, which was shown.
void DynamicScreenKitCore::CloseLastPageContainer(PlacementOutcome ending) {
  if (_pageContainersStack.empty()) return;
  UnloadPageContainer(StackSize() - 1);
  // The ending counts only for the last container. Failing the upper of two shows the lower one
  // and the placement's handler is not called; failing the only one ends the flow as Failed.
  if (!_pageContainersStack.empty())
    _pageContainersStack.back().container->OnViewWillShow();
  else
    EndFlow(ending);
}

void DynamicScreenKitCore::UnloadAllPageContainers() {
  while (!_pageContainersStack.empty()) UnloadPageContainer(StackSize() - 1);
  // Reached even when the stack was already empty. Clearing the placement makes a container still
  // waiting in PreparePageContainer give up when its wait ends.
  EndFlow(PlacementOutcome::Completed);
}

void DynamicScreenKitCore::EndFlow(PlacementOutcome ending) {
  // Makes a second ending harmless, so the handler is called at most once per placement.
  if (!_currentPlacement) return;
  Report("the end of the flow", [&] { AnalyticsSender().SendNavigationFlowStopped(FlowParams()); });
  // Cleared after the stop event, which still reads both records, and before the handler, so that
  // a handler may show another placement without having its new state wiped on return.
  const auto placement = std::exchange(_currentPlacement, std::nullopt);
  const auto flow = std::exchange(_currentNavigationFlow, std::nullopt);
  if (placement->CompletionCallback)
    placement->CompletionCallback(ending, placement->Key, flow ? flow->NavigationPackId() : "",
                                  flow ? flow->NavigationGraphId() : "");
}

// Moves open containers by the difference and keeps their spacing: going from 100 to 250 shifts
// 100 and 101 to 250 and 251. Later containers count from the new base.
void DynamicScreenKitCore::OverrideBaseSortingOrder(int newBaseSortingOrder) {
  const int delta = newBaseSortingOrder - BaseDepthIndex;
  BaseDepthIndex = newBaseSortingOrder;
  for (auto& entry : _pageContainersStack) entry.container->BumpSortingOrder(delta);
}

// Throws until Initialize has supplied a component, as the two accessors below do for their
// services, so callers get a reference and need no null check.
host::Component& DynamicScreenKitCore::RoutineHolder() {
  if (!_routineHolder) throw host::InvalidOperation("The kit is not initialised");
  return *_routineHolder;
}

PerformanceTracking::IPerformanceTracker& DynamicScreenKitCore::PerformanceTracker() {
  if (!_performanceTracker) throw host::InvalidOperation("The kit is not initialised");
  return *_performanceTracker;
}

IAnalyticsSender& DynamicScreenKitCore::AnalyticsSender() {
  if (!_analyticsSender) throw host::InvalidOperation("The kit is not initialised");
  return *_analyticsSender;
}

}  // namespace QUV::Kit::DynamicScreens
