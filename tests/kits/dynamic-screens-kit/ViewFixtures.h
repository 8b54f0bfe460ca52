/*
 * Implements the kit's service interfaces in plain memory, so a test sets public fields first,
 * runs a view and then compares what was recorded. FakeGraph owns the device, tracker, downloader,
 * flags and application data and hands them out by reference, while the container and the actions
 * are separate objects that the test passes in itself. Calls worth checking become short strings
 * in a vector, in call order, and the exact wording of those strings is what the tests compare.
 * The analytics and observer recorders write into a vector owned by the test, so one list can show
 * the order of calls across both.
 */
#pragma once
// The kit services a view, page or container reads, recorded for tests: a device, a performance tracker
// that logs what it is told, a picture service answered by hand, and a container with contextual states.
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/dynamic-screens-kit/analytics/AnalyticsSender.h"
#include "kits/dynamic-screens-kit/contracts/HostViews.h"
#include "kits/dynamic-screens-kit/contracts/IActionsManager.h"
#include "kits/dynamic-screens-kit/contracts/IDynamicScreenKitCore.h"
#include "kits/dynamic-screens-kit/contracts/IPageContainer.h"
#include "kits/dynamic-screens-kit/contracts/Placement.h"
#include "kits/dynamic-screens-kit/tracking/IPerformanceTracker.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace QUV::Kit::DynamicScreens::testing {

// The three fields are read again at each call, so a test may change them after handing the device
// over. The other answers are fixed: setting target to another platform leaves GetRuntimeType and
// GetBackendDeviceType on Android.
struct FakeDevice final : BaseKit::Devices::DeviceManager {
  BaseKit::ScreenRatio ratio = BaseKit::ScreenRatio::ratio_16_9;
  BaseKit::Devices::DeviceTarget target = BaseKit::Devices::DeviceTarget::Android;
  BaseKit::Devices::ScreenQuality quality = BaseKit::Devices::ScreenQuality::Good;
  std::string GetDeviceModel() const override { return "test"; }
  std::optional<std::string> GetDeviceCountryCode() const override { return "FR"; }
  std::optional<std::string> GetLangCode() const override { return "fr-FR"; }
  std::string GetDeviceCountryName() const override { return "France"; }
  bool IsEditor() const override { return false; }
  BaseKit::ScreenRatio GetScreenRatio() const override { return ratio; }
  bool IsDevelopmentBuild() const override { return false; }
  BaseKit::RuntimeType GetRuntimeType() const override { return BaseKit::RuntimeType::Android; }
  BaseKit::Devices::DeviceTarget GetDeviceTarget() const override { return target; }
  std::string GetBackendDeviceType() const override { return "android"; }
  std::string GetDeviceVersion() const override { return "34"; }
  BaseKit::Devices::ScreenQuality ReadScreenQuality() const override { return quality; }
};

// Asset loads leave entries in the log; the synchronisation calls are accepted without a trace,
// and a synchronisation try gets the fixed id "sync".
struct RecordingTracker final : PerformanceTracking::IPerformanceTracker {
  std::vector<std::string> log;
  std::string SendSynchronizationTry() override { return "sync"; }
  void SendSynchronizationSuccess(const std::string&) override {}
  void SendSynchronizationFailure(const std::string&, SynchronizationError, const std::string&) override {}
  std::string SendDistantAssetLoadTry(const std::string& url, const std::string& uuid) override {
    log.push_back("try " + url + " " + uuid);
    // The number is the log's length after the push, not a count of tries. A try, its success and
    // a second try give "attempt1" and then "attempt3". Ids stay distinct as long as the test
    // doesn't clear the log in between.
    return "attempt" + std::to_string(log.size());
  }
  // The unnamed second string is dropped from the entry, which ends with the id handed back by the
  // matching try.
  void SendDistantAssetLoadSuccess(const std::string& url, const std::string&, const std::string& id) override {
    log.push_back("success " + url + " " + id);
  }
  void SendDistantAssetLoadFail(const std::string& url, const std::string& reason, const std::string&,
                                const std::string& id) override {
    log.push_back("fail " + url + " " + reason + " " + id);
  }
};

// Keeps every request until the test answers it.
struct ManualDownloader final : ITextureDownloader {
  // Holds both callbacks of one download. Answering a request doesn't remove it, so indexes stay
  // stable and requests.back() is the latest one asked for.
  struct Request {
    std::string url;
    SpriteDownloaded onSuccess;
    std::function<void(const BaseKit::Network::RequestError&)> onFail;
  };
  std::vector<Request> requests;
  void DownloadTexture(const std::string& url, SpriteDownloaded onSuccess,
                       std::function<void(const BaseKit::Network::RequestError&)> onFail) override {
    // Neither callback runs inside this call, which lets a test look at a view between its request
    // and the answer.
    requests.push_back({url, std::move(onSuccess), std::move(onFail)});
  }
};

