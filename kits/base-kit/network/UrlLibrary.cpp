/*
 * Builds the table of backend addresses and looks addresses up in it. ManagedUrlsFor joins the
 * origins with the service paths into packs of four, and a UrlLibrary made from such a map picks
 * one of the four by two flags fixed at construction.
 */
#include "kits/base-kit/network/UrlLibrary.h"

#include <stdexcept>

namespace QUV::Kit::BaseKit::Network {
namespace {

// Each backend's path under its origin. The files service is a bare base address: its kit appends its own
// "v1/" and "file/<id>/redirect".
constexpr std::pair<std::string_view, std::string_view> ServicePaths[] = {
    {"events_url", "/ev"}, {"ping_url", "/ping"},  {"remote_url", "/remote-config"},
    {"abtest_url", "/v1"}, {"quv_files_url", "/"}, {"content_url", "/content?g={0}&v={1}&cn={2}&t={3}&s={4}"},
};

std::string Join(std::string_view origin, std::string_view path) {
  while (!origin.empty() && origin.back() == '/') origin.remove_suffix(1);
  return std::string(origin) + std::string(path);
}

}  // namespace

UrlLibrary::UrlLibrary(std::optional<std::map<std::string, UrlPack>> managedUrls, bool prod, bool wwConfig)
    : _prod(prod), _wwConfig(wwConfig) {
  if (managedUrls) _managedUrls.insert(managedUrls->begin(), managedUrls->end());
}

void UrlLibrary::AddManagedUrl(const std::string& urlKey, const UrlPack& urls) { _managedUrls.emplace(urlKey, urls); }

// The reference points into the map, whose entries stay in place when others are added, so it
// holds as long as the library lives.
const std::string& UrlLibrary::GetUrl(std::string_view urlKey) const {
  auto it = _managedUrls.find(urlKey);
  if (it == _managedUrls.end()) throw std::out_of_range("Unknown ManagedUrl key - " + std::string(urlKey));
  const UrlPack& pack = it->second;
  if (_wwConfig) return _prod ? pack.WwProdUrl : pack.WwDevUrl;
  return _prod ? pack.CnProdUrl : pack.CnDevUrl;
}

ServiceOrigins ServiceOrigins::Single(const std::string& origin) { return {origin, origin, origin, origin}; }

ServiceOrigins ServiceOrigins::ForRun(const std::optional<std::string>& servicesOption) {
  // Without the option the fields keep their default initializers.
  if (!servicesOption) return {};
  const std::string china = Join(*servicesOption, ChinaPath);
  return {*servicesOption, *servicesOption, china, china};
}

std::map<std::string, UrlPack> ManagedUrlsFor(const ServiceOrigins& origins) {
  std::map<std::string, UrlPack> urls;
  // Placeholders such as {0} in a path pass through unfilled.
  for (auto& [key, path] : ServicePaths)
    urls.emplace(std::string(key),
                 UrlPack{Join(origins.worldWideDevelopment, path), Join(origins.worldWideProduction, path),
                         Join(origins.chinaDevelopment, path), Join(origins.chinaProduction, path)});
  return urls;
}

}  // namespace QUV::Kit::BaseKit::Network
