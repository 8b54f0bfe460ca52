/*
 * Holds one GDPR status in memory and mirrors each change of it to the preferences. The
 * constructor loads the last status, SetUserConcernedByGdpr then corrects it with the SDK's
 * answer, and the user's answer arrives through GrantConsentGdpr or RevokeConsentGdpr, which also
 * tell the SDK.
 */
#include "kits/ads-kit/consent/MaxConsent.h"

#include "host/io/Preferences.h"
#include "host/sdk/ads/MediationSdk.h"
#include "kits/ads-kit/tools/Debugger.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/utils/Precondition.h"

namespace QUVKits::Mediation::Placement {
namespace {
using Status = BaseAds::Setting::GdprStatus;
using Debug = Tools::Debugger::Debugger;
}  // namespace

MaxConsent::MaxConsent(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager)
    : _deviceManager((QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(deviceManager), *deviceManager)) {
  auto& preferences = host::io::Preferences::Shared();
  // A stored value that is none of the four statuses stays as read and asks nothing.
  if (preferences.HasKey(GDPR_KEY)) _gdprStatus = static_cast<Status>(preferences.GetInt(GDPR_KEY));
}

void MaxConsent::SetUserConcernedByGdpr(bool concerned) {
  // In the editor the SDK's answer is overridden, so the consent path can be run there wherever
  // the user is.
  if (_deviceManager.IsEditor()) concerned = true;
  Debug::Log(std::string("User is concerned by Gdpr : ") + (concerned ? "True" : "False"));
  _userConcernedByGdpr = concerned;
  // A stored GRANTED or REVOKED matches neither branch for a concerned user, so nobody is asked
  // twice. A stored NOTCONCERNED goes back to UNDEFINED, which makes ShouldDisplayConsent true.
  if (!concerned)
    SetGdprStatus(Status::NOTCONCERNED);
  else if (_gdprStatus == Status::NOTCONCERNED || _gdprStatus == Status::UNDEFINED)
    SetGdprStatus(Status::UNDEFINED);
}

bool MaxConsent::ShouldDisplayConsent() const { return _gdprStatus == Status::UNDEFINED; }

void MaxConsent::GrantConsentGdpr() {
  // The flag starts false: an answer given before SetUserConcernedByGdpr(true) is only logged and
  // reaches neither the preference nor the SDK.
  if (!_userConcernedByGdpr) return Debug::Log("Granting consent for a user that is not concerned by it");
  SetGdprStatus(Status::GRANTED);
  host::sdk::ads::MediationSdk::Get().SetHasUserConsent(true);
  Debug::Log("Granting Consent");
}

void MaxConsent::RevokeConsentGdpr() {
  if (!_userConcernedByGdpr) return Debug::Log("Revoking consent for a user that is not concerned by it");
  SetGdprStatus(Status::REVOKED);
  host::sdk::ads::MediationSdk::Get().SetHasUserConsent(false);
  Debug::Log("Revoking Consent");
}

void MaxConsent::SetGdprStatus(Status status) {
  _gdprStatus = status;
  auto& preferences = host::io::Preferences::Shared();
  preferences.SetInt(GDPR_KEY, static_cast<int>(status));
  preferences.Save();
}

}  // namespace QUVKits::Mediation::Placement
