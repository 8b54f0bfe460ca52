#pragma once
// What the mediation stand-in draws: house ads for our own packs, each in a canvas of its own above the
// screens and below dialogs, in the scene that survives every unload. Without a loaded scene nothing is
// drawn and the ad still counts as shown. Main thread.
#include "host/sdk/ads/MediationSdk.h"

#include <functional>
#include <string>
#include <vector>

namespace host {
class Node;
}

namespace host::sdk::ads::HouseAds {

int PackCount();

// "AdBanner": a strip of BannerHeight along the edge the position names. It takes no touches.
Node* ShowBanner(int pack, BannerPosition position, Color4 background);
Node* ShowBanner(const HouseCampaign& campaign, BannerPosition position, Color4 background);
// An interstitial or a rewarded ad over the whole window, with "AdClose" in its top corner; closing runs
// `onClose`. A rewarded ad counts down until its reward is granted.
Node* ShowFullscreen(int pack, bool rewarded, std::function<void()> onClose);
// The same for one of the application's campaigns, with its cover and, under its title, "AdAction": the
// button that runs `onAction`.
Node* ShowFullscreen(const HouseCampaign& campaign, bool rewarded, std::function<void()> onClose,
                     std::function<void()> onAction);
void MarkRewarded(Node* fullscreen);
// "AdDebugger": a plain page of lines with "AdDebuggerClose".
Node* ShowDebugger(const std::vector<std::string>& lines);

}  // namespace host::sdk::ads::HouseAds
