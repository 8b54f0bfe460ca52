/*
 * Simulates an ad mediation client on unscaled time. Loads and initialisation put work into
 * pending, and Tick, run in the host's Input phase, carries out what is due on the main thread.
 * Results go through Notify to the SDK's own thread, where listeners are called, and Tick then
 * waits for that thread. Units remember what is loaded, banners what should be visible, and a
 * single fullscreen slot what is open. HouseAds draws the pages, whose buttons call back into
 * Close and Act. Scripts and queued outcomes decide whether a load succeeds.
 */
#include "host/sdk/ads/MediationSdk.h"

#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/device/DeviceInfo.h"
#include "host/scene/Node.h"
#include "host/scene/Ref.h"
#include "host/sdk/ads/HouseAds.h"
#include "host/sdk/ads/SdkThread.h"

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>

namespace host::sdk::ads {
namespace {

constexpr const char* HouseNetwork = "Rondix House Ads";

struct Unit {
  AdFormat format = AdFormat::Interstitial;
  bool loading = false;
  // Set by a filled load and left alone by a failed one. Showing a fullscreen ad clears it; a
  // banner keeps it while hidden and shown again.
  bool loaded = false;
  int pack = 0;  // which of our packs it shows
};

AdInfo InfoFor(const std::string& adUnit, int64_t latency) {
  NetworkResponse response;
  response.adLoadState = NetworkResponse::LoadState::AdLoaded;
  response.mediatedNetwork = {HouseNetwork, "HouseAdsAdapter", "1.0.0", "1.0.0"};
  response.credentials = {{"catalogue", "embedded"}};
  response.latencyMillis = latency;
  return AdInfo{adUnit, HouseNetwork, 0, "exact", Waterfall{"house", latency, {response}}};
}

ErrorInfo FailureFor(ErrorCode code, int64_t latency) {
  NetworkResponse response;
  response.adLoadState = NetworkResponse::LoadState::FailedToLoad;
  response.mediatedNetwork = {HouseNetwork, "HouseAdsAdapter", "1.0.0", "1.0.0"};
  response.latencyMillis = latency;
  response.error = NetworkError{static_cast<int>(code), ErrorCodeName(code)};
  return ErrorInfo{code, ErrorCodeName(code), Waterfall{"house", latency, {response}}};
}

}  // namespace

const char* ErrorCodeName(ErrorCode code) {
  switch (code) {
    case ErrorCode::NoFill:
      return "NoFill";
    case ErrorCode::NetworkTimeout:
      return "NetworkTimeout";
    case ErrorCode::FullscreenAdNotReady:
      return "FullscreenAdNotReady";
    case ErrorCode::Unspecified:
      break;
  }
  // Also reached by a value outside the enum, so callers always get a usable string.
  return "Unspecified";
}

// Compares exactly, so "DE" matches while "de", a longer locale or an empty string does not.
bool ConsentRulesApplyIn(const std::string& countryCode) {
  // The European Economic Area, the United Kingdom and Switzerland.
  static constexpr std::array<const char*, 32> Countries = {
      "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
      "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB", "CH"};
  return std::any_of(Countries.begin(), Countries.end(), [&](const char* c) { return countryCode == c; });
}

struct MediationSdk::Impl {
  // The list below holds these weakly. The owner is whoever keeps the handle that AddListener
  // returned.
  struct Listener {
    AdFormat format;
    AdListener callbacks;
  };
  struct Pending {
    double due;
    std::function<void()> onMain;  // decides, then hands callbacks to the SDK's thread
  };

  SdkThread thread;
  mutable std::mutex listenersMutex;  // listeners are read on the SDK's thread
  std::vector<std::weak_ptr<Listener>> listeners;

  std::string sdkKey, userId;
  std::map<std::string, std::string> extras;
  std::optional<bool> consent;
  bool initialized = false;
  bool initializing = false;
  bool initSucceeds = true;
  double initDelay = 0.2;
  std::optional<bool> consentOverride;

  // Indexed by the format's value: banner, interstitial, rewarded. These are the standing
  // outcomes, used when nothing is queued for the format.
  std::array<LoadScript, 3> scripts{LoadScript{true, 0.3}, LoadScript{true, 0.5}, LoadScript{true, 1.0}};
  std::array<std::deque<LoadScript>, 3> queued;
  std::array<int, 3> loadRequests{};
  std::map<std::string, Unit> units;
  int nextPack = 0;
  bool failNextDisplay = false;