struct FakeGraph final : UiElementsReferenceGraph {
  explicit FakeGraph(host::Component& holder) : holder(holder) {}
  // Not owned: the component has to outlive the graph. In the constructor's holder(holder), the
  // outer name is this member and the inner one the parameter.
  host::Component& holder;
  FakeDevice device;
  RecordingTracker tracker;
  ManualDownloader downloader;
  UserStatusFlags flags;
  ApplicationData applicationData;
  // Null until a test sets one, so by default code that asks for an observer is told there is
  // none.
  EmbeddedUiObserver* observer = nullptr;
  host::Component& RoutineHolder() override { return holder; }
  ITextureDownloader* TextureDownloader() override { return &downloader; }
  EmbeddedUiObserver* GetEmbeddedUiObserver() override { return observer; }
  const BaseKit::Devices::DeviceManager& DeviceManager() const override { return device; }
  PerformanceTracking::IPerformanceTracker& PerformanceTracker() override { return tracker; }
  // Throwing makes unexpected use of analytics visible, where a silent dummy would hide it. A test
  // that needs analytics has to supply its IAnalyticsSender by another way than this graph.
  IAnalyticsSender& AnalyticsSender() override { throw std::logic_error("no analytics in this test"); }
  UserStatusFlags& GetUserStatusFlags() override { return flags; }
  const ApplicationData& GetApplicationData() const override { return applicationData; }
};

// A container that only holds contextual states and records forced slides.
struct FakeContainer final : IPageContainer {
  // Filled by the test and handed out by const reference, so later edits show through a reference
  // already taken.
  OrderedStringMap states;
  std::string uuid = "container-1";
  int forcedSlides = 0;
  // Set by hand and not derived from scroll: a test with a carousel has to give both, and they
  // have to agree.
  int pageCount = 0;
  ScrollView* scroll = nullptr;
  ApplicationData application;
  // Changes in call order, repeats included. They are not applied to states, so ContextualStates()
  // still returns the old values after a change was requested.
  std::vector<std::pair<std::string, std::string>> stateChanges;
  PageContainerEvent inflationStart;
  PageContainerEvent& OnInflationStart() override { return inflationStart; }
  void CheckSynchronizationState() override {}
  void BumpSortingOrder(int) override {}
  GlobalOffer::Credentials GetCredentials() const override { return credentials; }
  std::optional<bool> GetRgpdStatus() const override { return rgpd; }
  ScrollView* GetScrollView() override { return scroll; }
  const OrderedStringMap& ContextualStates() const override { return states; }
  void HandleContextualStateChange(const std::string& state, const std::string& value) override {
    stateChanges.emplace_back(state, value);
  }
  const std::string& Uuid() const override { return uuid; }
  int PageCount() const override { return pageCount; }
  // Null for whatever index is asked, even one below pageCount.
  IPage* GetPage(int) override { return nullptr; }
  void ForceNextSlideIfCustom(IEmbeddedUiElement&) override { ++forcedSlides; }
  void Destroy() override {}
  void OnViewWillShow() override {}
  void OnViewWillHide() override {}
  const ApplicationData& GetApplicationData() const override { return application; }
  PlacementData placement{"onboarding", {}, "attempt-1"};
  NavigationFlow flow{"pack", "graph"};
  // Starts empty, which is a third answer beside true and false; a test that needs a definite
  // status has to assign it.
  std::optional<bool> rgpd;
  GlobalOffer::Credentials credentials{"", ""};
  const PlacementData& GetPlacementData() const override { return placement; }
  const NavigationFlow& CurrentNavigationFlow() const override { return flow; }
};

// Records each request by name.
struct RecordingActions final : IActionsManager {
  // One entry per request, in call order. The arguments are dropped except for the manual flag of
  // the rewarded video, so a test can tell which flow was started but not with which target or
  // data.
  std::vector<std::string> log;
  void ShowNextPage() override { log.push_back("next"); }
  void ClosePageContainer() override { log.push_back("close"); }
  void ReturnToApp() override { log.push_back("return"); }
  void StartNavigationFlow(bool, const ConditionalNavigationTarget&) override { log.push_back("navigate"); }
  // Keeps the flag visible: true gives "video manual", false gives "video".
  void ShowRewardedVideo(bool manual) override { log.push_back(manual ? "video manual" : "video"); }
  void StartRegisterFlow(bool, const ConditionalActionData&) override { log.push_back("register"); }
  void StartLoginFlow(bool, const ConditionalActionData&) override { log.push_back("login"); }
  void StartAppleLoginFlow(bool, const ConditionalActionData&) override { log.push_back("apple"); }
  void StartFacebookLoginFlow(bool, const ConditionalActionData&) override { log.push_back("facebook"); }
};

