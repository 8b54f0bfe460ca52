#pragma once
// What every piece of the ads kit shares: its enumerations (values as stored and compared), its delegates and
// the setting records the application fills.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QUVKits::BaseAds::Setting {

enum class AdPlacementType { Interstitial = 0, RewardedVideo = 1, Banner = 2 };
enum class RewardedResult { Rewarded = 0, Cancelled = 1, Error = 2 };
enum class BannerPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};
// The ad format in analytics and tracking reports.
enum class AdType { INTERSTITIAL = 0, REWARD = 1, BANNER = 2 };
enum class LogLevel { NONE = 0, INFO = 1, LOG = 2 };
enum class BannerType { Banner = 0, MediumRectangle = 1, IabBanner = 2, Leaderboard = 3, SmartBanner = 4 };

// "interstitial", "reward", "banner".
std::string AdTypeName(AdType type);
const char* RewardedResultName(RewardedResult result);

// Red, green, blue, alpha, each 0 to 1.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
};

struct BannerSetting {
  Setting::BannerPosition BannerPosition = Setting::BannerPosition::Top;
  Color BannerBgColor;
};

struct AdPlacementSetting {
  std::string PlacementName;  // the name by which the application asks for the placement
  std::string AndroidPlacementId;
  std::string IosPlacementId;
  AdPlacementType PlacementType = AdPlacementType::Interstitial;
};

}  // namespace QUVKits::BaseAds::Setting

namespace QUVKits::BaseAds::Setting::Publisher {

class APublisherSetting {
 public:
  virtual ~APublisherSetting() = default;
  bool isDevMode = false;  // the caller sets it; chooses the development tracking address
  Setting::LogLevel LogLevel = Setting::LogLevel::NONE;
  std::optional<std::string> InstallationID;
  std::optional<std::string> AppId;

 protected:
  APublisherSetting(Setting::LogLevel level, std::optional<std::string> installationId,
                    std::optional<std::string> appId)
      : LogLevel(level), InstallationID(std::move(installationId)), AppId(std::move(appId)) {}
};

}  // namespace QUVKits::BaseAds::Setting::Publisher

namespace QUVKits::Mediation::Setting {

class MaxSetting final : public BaseAds::Setting::Publisher::APublisherSetting {
 public:
  MaxSetting(BaseAds::Setting::LogLevel level, std::optional<std::string> installationId,
             std::optional<std::string> appId)
      : APublisherSetting(level, std::move(installationId), std::move(appId)) {}
};

}  // namespace QUVKits::Mediation::Setting

namespace QUVKits::BaseAds::Setting {

struct AdsKitSetting {
  AdsKitSetting() = default;
  // Both are required ("Object is null").
  AdsKitSetting(std::shared_ptr<Publisher::APublisherSetting> publisherSetting,
                std::optional<std::vector<AdPlacementSetting>> adPlacementSetting);

  std::shared_ptr<Publisher::APublisherSetting> PublisherSetting;
  std::optional<std::vector<AdPlacementSetting>> adPlacementSetting;
};

}  // namespace QUVKits::BaseAds::Setting

namespace QUVKits::BaseAds {

// One analytics event of the kit, handed to the application.
using EventObserver = std::function<void(const std::string& eventType, const std::string& eventValue)>;

}  // namespace QUVKits::BaseAds

namespace QUVKits::BaseAds::Data {

using KitInitialized = std::function<void(bool isInitialized)>;
enum class DebugModeState { NONE = 0, INFO = 1, DEBUG = 2 };

}  // namespace QUVKits::BaseAds::Data
