#pragma once
// Starts the mediation SDK and passes its consent answer on. Main thread.
#include "kits/ads-kit/base/APublishersWrapper.h"

#include <memory>

namespace QUVKits::Mediation::Wrapper {

class MaxWrapper final : public BaseAds::Wrapper::APublishersWrapper {
 public:
  // Identifies our account with the mediation service.
  static constexpr const char* SdkKey =
      "rdx_house_ads_7Qm2Lk9VwP4sTn8Jc3YhB6fZe1Xa5GuR0oDi_MvKp2NqWt9Ls4Hc7Fb3Jy6Ux8Ze1Ag5Kd0R";
  MaxWrapper(BaseAds::Interface::IAdsKitInternalConsent* consent,
             const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
             const BaseAds::Setting::Publisher::APublisherSetting* publisherSetting);

  void Initialize(const BaseAds::Setting::Publisher::APublisherSetting& setting) override;
  void DisplayPublisherDebugger() override;

 private:
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace QUVKits::Mediation::Wrapper