// Records page events into a shared log; every other event is ignored.
struct RecordingAnalytics final : IAnalyticsSender {
  explicit RecordingAnalytics(std::vector<std::string>& log) : log(log) {}
  // A reference to the test's own vector, which has to outlive this recorder. Recorders built on
  // the same vector interleave their entries in true call order.
  std::vector<std::string>& log;
  void SendPlacementRequested(const PlacementEventParams&) override {}
  void SendPlacementRequestSuccess(const PlacementEventParams&) override {}
  void SendPlacementRequestFailed(const PlacementEventParams&) override { log.push_back("placement failed"); }
  void SendPlacementRetryButtonClicked(const PlacementEventParams&) override { log.push_back("retry clicked"); }
  void SendNavigationFlowStarted(const NavigationFlowEventParams&) override {}
  void SendNavigationActionDone(const NavigationFlowEventParams&, const std::string&, const std::string&) override {}
  void SendNavigationFlowStopped(const NavigationFlowEventParams&) override {}
  void SendPageContainerDisplayed(const PageContainerEventParams&) override { log.push_back("container displayed"); }
  // Index 1 of 3 pages, moving from "a" to "b", is logged as "page changed 1/3 a>b"; the layer and
  // the container's parameters are left out.
  void SendHorizontalContainerPageChanged(const PageContainerEventParams&, int index, int count,
                                          const std::string& oldId, const std::string& newId,
                                          PageEventParams::PageLayerId) override {
    log.push_back("page changed " + std::to_string(index) + "/" + std::to_string(count) + " " + oldId + ">" + newId);
  }
  void SendPageContainerDismissed(const PageContainerEventParams&) override { log.push_back("container dismissed"); }
  void SendPageDisplayed(const PageEventParams&) override { log.push_back("page displayed"); }
  void SendPageDismissed(const PageEventParams&) override { log.push_back("page dismissed"); }
  // Keeps the action's type and drops the element's parameters and the last string.
  void SendEmbeddedActionDone(const EmbeddedUiElementEventParams&, const std::string& type,
                              const std::string&) override {
    log.push_back("embedded " + type);
  }
  // "<event> <provider> #<index in chain>"
  void Operation(const char* event, const OperationEventParams& body, const std::string& provider) {
    // Stays empty when the parameters carry no chain index, and the entry then ends in a bare "#".
    std::string index;
    // Goes through the same dictionary the event would be sent with, so the formatting of the
    // parameters is exercised too. The index has to be held as a string there, since
    // std::get<std::string> accepts no other alternative. With index "0", a login start for
    // "apple" becomes "login start apple #0".
    for (const auto& [key, value] : body.FormatToDict())
      if (key == "operation_chain_index") index = std::get<std::string>(value.value);
    log.push_back(std::string(event) + " " + provider + " #" + index);
  }
  void SendRegisterStart(const OperationEventParams& b, const std::string& p) override {
    Operation("register start", b, p);
  }
  void SendRegisterSuccess(const OperationEventParams& b, const std::string& p) override {
    Operation("register success", b, p);
  }
  void SendRegisterFailure(const OperationEventParams& b, const std::string& p) override {
    Operation("register failure", b, p);
  }
  void SendLoginStart(const OperationEventParams& b, const std::string& p) override { Operation("login start", b, p); }
  void SendLoginSuccess(const OperationEventParams& b, const std::string& p) override {
    Operation("login success", b, p);
  }
  void SendLoginFailure(const OperationEventParams& b, const std::string& p) override {
    Operation("login failure", b, p);
  }
};

// Logs each embedded slot's callbacks with its id.
struct RecordingObserver final : EmbeddedUiObserver {
  explicit RecordingObserver(std::vector<std::string>& log) : log(log) {}
  // Borrowed like the log of RecordingAnalytics. The prefixes "made", "will", "did" and "hid"
  // follow an element from creation to hiding, so the order of its callbacks can be compared as a
  // list.
  std::vector<std::string>& log;
  void OnCustomViewInstantiated(IEmbeddedUiElement& e) override { log.push_back("made " + e.GetId()); }
  void OnCustomViewWillBeDisplayed(IEmbeddedUiElement& e) override { log.push_back("will " + e.GetId()); }
  void OnCustomViewDisplayed(IEmbeddedUiElement& e) override { log.push_back("did " + e.GetId()); }
  void OnCustomViewHidden(IEmbeddedUiElement& e) override { log.push_back("hid " + e.GetId()); }
};

}  // namespace QUV::Kit::DynamicScreens::testing
