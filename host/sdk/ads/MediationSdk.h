#pragma once
// The ad mediation SDK, as a stand-in. It fills every ad unit with house ads for our own packs, drawn in the
// window: a quiet banner along the bottom edge, an interstitial that can be closed at once and a short
// rewarded ad. Nothing leaves the machine and nothing is personalised.
//
// Like a real SDK it answers on a thread of its own: a load, display or close is decided on the main
// thread, and its callbacks are then called from the SDK's thread before the frame's queued work runs.
// Listeners therefore must hand their work to the main thread themselves. Loads take a while on the host's
// game clock; tests script fill, delay and failure per format. With --no-ads every load fails.
//
// Operations: main thread. Listeners: called on the SDK's thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host::render {
class Image;
}

namespace host::sdk::ads {

enum class AdFormat { Banner, Interstitial, Rewarded };

struct MediatedNetwork {
  std::string name, adapterClassName, adapterVersion, sdkVersion;
};

struct NetworkError {
  int code = 0;
  std::string message;
};

// One network the mediation asked for an ad, in the order it asked.
struct NetworkResponse {
  enum class LoadState { AdLoadNotAttempted = 0, AdLoaded = 1, FailedToLoad = 2 };
  LoadState adLoadState = LoadState::AdLoadNotAttempted;
  MediatedNetwork mediatedNetwork;
  std::map<std::string, std::string> credentials;
  int64_t latencyMillis = 0;
  std::optional<NetworkError> error;
};

struct Waterfall {
  std::string name;
  int64_t latencyMillis = 0;
  std::vector<NetworkResponse> networkResponses;
};

struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  double revenue = 0;  // house ads earn nothing
  std::string revenuePrecision;
  std::optional<Waterfall> waterfall;
};

enum class ErrorCode { Unspecified = -1, NoFill = 204, NetworkTimeout = -1001, FullscreenAdNotReady = -24 };
const char* ErrorCodeName(ErrorCode code);

struct ErrorInfo {
  ErrorCode code = ErrorCode::Unspecified;
  std::string message;
  std::optional<Waterfall> waterfall;
};

struct Reward {
  std::string label;
  int amount = 0;
};

struct SdkConfiguration {
  // The user is in a country whose consent rules apply (the EEA, the United Kingdom, Switzerland).
  bool consentRulesApply = false;
  bool initialized = false;
};

enum class BannerPosition { TopCenter, TopLeft, TopRight, Centered, BottomCenter, BottomLeft, BottomRight };

struct Color4 {
  float r = 0, g = 0, b = 0, a = 0;
};

// One of the application's own campaigns, which the network shows in its house ads: a pack of ours with its
// cover, and the id a tap on the ad's button hands back.
struct HouseCampaign {
  std::string id;
  std::string title;
  int bpm = 0;
  std::shared_ptr<const render::Image> cover;
};

// The callbacks of one format; any may be empty. Called on the SDK's thread.
struct AdListener {
  std::function<void(const std::string& adUnit, const AdInfo&)> loaded;
  std::function<void(const std::string& adUnit, const ErrorInfo&)> loadFailed;
  std::function<void(const std::string& adUnit, const ErrorInfo&, const AdInfo&)> displayFailed;
  std::function<void(const std::string& adUnit, const AdInfo&)> displayed;
  std::function<void(const std::string& adUnit, const AdInfo&)> hidden;
  std::function<void(const std::string& adUnit, const Reward&, const AdInfo&)> rewardReceived;
  std::function<void(const std::string& adUnit, const AdInfo&)> revenuePaid;
};

// How loads of a format end, until the script changes.
struct LoadScript {
  bool fill = true;
  double delaySeconds = 0.5;
  ErrorCode error = ErrorCode::NoFill;  // when there is no fill
};

class MediationSdk {
 public:
  static MediationSdk& Get();  // the running host's
  MediationSdk();
  ~MediationSdk();
  MediationSdk(const MediationSdk&) = delete;
  MediationSdk& operator=(const MediationSdk&) = delete;

  // --- set-up
  void SetSdkKey(std::string key);
  void SetUserId(std::string userId);
  void SetExtraParameter(std::string key, std::string value);
  void SetHasUserConsent(bool consent);
  // Completion is reported once, on the SDK's thread, after the script's initialisation delay.
  void InitializeSdk(std::function<void(const SdkConfiguration&)> completed);
  bool IsInitialized() const;
  // A listener stays until the returned handle is dropped.
  [[nodiscard]] std::shared_ptr<void> AddListener(AdFormat format, AdListener listener);

  // --- ads
  void CreateBanner(const std::string& adUnit, BannerPosition position);
  void SetBannerBackgroundColor(const std::string& adUnit, Color4 color);
  void ShowBanner(const std::string& adUnit);
  void HideBanner(const std::string& adUnit);
  void DestroyBanner(const std::string& adUnit);
  void LoadInterstitial(const std::string& adUnit);
  void ShowInterstitial(const std::string& adUnit);
  void LoadRewardedAd(const std::string& adUnit);
  void ShowRewardedAd(const std::string& adUnit);
  // The SDK's own page: its state, the ad units and what they hold.
  void ShowMediationDebugger();
  // The campaigns every ad shown from now on chooses from, in turn, and what a tap on an ad's button opens:
  // `open` runs on the main thread with the campaign's id once the ad has closed. A banner on screen takes the
  // new campaigns at once. Without campaigns the network shows pages of its own, which open nothing.
  void SetHouseCampaigns(std::vector<HouseCampaign> campaigns, std::function<void(const std::string& id)> open);

  // --- what a person does on the shown ad
  // Closes the interstitial or rewarded ad on screen ("AdClose").
  void CloseFullscreenAd();
  // The fullscreen ad's own button ("AdAction"): the ad closes and its campaign opens.
  void TapFullscreenAction();
  bool FullscreenAdShowing() const;
  // Seconds a rewarded ad plays before it grants its reward.
  static constexpr double RewardedSeconds = 5;
  // The banner's height in canvas units of the reference resolution, which the application keeps free.
  static constexpr float BannerHeight = 150;

  // --- scripting, for tests and rondix-drive
  void SetLoadScript(AdFormat format, LoadScript script);
  // The next load of the format ends this way, ahead of the standing script.
  void QueueLoadOutcome(AdFormat format, LoadScript outcome);
  void SetInitializationScript(bool succeeds, double delaySeconds = 0.2);
  // Overrides the consent rules the locale implies.
  void SetConsentRulesApply(std::optional<bool> apply);
  // The next show of a fullscreen ad fails to display.
  void FailNextDisplay();

  // --- what the SDK was asked, for tests and the debugger page
  int LoadRequests(AdFormat format) const;
  std::optional<bool> UserConsent() const;
  std::string UserId() const;
  std::optional<std::string> ExtraParameter(const std::string& key) const;
  bool BannerShowing(const std::string& adUnit) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> _impl;
};

// Whether consent rules apply to a country code ("DE", "GB", "CH", ...).
bool ConsentRulesApplyIn(const std::string& countryCode);

}  // namespace host::sdk::ads
