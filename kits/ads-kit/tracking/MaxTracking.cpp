/*
 * Turns ad events into HTTP reports: each AdMediation method has a JSON body built, SendTracking
 * pairs it with a URL filled from the endpoint template, and AdsTrackingWebRequest posts it and
 * logs the outcome. The event type goes into both the URL and the body, so the two must agree.
 * Sending needs an active EventExecutor, and the base URLs are held per host, so a current host is
 * needed too.
 */
#include "kits/ads-kit/tracking/MaxTracking.h"

#include "host/core/Host.h"
#include "kits/ads-kit/tools/Debugger.h"
#include "kits/ads-kit/tools/EventExecutor.h"
#include "kits/ads-kit/tracking/TrackingValue.h"
#include "kits/base-kit/network/UrlLibrary.h"
#include "kits/base-kit/network/WebRequest.h"

#include <algorithm>
#include <cctype>

namespace QUVKits::BaseAds::Tracking {
namespace {

using Debug = Tools::Debugger::Debugger;
using QUV::Kit::BaseKit::Network::WebRequest;

struct BaseUrls {
  // Must stay declared before development, which copies it during initialization.
  std::string production = std::string(QUV::Kit::BaseKit::Network::ServiceOrigins::LocalOrigin) + "/";
  std::string development = production;
};

BaseUrls& Urls() { return host::Host::Current().Slot<BaseUrls>(); }

// The search resumes behind the inserted text, so a "to" that contains "from" is not expanded
// again. "from" must not be empty: it would match at every position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

const std::string TrackingRequestData::EndPoint =
    "{base_url}mediation/max/app/{app}/device-type/{device_type}/event/{event_type}";
std::string TrackingRequestData::BaseUrlProd() { return Urls().production; }
std::string TrackingRequestData::BaseUrlDev() { return Urls().development; }
void TrackingRequestData::SetBaseUrls(std::string production, std::string development) {
  Urls() = {std::move(production), std::move(development)};
}

// With app id "demo", device type "Android" and event "admediation_paid", the base URL is followed
// by "mediation/max/app/demo/device-type/android/event/admediation_paid".
std::string AAdsKitTracking::UrlConstructor(const std::string& eventType) const {
  const auto& app = _publishersWrapper.AppTrackingData();
  std::string deviceType = app.DeviceType;
  std::transform(deviceType.begin(), deviceType.end(), deviceType.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  std::string url = TrackingRequestData::EndPoint;
  ReplaceAll(url, "{base_url}",
             _publishersWrapper.IsDevMode ? TrackingRequestData::BaseUrlDev() : TrackingRequestData::BaseUrlProd());
  ReplaceAll(url, "{app}", app.AppId);
  ReplaceAll(url, "{device_type}", deviceType);
  ReplaceAll(url, "{event_type}", eventType);
  Debug::Log(url);
  return url;
}

void AAdsKitTracking::SendTracking(const std::string& bodySerialize, const std::string& eventType) {
  // Without an active executor LaunchRoutine raises InvalidOperation, which passes on to the
  // caller, and nothing is sent.
  Tools::EventExecutor::LaunchRoutine(AdsTrackingWebRequest(UrlConstructor(eventType), bodySerialize));
  Debug::Log("ADTRACKING " + bodySerialize);
}

// Static, with its strings taken by value, so that after suspending it refers neither to the
// tracker nor to temporaries of SendTracking.
host::Routine AAdsKitTracking::AdsTrackingWebRequest(std::string url, std::string content) {
  auto request = WebRequest::Post(std::move(url), std::move(content), "application/json");
  request->SetKeepResponse(false);
  request->SendWebRequest();
  // The wait condition only borrows the request; the coroutine's frame holds it until the wait is
  // over.
  WebRequest* sent = request.get();
  co_await host::Until([sent] { return sent->IsDone(); });
  if (request->GetResult() == WebRequest::Result::Success)
    Debug::Log("Success");
  else
    Debug::Log(request->Error());
  request->Dispose();
}

void MaxTracking::AdMediationLoaded(const host::sdk::ads::AdInfo& info, Setting::AdType adType) {
  const std::string type = "admediation_loaded";
  SendTracking(Data::TrackingValue(_publishersWrapper.AppTrackingData(), type, adType, info), type);
}

void MaxTracking::AdMediationFailedToLoaded(const host::sdk::ads::ErrorInfo& info, Setting::AdType adType,
                                            const std::string& adUnitID) {
  SendTracking(Data::TrackingFailureValue(_publishersWrapper.AppTrackingData(), adType, info, adUnitID),
               "admediation_failed_to_load");
}

void MaxTracking::AdMediationDisplay(const host::sdk::ads::AdInfo& info, Setting::AdType adType) {
  const std::string type = "admediation_impression";
  SendTracking(Data::TrackingValue(_publishersWrapper.AppTrackingData(), type, adType, info), type);
}

void MaxTracking::AdMediationRevenuePaid(const host::sdk::ads::AdInfo& info, Setting::AdType adType) {
  // TrackingRevenueValue writes this event type into the body itself, so a change must be made in
  // both places.
  SendTracking(Data::TrackingRevenueValue(_publishersWrapper.AppTrackingData(), adType, info), "admediation_paid");
}

}  // namespace QUVKits::BaseAds::Tracking