  struct Banner {
    BannerPosition position = BannerPosition::BottomCenter;
    Color4 color;
    bool showing = false;
    Ref<Node> node;
  };
  std::map<std::string, Banner> banners;

  struct Fullscreen {
    std::string adUnit;
    AdFormat format;
    AdInfo info;
    double shownAt = 0;
    bool rewarded = false;
    Ref<Node> node;
    std::optional<std::string> campaign;
  };
  // One ad at a time for both fullscreen formats. It is this value, not the node, that says an ad
  // is open, because the node stays empty when there was no scene to draw in.
  std::optional<Fullscreen> fullscreen;
  std::vector<HouseCampaign> campaigns;
  std::function<void(const std::string&)> open;
  size_t nextCampaign = 0;
  Ref<Node> debuggerPage;

  std::vector<Pending> pending;
  // Declared last and therefore destroyed first, before the pending work and the other state that
  // Tick uses.
  Subscription tick;

  double Now() const { return Host::Current().Time().unscaledTime; }

  void After(double seconds, std::function<void()> onMain) { pending.push_back({Now() + seconds, std::move(onMain)}); }

  // Calls every live listener of the format on the SDK's thread.
  template <class F>
  void Notify(AdFormat format, F call) {
    thread.Run([this, format, call = std::move(call)] {
      // Strong pointers are gathered under the lock and called after it is released. A callback
      // may thus add a listener without blocking on the same mutex, and a listener whose handle is
      // dropped meanwhile lives until its call is over.
      std::vector<std::shared_ptr<Listener>> live;
      {
        std::lock_guard lock(listenersMutex);
        for (auto& weak : listeners)
          if (auto l = weak.lock(); l && l->format == format) live.push_back(std::move(l));
      }
      for (auto& l : live) call(l->callbacks);
    });
  }

  void Tick() {
    double now = Now();
    std::vector<Pending> due, later;
    // Due work is split off before any of it runs, since it may call After and grow pending. Work
    // added that way waits for a later Tick, even with no delay.
    for (auto& p : pending) (p.due > now ? later : due).push_back(std::move(p));
    pending = std::move(later);
    for (auto& p : due) p.onMain();
    // The flag makes this happen once per showing. Closing the ad earlier empties fullscreen, so
    // no reward follows. The time runs from shownAt, whether or not a page could be drawn.
    if (fullscreen && fullscreen->format == AdFormat::Rewarded && !fullscreen->rewarded &&
        now - fullscreen->shownAt >= RewardedSeconds) {
      fullscreen->rewarded = true;
      HouseAds::MarkRewarded(fullscreen->node.Get());
      Notify(AdFormat::Rewarded, [unit = fullscreen->adUnit, info = fullscreen->info](const AdListener& l) {
        if (l.rewardReceived) l.rewardReceived(unit, Reward{"coins", 1}, info);
      });
    }
    // What was handed over is delivered before the frame's queued work runs.
    thread.Wait();
  }

  bool NoAds() const { return Host::Current().Slot<device::DeviceInfo>().noAds; }

  // A queued outcome is used up even when ads are switched off or the SDK is not initialised. In
  // those cases only the fill is overruled; the delay and the error code stay as scripted.
  LoadScript NextOutcome(AdFormat format) {
    auto& q = queued[static_cast<size_t>(format)];
    LoadScript outcome = scripts[static_cast<size_t>(format)];
    if (!q.empty()) {
      outcome = q.front();
      q.pop_front();
    }
    if (NoAds() || !initialized) outcome.fill = false;
    return outcome;
  }

  // Each call is counted and schedules an outcome of its own, whether or not an earlier one for
  // the unit is still pending. What is already loaded stays loaded in the meantime.
  void Load(const std::string& adUnit, AdFormat format) {
    ++loadRequests[static_cast<size_t>(format)];
    Unit& unit = units[adUnit];
    unit.format = format;
    unit.loading = true;
    LoadScript outcome = NextOutcome(format);
    // Reported in whole milliseconds: a delay of 0.5 seconds gives 500.
    auto latency = static_cast<int64_t>(outcome.delaySeconds * 1000);
    After(outcome.delaySeconds, [this, adUnit, format, outcome, latency] {
      // Looked up again by name, because DestroyBanner may have erased the entry since the request
      // and a kept reference would dangle.
      Unit& u = units[adUnit];
      u.loading = false;
      if (outcome.fill) {
        u.loaded = true;
        // Only a fill moves the rotation on. With six packs the fills show 0 to 5 and then 0
        // again.
        u.pack = nextPack++ % HouseAds::PackCount();
        // A banner that was asked to show before its ad arrived appears here.
        if (format == AdFormat::Banner) RefreshBanner(adUnit);
        Notify(format, [adUnit, info = InfoFor(adUnit, latency)](const AdListener& l) {
          if (l.loaded) l.loaded(adUnit, info);
        });
      } else {
        Notify(format, [adUnit, error = FailureFor(outcome.error, latency)](const AdListener& l) {
          if (l.loadFailed) l.loadFailed(adUnit, error);
        });
      }
    });
  }

