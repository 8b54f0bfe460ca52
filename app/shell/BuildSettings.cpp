/*
 * Keeps one settings record for each host. Install replaces it, and Current fills it from Defaults
 * when it is first read with nothing installed.
 */
#include "app/shell/BuildSettings.h"

#include "host/core/Host.h"

#include <optional>

namespace TreskScripts::ApplicationPackage {
namespace {

// The empty optional means that nothing has been installed or read yet.
struct SettingsSlot {
  std::optional<BuildSettings> settings;
};

}  // namespace

// The service origins are not set here and keep the initial value of their own type.
BuildSettings BuildSettings::Defaults() {
  BuildSettings s;
  s.worldWideAppId = "rondix";
  s.chinaAppId = "rondix_china";
  s.androidAppToken = "rx7Kq2Vn9LmT4wZb8Hc3Jd6Fs1Pg5Yt0Ra7Ue2Xi9Oo4Nl6Mk3Bj8Ch1Gf5Dv0Ew";
  s.iosAppToken = "rx3Hf8Ck1Wm6Ta9Qz2Lp5Vs0Yd4Nb7Ge3Jr6Ux1Oi8Kl5Mc2Pa9Sw4Tn7Bq0Fh3";
  s.worldWideGcpId = "rondix-ww";
  s.chinaGcpId = "rondix-cn";
  s.amplitudeProjectIdProd = "481530";
  s.amplitudeProjectIdDev = "481531";
  s.amplitudeApiKeyProd = "5e131e75611cc37094a79d09bcfb7cbe";
  s.amplitudeApiKeyDev = "0fabf4db4fc9e28984e52b5d08b5f9df";
  s.attributionDevKey = "rondix-attribution";
  s.iosAppStoreId = "id0000000000";
  s.iosAppGroup = "group.com.quv.crossiap";
  s.adsSdkKey = "rdx_house_ads_7Qm2Lk9VwP4sTn8Jc3YhB6fZe1Xa5GuR0oDi_MvKp2NqWt9Ls4Hc7Fb3Jy6Ux8Ze1Ag5Kd0R";
  s.termsOfServiceUrl = "https://rondix.app/terms";
  s.privacyUrl = "https://rondix.app/terms#privacy";
  return s;
}

// The reference points into the slot, so a later Install changes what its holder sees.
const BuildSettings& BuildSettings::Current() {
  auto& slot = host::Host::Current().Slot<SettingsSlot>();
  if (!slot.settings) slot.settings = Defaults();
  return *slot.settings;
}

// Replaces the whole record without merging: to change one field, start from a copy of Defaults or
// Current.
void BuildSettings::Install(BuildSettings settings) {
  host::Host::Current().Slot<SettingsSlot>().settings = std::move(settings);
}

}  // namespace TreskScripts::ApplicationPackage
