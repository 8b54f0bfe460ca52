/*
 * Sits between the application and the ads facade and turns each request into facade calls, events
 * and one completion. Initialize resolves the placement names and starts the kit;
 * DisplayGdprIfNeeded then settles consent and starts the first loads, and from there each closed
 * ad asks for the next one. Rewarded requests either show a loaded video at once or wait in
 * _waitingRequest for a load, with a time-out running beside them. Banner changes all go through
 * BannerReevaluation, which compares the wish with what is displayed. Callbacks and routines that
 * outlive the manager are stopped by the _alive token.
 */
#include "kits/ads-kit/manager/AdsManager.h"

#include "host/core/Errors.h"
#include "kits/ads-kit/tools/EventExecutor.h"
#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>

namespace QUVKits::AdsManager::Manager {
namespace {
using QUV::Kit::BaseKit::Utils::Precondition;

// A callback of the kit that does nothing once the manager is gone.
template <class F>
auto WhileAlive(const std::shared_ptr<int>& alive, F fn) {
  // Only a weak reference is captured, so a pending callback does not itself keep the token alive.
  // The check comes before the call because fn usually holds a raw `this`.
  return [weak = std::weak_ptr<int>(alive), fn = std::move(fn)](auto&&... args) {
    if (!weak.expired()) fn(std::forward<decltype(args)>(args)...);
  };
}
}  // namespace

// Shared by _waitingRequest, the time-out routine and the display callback, so it lives until the
// last of them lets go, whichever finishes first.
struct AdsManager::RewardedRequest {
  std::function<void(RewardedResult)> completion;
  bool shown = false;  // its video was handed to display; the video's result ends it
  bool ended = false;
};

AdsManager::AdsManager(std::unique_ptr<BaseAds::AdsKitFacade> facade, BaseAds::Setting::AdsKitSetting adsKitSetting,
                       Interfaces::IAdsStrategy* adsStrategy, Helper::IAdsGdprRender* gdprRender, float timeoutRewarded)
    : _adsKitFacade(std::move(facade)),
      _adsKitSetting(std::move(adsKitSetting)),
      _adsStrategy(adsStrategy),
      _adsGdprRender(gdprRender),
      _timeoutRewarded(timeoutRewarded) {}

// _alive is the last member declared and so the first destroyed: a callback that fires while the
// facade is being torn down already finds the token expired.
AdsManager::~AdsManager() = default;

// Gives an empty string when the type has no placement, and leaves it to the caller to decide
// whether that is an error. Two entries of one type bring count to 2 and throw.
std::string AdsManager::ResolvePlacementName(AdPlacementType type) const {
  std::string found;
  int count = 0;
  for (const auto& p : _adsKitSetting.adPlacementSetting.value_or(std::vector<BaseAds::Setting::AdPlacementSetting>{}))
    if (p.PlacementType == type && count++ == 0) found = p.PlacementName;
  if (count > 1)
    throw host::ArgumentError("[Ads-Manager] This version of the AdsManager Can handle only one placement per adsType");
  return found;
}

void AdsManager::Initialize(std::function<void()> completionCallback) {
  Precondition::CheckNotNull(_adsStrategy);
  _conditionsChanged = _adsStrategy->OnBannerDisplayConditionsChanged().Subscribe([this] { BannerReevaluation(); });
  std::string banner = ResolvePlacementName(AdPlacementType::Banner);
  std::string interstitial = ResolvePlacementName(AdPlacementType::Interstitial);
  std::string rewarded = ResolvePlacementName(AdPlacementType::RewardedVideo);
  if (rewarded.empty())
    throw host::ArgumentError(
        "[Ads-Manager] you try to Initialize the ads manager without a \"Rewarded Video\" placement");
  if (interstitial.empty())
    throw host::ArgumentError(
        "[Ads-Manager] you try to Initialize the ads manager without a \"Interstitial\" placement");
  // A missing banner placement is accepted here; BannerReevaluation throws for it only when a
  // banner is really due.
  _bannerPlacementName = banner;
  _interstitialPlacementName = interstitial;
  _rewardedVideoPlacementName = rewarded;
  // Subscribed before the facade starts, so an event raised during Initialize itself is not
  // missed. The callback runs whether the event carries true or false.
  _kitInitialized = _adsKitFacade->AdsKitInitialized.Subscribe([callback = std::move(completionCallback)](bool) {
    if (callback) callback();
  });
  // The facade receives a pointer to the member, not to a local, so the settings stay valid as
  // long as the manager does.
  _adsKitFacade->Initialize(&_adsKitSetting);
}

bool AdsManager::Ready() const { return _adsKitFacade->IsKitInitialized && _gdprPhaseDone; }

// --- consent --------------------------------------------------------------------------------------------------

void AdsManager::DisplayGdprIfNeeded(std::function<void()> completionCallback) {
  Precondition::CheckNotNull(completionCallback);
  // Has to be set before PreloadStep, which may reach BannerReevaluation: with Ready() still false
  // the banner would only be put back to waiting.
  _gdprPhaseDone = true;
  if (_adsKitFacade->IsKitInitialized && _adsKitFacade->ShouldDisplayConsent()) {
    // The first loads wait for the answer, so that they are requested with the user's choice
    // already passed on.
    _adsGdprRender->DisplayGdpr(WhileAlive(_alive, [this, completionCallback](bool accepted) {
      if (accepted)
        _adsKitFacade->GrantConsentGdpr();
      else
        _adsKitFacade->RevokeConsentGdpr();
      PreloadStep();
      completionCallback();
    }));
    return;
  }
  PreloadStep();
  completionCallback();
}

void AdsManager::PreloadStep() {
  if (!_adsKitFacade->IsKitInitialized) return;  // the kit has nothing to load with yet
  PreloadRewarded();
  _adsKitFacade->PreLoadInterstitial(_interstitialPlacementName);
  // Replays a banner wish noted while Ready() was false. The strategy is asked again, so the
  // banner shows only if its conditions hold now.
  if (_displayBannerWaitingInit) {
    _doesAppWantToDisplayBanner = true;
    BannerReevaluation();
  }
}

// --- interstitials --------------------------------------------------------------------------------------------

void AdsManager::TryToDisplayInterstitial(std::function<void(bool)> completionCallback) {
  Precondition::CheckNotNull(completionCallback);
  // A refusal answers false within the call and raises neither the displaying nor the closing
  // event.
  if (!Ready() || !_adsStrategy->ShouldDisplayInterstitial()) return completionCallback(false);
  DisplayInterstitial(completionCallback);
}

void AdsManager::ForceDisplayInterstitial(std::function<void(bool)> completionCallback) {
  Precondition::CheckNotNull(completionCallback);
  if (!Ready()) return completionCallback(false);
  DisplayInterstitial(completionCallback);
}

void AdsManager::DisplayInterstitial(const std::function<void(bool)>& completionCallback) {
  _onAdsDisplaying.Raise(AdPlacementType::Interstitial);
  _adsKitFacade->TryToDisplayInterstitial(_interstitialPlacementName,
                                          WhileAlive(_alive, [this, completionCallback](bool success) {
                                            // The application's completion comes last: by then the
                                            // strategy knows of the ad and the next load has been
                                            // requested. A failed display is not reported to the
                                            // strategy, but it still triggers a new load.
                                            _onAdsClosing.Raise(AdPlacementType::Interstitial, success);
                                            if (success) _adsStrategy->NotifyAdsDisplayed();
                                            _adsKitFacade->PreLoadInterstitial(_interstitialPlacementName);
                                            completionCallback(success);
                                          }));
}

// --- rewarded videos ------------------------------------------------------------------------------------------

void AdsManager::DisplayRewardedVideo(std::function<void(RewardedResult)> completionCallback) {
  Precondition::CheckNotNull(completionCallback);
  // A second request while one waits would share its load and its time-out: it is refused instead.
  if (!Ready() || _waitingRequest) return completionCallback(RewardedResult::Error);
  // These two events are paired with those in RewardedClosingSteps. A refused request returns
  // above and raises none of them.
  _onAdsDisplaying.Raise(AdPlacementType::RewardedVideo);
  _onVisibilityLoaderChanged.Raise(true);
  auto request = std::make_shared<RewardedRequest>(RewardedRequest{std::move(completionCallback)});
  if (_adsKitFacade->IsRewardedVideoLoaded(_rewardedVideoPlacementName)) {
    request->shown = true;
    _adsKitFacade->DisplayRewardedVideo(
        _rewardedVideoPlacementName,
        WhileAlive(_alive, [this, request](RewardedResult result) { EndRequest(request, result); }));
    return;
  }
  // Must be set before PreloadRewarded: a load callback can run inside that call, as
  // APlacement::LoadAd does for an ad already loaded, and OnRewardedLoaded looks for the request
  // here.
  _waitingRequest = request;
  Tools::EventExecutor::LaunchRoutine(TimeOut(_alive, this, request, _timeoutRewarded));
  if (!_retryScheduled) PreloadRewarded();  // during a pause the retry serves the request
}

// The one exit of an accepted request; the first result wins and later ones are dropped. The
// waiting slot is emptied before the completion runs, so the completion may itself ask for another
// video.
void AdsManager::EndRequest(const std::shared_ptr<RewardedRequest>& request, RewardedResult result) {
  if (request->ended) return;
  request->ended = true;
  if (_waitingRequest == request) _waitingRequest.reset();
  RewardedClosingSteps(result);
  request->completion(result);
}

// Static, with its parameters copied into the coroutine, so that nothing of the manager is touched
// before the token is checked. With a time-out of 5 seconds, a load at 3 sets shown and the
// routine ends quietly at 5. Without a load the request ends with Error at 5, and a video that
// arrives at 7 finds no request and is kept.
host::Routine AdsManager::TimeOut(std::weak_ptr<int> alive, AdsManager* self, std::shared_ptr<RewardedRequest> request,
                                  double seconds) {
  co_await host::RealSeconds(seconds);
  if (alive.expired() || request->shown || request->ended) co_return;
  self->EndRequest(request, RewardedResult::Error);
}

void AdsManager::RewardedClosingSteps(RewardedResult result) {
  _onAdsClosing.Raise(AdPlacementType::RewardedVideo, result == RewardedResult::Rewarded);
  _onVisibilityLoaderChanged.Raise(false);
  if (result == RewardedResult::Rewarded) _adsStrategy->NotifyAdsDisplayed();
  if (!_retryScheduled) PreloadRewarded();
}

void AdsManager::PreloadRewarded() {
  _adsKitFacade->PreLoadRewardedVideo(_rewardedVideoPlacementName, WhileAlive(_alive, [this] { OnRewardedLoaded(); }),
                                      WhileAlive(_alive, [this] { OnRewardedLoadFailed(); }));
}

// Any successful load resets the pause, so the next failure starts again from FirstRetryPause. The
// exchange empties the slot before the display, so a second load callback cannot show a video for
// the same request.
void AdsManager::OnRewardedLoaded() {
  _retryPause = 0;
  auto request = std::exchange(_waitingRequest, nullptr);
  if (!request || request->ended) return;  // nobody waits: the video stays ready for the next request
  request->shown = true;
  _adsKitFacade->DisplayRewardedVideo(
      _rewardedVideoPlacementName,
      WhileAlive(_alive, [this, request](RewardedResult result) { EndRequest(request, result); }));
}

// A load that fails is asked again after a pause that doubles with each failure in a row, so that an
// empty network is not asked without end.
void AdsManager::OnRewardedLoadFailed() {
  // Failures in a row give 2, 4, 8, 16, 32, 64 and then 120 seconds, since 128 is cut to
  // LongestRetryPause.
  _retryPause = _retryPause == 0 ? FirstRetryPause : std::min(_retryPause * 2, LongestRetryPause);
  // A failure reported while a retry is pending lengthens the stored pause but starts no second
  // routine; the pending one keeps the delay it was launched with.
  if (_retryScheduled) return;
  _retryScheduled = true;
  Tools::EventExecutor::LaunchRoutine(RetryAfter(_alive, this, _retryPause));
}

host::Routine AdsManager::RetryAfter(std::weak_ptr<int> alive, AdsManager* self, double seconds) {
  co_await host::RealSeconds(seconds);
  if (alive.expired()) co_return;
  // Cleared before the load: if that load fails within the call, OnRewardedLoadFailed must see
  // false, or it would schedule nothing and the retries would stop.
  self->_retryScheduled = false;
  self->PreloadRewarded();
}

// --- banner ---------------------------------------------------------------------------------------------------

void AdsManager::SetBannerSetting(BannerPosition position, BaseAds::Setting::Color backgroundColor) {
  // Only stored: a banner already on screen keeps its look, and the new values are used by the
  // next display.
  _bannerSetting = {position, backgroundColor};
}

void AdsManager::DisplayBanner() {
  _doesAppWantToDisplayBanner = true;
  BannerReevaluation();
}

void AdsManager::HideBanner() {
  _doesAppWantToDisplayBanner = false;
  BannerReevaluation();
}

bool AdsManager::IsBannerDisplayed() {
  return _adsKitFacade->IsKitInitialized && _adsKitFacade->IsBannerDisplayed(_bannerPlacementName);
}

bool AdsManager::IsBannerWanted() const { return Ready() ? _doesAppWantToDisplayBanner : _displayBannerWaitingInit; }

// Can be called at any time and as often as wanted: when the wish and the displayed state agree,
// it does nothing and raises no event.
void AdsManager::BannerReevaluation() {
  bool wanted = _adsStrategy->CanDisplayBanner() && _doesAppWantToDisplayBanner;
  if (!Ready()) {
    _displayBannerWaitingInit = wanted;
    return;
  }
  bool displayed = IsBannerDisplayed();
  if (wanted && !displayed) {
    if (_bannerPlacementName.empty())
      throw host::ArgumentError("[Ads-Manager] you try to display a placement with no setting : Banner");
    _adsKitFacade->DisplayBanner(_bannerPlacementName, _bannerSetting,
                                 WhileAlive(_alive, [this] { _onAdsDisplaying.Raise(AdPlacementType::Banner); }));
    // The event carries what the facade answers now, not the wish that led here.
    _onBannerDisplayStateChanged.Raise(IsBannerDisplayed());
  } else if (!wanted && displayed) {
    _adsKitFacade->HideBanner(_bannerPlacementName);
    _onBannerDisplayStateChanged.Raise(IsBannerDisplayed());
  }
}

void AdsManager::DisplayPublisherDebugger() { _adsKitFacade->DisplayPublisherDebugger(); }

}  // namespace QUVKits::AdsManager::Manager