  // The list must not be empty, or the remainder divides by zero; callers check first. The counter
  // is kept when the list is replaced, and the remainder holds it in range. The reference lasts
  // until SetHouseCampaigns swaps the list.
  const HouseCampaign& NextCampaign() { return campaigns[nextCampaign++ % campaigns.size()]; }

  // Brings the page in line with the state. It needs both the wish to show and a loaded ad, so the
  // load and ShowBanner may come in either order. A page already up is left as it is, and one that
  // found no scene is tried again at the next call.
  void RefreshBanner(const std::string& adUnit) {
    auto it = banners.find(adUnit);
    if (it == banners.end()) return;
    Banner& b = it->second;
    bool visible = b.showing && units[adUnit].loaded;
    if (visible && !b.node)
      b.node = campaigns.empty() ? HouseAds::ShowBanner(units[adUnit].pack, b.position, b.color)
                                 : HouseAds::ShowBanner(NextCampaign(), b.position, b.color);
    if (!visible && b.node) {
      b.node->Destroy();
      b.node.Reset();
    }
  }

  void Show(const std::string& adUnit, AdFormat format) {
    auto it = units.find(adUnit);
    // The unit must have been loaded for this same format, and no other fullscreen ad may be open.
    bool ready = it != units.end() && it->second.loaded && it->second.format == format && !fullscreen;
    // The exchange is reached only for a ready ad, so showing one that is not ready does not use
    // up the scripted failure.
    if (!ready || std::exchange(failNextDisplay, false)) {
      ErrorCode code = ready ? ErrorCode::Unspecified : ErrorCode::FullscreenAdNotReady;
      Notify(format, [adUnit, error = FailureFor(code, 0)](const AdListener& l) {
        if (l.displayFailed) l.displayFailed(adUnit, error, AdInfo{adUnit, HouseNetwork, 0, "exact", std::nullopt});
      });
      // A display that fails still consumes the ad, so the unit has to be loaded again.
      if (ready) it->second.loaded = false;
      return;
    }
    it->second.loaded = false;
    AdInfo info = InfoFor(adUnit, 0);
    // Filled in before the page is drawn; the node is added afterwards. If it stays null, the ad
    // still counts as showing until CloseFullscreenAd is called.
    fullscreen = Fullscreen{adUnit, format, info, Now(), false, nullptr, std::nullopt};
    const bool rewarded = format == AdFormat::Rewarded;
    if (campaigns.empty()) {
      fullscreen->node = HouseAds::ShowFullscreen(it->second.pack, rewarded, [this] { Close(); });
    } else {
      const HouseCampaign& campaign = NextCampaign();
      fullscreen->campaign = campaign.id;
      fullscreen->node = HouseAds::ShowFullscreen(campaign, rewarded, [this] { Close(); }, [this] { Act(); });
    }
    // Both calls are made in one job, so a listener hears of the display before the revenue.
    Notify(format, [adUnit, info](const AdListener& l) {
      if (l.displayed) l.displayed(adUnit, info);
      if (l.revenuePaid) l.revenuePaid(adUnit, info);
    });
  }

  // A tap on the ad's button: the ad closes, and what it promotes opens a moment later, once the application
  // has taken the close, as a store page opens over an app that has its sound back.
  void Act() {
    // A pack of the network's own has no campaign, so there is nothing to open and the ad stays
    // up.
    if (!fullscreen || !fullscreen->campaign) return;
    // Copied out first, because Close empties fullscreen.
    std::string id = *fullscreen->campaign;
    Close();
    After(0.1, [this, id] {
      // Read when the delay is over, so a callback replaced in the meantime is the one that runs.
      if (open) open(id);
    });
  }

