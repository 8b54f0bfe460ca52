/*
 * Builds the JSON texts for tracking reports and analytics events. The three tracking functions
 * share Body, which writes the common fields and calls NetworkResponses for the per-network list;
 * the revenue variant then adds one more object. Keys keep the order in which they are written,
 * because ordered_json is used throughout. nlohmann's dump raises an exception on a string that is
 * not valid UTF-8, and nothing here catches it.
 */
#include "kits/ads-kit/tracking/TrackingValue.h"

#include "host/io/RandomId.h"
#include "host/sdk/ads/MediationSdk.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace QUVKits::BaseAds::Tracking::Data {
namespace {

using nlohmann::ordered_json;
namespace sdk = host::sdk::ads;

// tolower is undefined for negative values other than EOF, so each char passes through unsigned
// char first. BaseEvent uses this helper as well.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The SDK counts in 64 bits; the service reads 32.
int32_t Cut(int64_t millis) { return static_cast<int32_t>(static_cast<uint32_t>(millis)); }

// Without a waterfall the result is an empty array, not null. Latencies keep only their low 32
// bits through Cut: 4294967301 becomes 5.
ordered_json NetworkResponses(const std::optional<sdk::Waterfall>& waterfall) {
  ordered_json list = ordered_json::array();
  if (!waterfall) return list;
  for (const auto& r : waterfall->networkResponses) {
    // Starting from an object makes a response without credentials print {} where a default value
    // would print null.
    ordered_json credentials = ordered_json::object();
    for (const auto& [k, v] : r.credentials) credentials[k] = v;
    // Stays null when the response has no error, so "ad_error" is present in every entry.
    ordered_json error = nullptr;
    if (r.error) error = {{"code", r.error->code}, {"message", r.error->message}};
    list.push_back({{"ad_load_state", static_cast<int>(r.adLoadState)},
                    {"mediated_network",
                     {{"name", r.mediatedNetwork.name},
                      {"adapter_class_name", r.mediatedNetwork.adapterClassName},
                      {"adapter_version", r.mediatedNetwork.adapterVersion},
                      {"sdk_version", r.mediatedNetwork.sdkVersion}}},
                    {"credentials", credentials},
                    {"latency", Cut(r.latencyMillis)},
                    {"ad_error", error}});
  }
  return list;
}

ordered_json Body(const AppTracking& app, const std::string& eventType, Setting::AdType adType,
                  const std::string& adUnitId, ordered_json networkName,
                  const std::optional<sdk::Waterfall>& waterfall) {
  // Each call draws a fresh event_id, so building the same event twice gives two different bodies.
  // networkName arrives as JSON so that it can be a string or null.
  return {{"event_id", host::io::RandomUuid()},
          {"installation_id", app.InstallationID},
          {"app_key", app.AppId},
          {"device_type", Lower(app.DeviceType)},
          {"event_type", eventType},
          {"ad_type", Setting::AdTypeName(adType)},
          {"ad_unit_id", adUnitId},
          {"network_name", std::move(networkName)},
          {"latency", waterfall ? Cut(waterfall->latencyMillis) : 0},
          {"sdk_version", TrackingSdkVersion},
          {"format_version", TrackingFormatVersion},
          {"network_responses", NetworkResponses(waterfall)}};
}

}  // namespace

std::string TrackingValue(const AppTracking& app, const std::string& eventType, Setting::AdType adType,
                          const sdk::AdInfo& info) {
  return Body(app, eventType, adType, info.adUnitIdentifier, info.networkName, info.waterfall).dump();
}

std::string TrackingRevenueValue(const AppTracking& app, Setting::AdType adType, const sdk::AdInfo& info) {
  auto body = Body(app, "admediation_paid", adType, info.adUnitIdentifier, info.networkName, info.waterfall);
  // Added once Body has returned, which makes "value" the last key.
  body["value"] = {{"revenue_precision", info.revenuePrecision}, {"revenue", info.revenue}};
  return body.dump();
}

std::string TrackingFailureValue(const AppTracking& app, Setting::AdType adType, const sdk::ErrorInfo& error,
                                 const std::string& adUnitId) {
  // Only the waterfall is taken from the error; nullptr turns network_name into a JSON null.
  return Body(app, "admediation_failed_to_load", adType, adUnitId, nullptr, error.waterfall).dump();
}

}  // namespace QUVKits::BaseAds::Tracking::Data

namespace QUVKits::BaseAds::Event {

// Only the mediation name is lowered, so "MAX" becomes "max"; the placement name and id keep their
// case.
BaseEvent::BaseEvent(std::string placementName, Setting::AdType adType, std::string mediationName,
                     std::string placementId)
    : quv_placement(std::move(placementName)),
      type(Setting::AdTypeName(adType)),
      med_id(Tracking::Data::Lower(std::move(mediationName))),
      med_placement(std::move(placementId)) {}

std::string BaseEvent::GetValue() const {
  return nlohmann::ordered_json{
      {"quv_placement", quv_placement}, {"type", type}, {"med_id", med_id}, {"med_placement", med_placement}}
      .dump();
}

}  // namespace QUVKits::BaseAds::Event
