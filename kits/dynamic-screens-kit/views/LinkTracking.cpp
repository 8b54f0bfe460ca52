/*
 * Decides which links count as web links and builds the address that carries the tracking query.
 * The two public functions are independent: EnrichUrl never looks at the scheme, so a caller that
 * needs a web link asks IsWebLink itself. No state is kept between calls.
 */
#include "kits/dynamic-screens-kit/views/LinkTracking.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>

namespace QUV::Kit::DynamicScreens {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// RFC 3986 unreserved characters stay; everything else is escaped, so a value cannot add parameters.
std::string Encode(std::string_view value) {
  std::string out;
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

}  // namespace

bool IsWebLink(std::string_view url) {
  std::string lower = Lower(url.substr(0, std::min<size_t>(url.size(), 8)));
  bool scheme = lower.starts_with("https://") || lower.starts_with("http://");
  size_t hostStart = url.find("://");
  return scheme && hostStart != std::string_view::npos && hostStart + 3 < url.size() &&
         url.find_first_of(" \t\r\n") == std::string_view::npos;
}

std::string EnrichUrl(std::string_view baseUrl, const LinkTrackingValues& values) {
  size_t hash = baseUrl.find('#');
  std::string_view head = baseUrl.substr(0, hash);
  std::string_view fragment = hash == std::string_view::npos ? std::string_view{} : baseUrl.substr(hash);
  std::string app = Encode(values.applicationId);
  std::string query =
      fmt::format("pid=cross_promo&af_adset=dynamic_view&af_adset_id=dynamic_view&af_c_id={}&c={}&af_sub1={}&af_ad={}",
                  app, app, Encode(values.installationId), Encode(values.pageContainerUuid));
  char joiner = head.find('?') == std::string_view::npos ? '?' : (head.ends_with('?') || head.ends_with('&') ? 0 : '&');
  std::string out(head);
  if (joiner) out += joiner;
  return out + query + std::string(fragment);
}

}  // namespace QUV::Kit::DynamicScreens
