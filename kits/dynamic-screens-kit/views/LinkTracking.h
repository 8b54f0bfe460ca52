#pragma once
// The links an "open_url" button may open, and the tracking query it may add to them. Any thread.
#include <string>
#include <string_view>

namespace QUV::Kit::DynamicScreens {

// Only web links leave the app: a configuration must not open files, intents or other schemes.
bool IsWebLink(std::string_view url);

struct LinkTrackingValues {
  std::string applicationId;   // the package name
  std::string installationId;  // from the app manifest
  std::string pageContainerUuid;
};

// The link with the cross-promotion query: values percent-encoded, joined with "&" when the link already
// has a query, placed before any fragment.
std::string EnrichUrl(std::string_view baseUrl, const LinkTrackingValues& values);

}  // namespace QUV::Kit::DynamicScreens