  void Close() {
    if (!fullscreen) return;
    // The state is taken out and cleared before the page is destroyed. A second Close then finds
    // nothing, and hidden is reported once.
    Fullscreen shown = std::move(*fullscreen);
    fullscreen.reset();
    if (shown.node) shown.node->Destroy();
    Notify(shown.format, [shown](const AdListener& l) {
      if (l.hidden) l.hidden(shown.adUnit, shown.info);
    });
  }
};

void MediationSdk::SetHouseCampaigns(std::vector<HouseCampaign> campaigns,
                                     std::function<void(const std::string& id)> open) {
  _impl->campaigns = std::move(campaigns);
  _impl->open = std::move(open);
  // Only banners with a page are redrawn, since the others pick up the new list when they next
  // appear. A fullscreen ad that is already open keeps its campaign.
  for (auto& [adUnit, banner] : _impl->banners) {
    if (!banner.node) continue;
    banner.node->Destroy();
    banner.node.Reset();
    _impl->RefreshBanner(adUnit);
  }
}

void MediationSdk::TapFullscreenAction() { _impl->Act(); }

MediationSdk& MediationSdk::Get() { return Host::Current().Slot<MediationSdk>(); }

MediationSdk::MediationSdk() : _impl(std::make_unique<Impl>()) {
  Impl* impl = _impl.get();
  // Captures the Impl, which owns this subscription, and not the outer object.
  _impl->tick = Host::Current().AddPhase(Phase::Input, [impl] { impl->Tick(); });
}

// The thread is the first member of Impl and would otherwise be destroyed last, after the mutex
// and the listeners that its jobs use.
MediationSdk::~MediationSdk() { _impl->thread.Stop(); }

void MediationSdk::SetSdkKey(std::string key) { _impl->sdkKey = std::move(key); }
void MediationSdk::SetUserId(std::string userId) { _impl->userId = std::move(userId); }
void MediationSdk::SetExtraParameter(std::string key, std::string value) {
  _impl->extras[std::move(key)] = std::move(value);
}
void MediationSdk::SetHasUserConsent(bool consent) { _impl->consent = consent; }
bool MediationSdk::IsInitialized() const { return _impl->initialized; }

void MediationSdk::InitializeSdk(std::function<void(const SdkConfiguration&)> completed) {
  Impl* impl = _impl.get();
  // The flag is never cleared, so the first call decides; later calls return without running their
  // callback.
  if (impl->initializing) return;
  impl->initializing = true;
  impl->After(impl->initDelay, [impl, completed = std::move(completed)] {
    // The key is checked when the delay ends, so it may still be set after this call. An empty key
    // leaves the SDK uninitialised.
    impl->initialized = impl->initSucceeds && !impl->sdkKey.empty();
    std::string locale = device::DeviceInfo::Current().locale;
    // Takes what follows the last dash, so "de-AT" gives "AT". Without a dash, npos plus one wraps
    // to 0 and the whole string is used; "en" then matches no country.
    std::string country = locale.size() >= 2 ? locale.substr(locale.rfind('-') + 1) : std::string();
    SdkConfiguration configuration{impl->consentOverride.value_or(ConsentRulesApplyIn(country)), impl->initialized};
    // The callback runs on the SDK's thread, like those of the listeners.
    impl->thread.Run([completed, configuration] {
      if (completed) completed(configuration);
    });
  });
}

// The returned handle holds the only lasting strong reference, so the caller must keep it for as
// long as it wants calls. Dropping it ends them, and the expired entry is swept out at the next
// registration.
std::shared_ptr<void> MediationSdk::AddListener(AdFormat format, AdListener listener) {
  auto entry = std::make_shared<Impl::Listener>(Impl::Listener{format, std::move(listener)});
  std::lock_guard lock(_impl->listenersMutex);
  std::erase_if(_impl->listeners, [](const auto& weak) { return weak.expired(); });
  _impl->listeners.push_back(entry);
  return entry;
}

// For a banner that already exists, this starts another load and changes the position for the next
// page drawn; the one on screen does not move.
void MediationSdk::CreateBanner(const std::string& adUnit, BannerPosition position) {
  auto& banner = _impl->banners[adUnit];
  banner.position = position;
  _impl->Load(adUnit, AdFormat::Banner);
}

void MediationSdk::SetBannerBackgroundColor(const std::string& adUnit, Color4 color) {
  auto it = _impl->banners.find(adUnit);
  // Takes effect when a page is next drawn, so it belongs between CreateBanner and ShowBanner. For
  // an unknown unit it is ignored.
  if (it != _impl->banners.end()) it->second.color = color;
}

void MediationSdk::ShowBanner(const std::string& adUnit) {
  auto it = _impl->banners.find(adUnit);
  if (it == _impl->banners.end()) return log::Warn("Mediation: no banner was created for {}", adUnit);
  it->second.showing = true;
  _impl->RefreshBanner(adUnit);
}

void MediationSdk::HideBanner(const std::string& adUnit) {
  auto it = _impl->banners.find(adUnit);
  if (it == _impl->banners.end()) return;
  // The page is destroyed but the unit stays loaded, so the next ShowBanner can draw at once
  // without a new load.
  it->second.showing = false;
  _impl->RefreshBanner(adUnit);
}

void MediationSdk::DestroyBanner(const std::string& adUnit) {
  // Comes first, because the page is reached through the entry that is erased below.
  HideBanner(adUnit);
  _impl->banners.erase(adUnit);
  _impl->units.erase(adUnit);
}

void MediationSdk::LoadInterstitial(const std::string& adUnit) { _impl->Load(adUnit, AdFormat::Interstitial); }
void MediationSdk::ShowInterstitial(const std::string& adUnit) { _impl->Show(adUnit, AdFormat::Interstitial); }
void MediationSdk::LoadRewardedAd(const std::string& adUnit) { _impl->Load(adUnit, AdFormat::Rewarded); }
void MediationSdk::ShowRewardedAd(const std::string& adUnit) { _impl->Show(adUnit, AdFormat::Rewarded); }

void MediationSdk::ShowMediationDebugger() {
  // The Ref turns empty once the page has been destroyed, after which the debugger can be opened
  // again. The lines are a snapshot and do not follow later changes.
  if (_impl->debuggerPage) return;
  std::vector<std::string> lines;
  lines.push_back(fmt::format("Initialised: {}", _impl->initialized ? "yes" : "no"));
  lines.push_back(fmt::format("User id: {}", _impl->userId.empty() ? "(none)" : _impl->userId));
  lines.push_back(fmt::format("Consent: {}", _impl->consent ? (*_impl->consent ? "given" : "refused") : "not asked"));
  lines.push_back(fmt::format("Ads: {}", _impl->NoAds() ? "switched off" : "house ads"));
  for (const auto& [unit, state] : _impl->units) {
    // The order has to match the values of AdFormat, as in the arrays of Impl.
    static constexpr std::array<const char*, 3> Formats = {"banner", "interstitial", "rewarded"};
    lines.push_back(fmt::format("{} ({}): {}", unit, Formats[static_cast<size_t>(state.format)],
                                state.loaded ? "ready" : (state.loading ? "loading" : "empty")));
  }
  _impl->debuggerPage = HouseAds::ShowDebugger(lines);
}

void MediationSdk::CloseFullscreenAd() { _impl->Close(); }
bool MediationSdk::FullscreenAdShowing() const { return _impl->fullscreen.has_value(); }

void MediationSdk::SetLoadScript(AdFormat format, LoadScript script) {
  _impl->scripts[static_cast<size_t>(format)] = script;
}
// Each queued outcome serves one load, in the order given; after that the standing script applies
// again.
void MediationSdk::QueueLoadOutcome(AdFormat format, LoadScript outcome) {
  _impl->queued[static_cast<size_t>(format)].push_back(outcome);
}
void MediationSdk::SetInitializationScript(bool succeeds, double delaySeconds) {
  _impl->initSucceeds = succeeds;
  _impl->initDelay = delaySeconds;
}
void MediationSdk::SetConsentRulesApply(std::optional<bool> apply) { _impl->consentOverride = apply; }
void MediationSdk::FailNextDisplay() { _impl->failNextDisplay = true; }

int MediationSdk::LoadRequests(AdFormat format) const { return _impl->loadRequests[static_cast<size_t>(format)]; }
std::optional<bool> MediationSdk::UserConsent() const { return _impl->consent; }
std::string MediationSdk::UserId() const { return _impl->userId; }
std::optional<std::string> MediationSdk::ExtraParameter(const std::string& key) const {
  auto it = _impl->extras.find(key);
  return it == _impl->extras.end() ? std::nullopt : std::optional(it->second);
}
bool MediationSdk::BannerShowing(const std::string& adUnit) const {
  auto it = _impl->banners.find(adUnit);
  // True only while a page exists: a banner that is still loading, or had no scene to be drawn in,
  // answers false.
  return it != _impl->banners.end() && it->second.node;
}

}  // namespace host::sdk::ads
