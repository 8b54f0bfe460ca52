#pragma once
// Starts the mediation SDK and passes its consent answer on. Main thread.
#include "kits/ads-kit/base/APublishersWrapper.h"

#include <memory>

namespace QUVKits::Mediation::Wrapper {

class MaxWrapper final : public BaseAds::Wrapper::APublishersWrapper {
 public:
  MaxWrapper(BaseAds::Interface::IAdsKitInternalConsent* consent,
             const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
             const BaseAds::Setting::Publisher::APublisherSetting* publisherSetting);

  // Starts the SDK with the key of the setting (a MaxSetting); without one the SDK is started keyless.
  void Initialize(const BaseAds::Setting::Publisher::APublisherSetting& setting) override;
  void DisplayPublisherDebugger() override;

 private:
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace QUVKits::Mediation::Wrapper
