/*
 * Checks at construction that the build's store fits the platform it runs on, using a table of
 * allowed pairs, and later derives the country distribution from the device manager. The store is
 * a compile-time constant, so the check depends only on the runtime type. A mismatch ends in an
 * exception, so no provider exists with a wrong pair.
 */
#include "kits/base-kit/market/MarketDistributionProvider.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "kits/base-kit/utils/Precondition.h"

namespace QUV::Kit::BaseKit::MarketDistributions {
namespace {

constexpr const char* MismatchMessage =
    "Impossible runTime type and storeDistribution. Please do not forget to set thedrop down in the "
    "ApplicationGraph > StoreDistributionBehaviour";

struct Pairing {
  RuntimeType runtime;
  StoreDistribution store;
};
// A platform without a row, such as NotSupported, matches no store.
constexpr Pairing ValidPairings[] = {
    {RuntimeType::Android, StoreDistribution::Google},
    {RuntimeType::Ios, StoreDistribution::Apple},
    {RuntimeType::Editor, StoreDistribution::Google},
    {RuntimeType::Editor, StoreDistribution::Apple},
};

}  // namespace

bool MarketDistributionProvider::IsValid(RuntimeType runtime, StoreDistribution store) {
  for (auto& pairing : ValidPairings)
    if (pairing.runtime == runtime && pairing.store == store) return true;
  return false;
}

MarketDistributionProvider::MarketDistributionProvider(const Devices::DeviceManager* deviceManager)
    : _deviceManager(deviceManager) {
  Utils::Precondition::CheckNotNull(deviceManager);
  if (IsValid(_deviceManager->GetRuntimeType(), distribution)) return;
  host::log::Error("{}", MismatchMessage);
  // Host::Current is asked for only while a host runs; without one, the exception alone reports
  // the mismatch.
  if (host::Host::Running()) host::Host::Current().Quit();
  throw host::InvalidOperation(MismatchMessage);
}

CountryDistribution MarketDistributionProvider::GetCountryDistribution() const {
  auto code = _deviceManager->GetDeviceCountryCode();
  // The code is compared as it stands, so "cn" in lower case counts as worldwide.
  return code && *code == ChinaCountryCode ? CountryDistribution::China : CountryDistribution::WorldWide;
}

}  // namespace QUV::Kit::BaseKit::MarketDistributions
