#pragma once
// The layer over the mediation SDK: it starts the SDK, passes its consent answer on and owns the tracking
// client. Main thread.
#include "host/core/Event.h"
#include "kits/ads-kit/base/AdsKitInterfaces.h"

#include <memory>
#include <string>

namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}

namespace QUVKits::BaseAds::Tracking::Data {

// Who the tracking reports speak for; built once with the wrapper.
struct AppTracking {
  AppTracking(const QUV::Kit::BaseKit::Devices::DeviceManager& deviceManager,
              const Setting::Publisher::APublisherSetting& setting);
  std::string InstallationID;
  std::string AppId;       // lower case
  std::string DeviceType;  // "Android", "Ios", "Editor" or "NotSupported"
};

}  // namespace QUVKits::BaseAds::Tracking::Data

namespace QUVKits::BaseAds::Wrapper {

class APublishersWrapper {
 public:
  virtual ~APublishersWrapper() = default;
  APublishersWrapper(const APublishersWrapper&) = delete;
  APublishersWrapper& operator=(const APublishersWrapper&) = delete;

  virtual void Initialize(const Setting::Publisher::APublisherSetting& setting) = 0;
  virtual void DisplayPublisherDebugger() = 0;

  const Tracking::Data::AppTracking& AppTrackingData() const { return _appTrackingData; }

  Interface::IAdsKitInternalConsent* AdsKitConsent = nullptr;
  std::unique_ptr<Tracking::IAdsKitTracking> AdsKitTracking;
  bool IsDevMode = false;
  // The end of the SDK's initialisation, with its answer to whether it is initialised.
  host::Event<bool> publisherInitialized;

 protected:
  // Sets the kit's log level from the setting.
  APublishersWrapper(const QUV::Kit::BaseKit::Devices::DeviceManager& deviceManager,
                     const Setting::Publisher::APublisherSetting& setting);

  Tracking::Data::AppTracking _appTrackingData;
};

}  // namespace QUVKits::BaseAds::Wrapper
