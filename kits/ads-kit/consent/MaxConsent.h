#pragma once
// Consent to personalised advertising: asked once where the mediation SDK says consent rules apply to this
// user, kept in the preference "ads-kit.gdpr_status" and passed to the SDK when the user answers. Main thread.
#include "kits/ads-kit/base/AdsKitInterfaces.h"

namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}

namespace QUVKits::Mediation::Placement {

class MaxConsent final : public BaseAds::Interface::IAdsKitInternalConsent, public BaseAds::Interface::IAdsKitConsent {
 public:
  static constexpr const char* GDPR_KEY = "ads-kit.gdpr_status";

  // Reads the stored status once.
  explicit MaxConsent(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager);

  // The SDK's answer at the end of its initialisation.
  void SetUserConcernedByGdpr(bool isUserConcernedByGdpr) override;
  bool ShouldDisplayConsent() const override;
  BaseAds::Setting::GdprStatus GdprStatus() const override { return _gdprStatus; }
  void GrantConsentGdpr() override;
  void RevokeConsentGdpr() override;

 private:
  void SetGdprStatus(BaseAds::Setting::GdprStatus status);

  const QUV::Kit::BaseKit::Devices::DeviceManager& _deviceManager;
  bool _userConcernedByGdpr = false;
  BaseAds::Setting::GdprStatus _gdprStatus = BaseAds::Setting::GdprStatus::UNDEFINED;
};

}  // namespace QUVKits::Mediation::Placement
