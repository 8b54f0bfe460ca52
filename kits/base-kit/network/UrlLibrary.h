#pragma once
// Backend addresses by key, each in four variants chosen by two build facts: production or development, and
// worldwide or China distribution. Made once at start-up and only read afterwards. Main thread.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace QUV::Kit::BaseKit::Network {

struct UrlPack {
  std::string WwDevUrl;
  std::string WwProdUrl;
  std::string CnDevUrl;
  std::string CnProdUrl;
  bool operator==(const UrlPack&) const = default;
};

class UrlLibrary {
 public:
  UrlLibrary(std::optional<std::map<std::string, UrlPack>> managedUrls, bool prod, bool wwConfig);

  // A key already present keeps its first pack.
  void AddManagedUrl(const std::string& urlKey, const UrlPack& urls);
  // The variant of the build; an unknown key raises std::out_of_range "Unknown ManagedUrl key - <key>".
  const std::string& GetUrl(std::string_view urlKey) const;

 private:
  std::map<std::string, UrlPack, std::less<>> _managedUrls;
  bool _prod;
  bool _wwConfig;
};

// The origins the backends answer at, one per variant; fields of the build settings, which the composition
// root fills. By default the worldwide variants are the fixed origin at which the local services answer,
// whatever port they run on, and the China distribution's backends, which are others, are the same services
// under ChinaPath, where they answer as those backends do.
struct ServiceOrigins {
  static constexpr std::string_view LocalOrigin = "http://services.rondix.test";
  static constexpr std::string_view ChinaPath = "/cn";

  std::string worldWideDevelopment{LocalOrigin};
  std::string worldWideProduction{LocalOrigin};
  std::string chinaDevelopment = std::string(LocalOrigin) + std::string(ChinaPath);
  std::string chinaProduction = std::string(LocalOrigin) + std::string(ChinaPath);

  // The same origin for every variant.
  static ServiceOrigins Single(const std::string& origin);
  // The origin that `--services URL` names, in place of the local one, when it is given: the worldwide
  // backends there, the China ones under ChinaPath.
  static ServiceOrigins ForRun(const std::optional<std::string>& servicesOption);
};

// Every key the system reads, each at its path under the four origins. Trailing slashes of an origin are
// ignored, so "http://h/" and "http://h" give the same addresses.
std::map<std::string, UrlPack> ManagedUrlsFor(const ServiceOrigins& origins);

}  // namespace QUV::Kit::BaseKit::Network
