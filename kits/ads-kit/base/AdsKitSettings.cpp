#include "kits/ads-kit/base/AdsKitSettings.h"

#include "kits/base-kit/utils/Precondition.h"

namespace QUVKits::BaseAds::Setting {

using QUV::Kit::BaseKit::Utils::Precondition;

std::string AdTypeName(AdType type) {
  switch (type) {
    case AdType::INTERSTITIAL:
      return "interstitial";
    case AdType::REWARD:
      return "reward";
    case AdType::BANNER:
      return "banner";
  }
  throw std::out_of_range("adType");
}

const char* RewardedResultName(RewardedResult result) {
  switch (result) {
    case RewardedResult::Rewarded:
      return "Rewarded";
    case RewardedResult::Cancelled:
      return "Cancelled";
    case RewardedResult::Error:
      return "Error";
  }
  return "Error";
}

AdsKitSetting::AdsKitSetting(std::shared_ptr<Publisher::APublisherSetting> publisherSetting,
                             std::optional<std::vector<AdPlacementSetting>> placements) {
  Precondition::CheckNotNull(publisherSetting);
  Precondition::CheckNotNull(placements);
  PublisherSetting = std::move(publisherSetting);
  adPlacementSetting = std::move(placements);
}

}  // namespace QUVKits::BaseAds::Setting
