/*
 * Times configuration synchronisations and remote-asset loads and posts each step as a JSON event.
 * A Try method records a start time under a new id, and the matching end method removes that entry
 * to get the elapsed milliseconds, so the caller must keep the id and end an attempt at most once.
 * Both kinds of attempt share one map of start times but have their own body builder and address.
 * The application data and the parser are read while an event is built, so events reflect the
 * manifest and configuration of that moment.
 */
#include "kits/dynamic-screens-kit/tracking/PerformanceTracker.h"

#include "host/core/AppIdentity.h"
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Http.h"
#include "host/io/Json.h"
#include "kits/dynamic-screens-kit/analytics/SerializationUtils.h"
#include "kits/dynamic-screens-kit/config/ConfigurationParser.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"
#include "kits/dynamic-screens-kit/utils/LocalTime.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace QUV::Kit::DynamicScreens::PerformanceTracking {

using Utils::JsonMap;
using Utils::SerializationUtils;

namespace {

// Used only for differences between two readings; the time stamp inside an event comes from
// ReadLocalTime, a different clock.
double Now() { return host::Host::Current().Clock().Seconds(); }

}  // namespace

std::string FormatSyncErrorType(IPerformanceTracker::SynchronizationError error) {
  switch (error) {
    case IPerformanceTracker::SynchronizationError::FetchFailed:
      return "fetch_failed";
    case IPerformanceTracker::SynchronizationError::DecodingFailed:
      return "decoding_failed";
    case IPerformanceTracker::SynchronizationError::InvalidConfiguration:
      return "invalid_configuration";
  }
  throw std::out_of_range("synchronizationError");
}

// The hosts are chosen once, here, and the paths are appended as plain text, so a base address
// should not end in a slash. The token is also fixed here, whereas the manifest is looked up for
// each event and may be filled in later.
PerformanceTracker::PerformanceTracker(IConfigurationParser* configurationParser,
                                       const ApplicationData* applicationData, std::string displayerModuleVersion,
                                       std::string appToken, const TrackingHosts& production,
                                       const TrackingHosts& developmentHosts, bool development)
    : _configurationParser(configurationParser),
      _applicationData(applicationData),
      _displayerModuleVersion(std::move(displayerModuleVersion)),
      _appToken(std::move(appToken)),
      _trackingUrl((development ? developmentHosts : production).dynamicScreenApi + "/performance-tracking"),
      _assetTrackingUrl((development ? developmentHosts : production).assetEvents + "/event") {}

std::string PerformanceTracker::MarkAttemptStart() {
  std::string id = SerializationUtils::GenerateUniqueId();
  _attemptsStarts[id] = Now();
  return id;
}

// The entry does not record which kind of attempt it belongs to, so an id is checked only for
// being in progress.
int64_t PerformanceTracker::MarkAttemptStop(const std::string& attemptId) {
  const auto found = _attemptsStarts.find(attemptId);
  if (found == _attemptsStarts.end()) throw host::InvalidOperation("Unknown attempt " + attemptId);
  // Rounded down to whole milliseconds: a start at 10.0 and an end at 11.25075 seconds differ by
  // 1250.75 ms and give 1250.
  const auto elapsed = static_cast<int64_t>(std::floor((Now() - found->second) * 1000.0));
  // Erasing makes a second end event for the same attempt throw and keeps the map from growing
  // with finished attempts. An attempt that is never ended keeps its entry.
  _attemptsStarts.erase(found);
  return elapsed;
}

// Division drops the milliseconds: 1700000000999 becomes 1700000000.
int64_t PerformanceTracker::ReadLocalTime() { return LocalWallMillis() / 1000; }

JsonMap PerformanceTracker::GetCommonEventBody(const std::string& attemptId, const char* eventType,
                                               int formatVersion) const {
  const AppManifest* manifest = _applicationData && _applicationData->Manifest ? &*_applicationData->Manifest : nullptr;
  // Without a manifest the installation id is null and the event is still sent. The explicit
  // JsonValue gives both branches of the conditional a common type.
  return {{"installation_id", manifest ? Utils::JsonValue(manifest->GetInstallationId()) : nullptr},
          {"ds_sdk_version", DsSdkVersion},
          {"application_version", host::AppIdentity::Current().version},
          {"attempt_id", attemptId},
          {"local_time", ReadLocalTime()},
          {"event_type", eventType},
          {"format_version", formatVersion}};
}

std::string PerformanceTracker::GetBodyForSynchronizationEvent(const std::string& attemptId, const char* eventType,
                                                               int64_t elapsed,
                                                               std::optional<SynchronizationError> error,
                                                               const std::optional<std::string>& errorReason) const {
  // Stays an empty object when there is no manifest, elapsed time or error, so a synchronisation
  // event has a details entry in every case.
  host::io::Json details = host::io::Json::object();
  if (_applicationData && _applicationData->Manifest) {
    const AppManifest& manifest = *_applicationData->Manifest;
    host::io::Json placements = host::io::Json::object();
    for (const auto& [key, values] : manifest.GetPlacementKeyToRequirements()) placements[key] = values;
    details["placement_key_to_requirements"] = std::move(placements);
    details["capabilities"] = manifest.GetCapabilities();
    details["locale"] = manifest.GetLocaleQualifier();
    details["qualifier_screen_size_category"] = manifest.GetScreenSizeQualifier();
  }
  // Zero means no time to report, as the started event passes it. An attempt that ends within its
  // first millisecond also gives 0 and is sent without the key.
  if (elapsed > 0) details["elapsed_time"] = elapsed;
  if (error) details["error_type"] = FormatSyncErrorType(*error);
  if (errorReason) details["error_reason"] = *errorReason;
  JsonMap body = GetCommonEventBody(attemptId, eventType, 1);
  // The details are serialised on their own first and added as text, not as a nested object; the
  // asset events do the same.
  body.emplace_back("details", host::io::Dump(details));
  return SerializationUtils::SerializeSimpleDictionary(body);
}

std::string PerformanceTracker::GetBodyForDistantAssetEvent(const std::string& attemptId, const char* eventType,
                                                            const std::string& assetUrl,
                                                            const std::string& pageContainerUuid,
                                                            std::optional<int64_t> elapsed,
                                                            const std::optional<std::string>& errorReason) const {
  // Keeps its default value when the parser has no configuration or throws, so a configuration
  // problem does not stop the event from being posted.
  Utils::JsonValue configurationId;
  try {
    if (const auto configuration = _configurationParser->ParseDynamicConfiguration()) {
      configurationId = configuration->uuid;
    }
  } catch (const std::exception& e) {
    host::log::Warn("Screen configuration unreadable for tracking: {}", e.what());
  }
  JsonMap body = GetCommonEventBody(attemptId, eventType, 3);
  body.emplace_back("url", assetUrl);
  body.emplace_back("loader_implementation_name", "ui-kit");
  body.emplace_back("loader_implementation_version", _displayerModuleVersion);
  body.emplace_back("page_container_uuid", pageContainerUuid);
  body.emplace_back("dynamic_configuration_id", std::move(configurationId));
  // Here an absent time, not zero, marks the started event, so an elapsed time of 0 is written. An
  // error reason is written only together with a time; a started event has no details at all.
  if (elapsed) {
    JsonMap details{{"elapsed_time", *elapsed}};
    if (errorReason) details.emplace_back("error_reason", *errorReason);
    body.emplace_back("details", SerializationUtils::SerializeSimpleDictionary(details));
  }
  return SerializationUtils::SerializeSimpleDictionary(body);
}

const std::string& PerformanceTracker::GetPerformanceTrackingUrl(EventKind kind) const {
  // Every kind other than DistantAsset goes to the configuration address.
  return kind == EventKind::DistantAsset ? _assetTrackingUrl : _trackingUrl;
}

void PerformanceTracker::SendRequest(const std::string& body, EventKind kind) const {
  host::io::HttpRequest request;
  request.method = host::io::HttpMethod::Post;
  request.url = GetPerformanceTrackingUrl(kind);
  request.headers = {{"Content-Type", "application/json"}, {"X-APP-TOKEN", _appToken}};
  // The brackets are added by hand to form the one-element array, so the body must already be a
  // complete JSON object.
  request.body = "[" + body + "]";
  host::io::Send(std::move(request));
}

std::string PerformanceTracker::SendSynchronizationTry() {
  // The clock starts before the event is built and sent, so that work counts towards the elapsed
  // time.
  std::string id = MarkAttemptStart();
  SendRequest(GetBodyForSynchronizationEvent(id, "ds3_configuration_loading_started", 0, std::nullopt, std::nullopt),
              EventKind::Configuration);
  return id;
}

void PerformanceTracker::SendSynchronizationSuccess(const std::string& attemptId) {
  // Must come first: it throws for an unknown attempt before anything is posted.
  const int64_t elapsed = MarkAttemptStop(attemptId);
  SendRequest(GetBodyForSynchronizationEvent(attemptId, "ds3_configuration_loading_succeeded", elapsed, std::nullopt,
                                             std::nullopt),
              EventKind::Configuration);
}

void PerformanceTracker::SendSynchronizationFailure(const std::string& attemptId, SynchronizationError error,
                                                    const std::string& errorReason) {
  // The time is taken before the body is built, so serialising the failure does not lengthen it.
  const int64_t elapsed = MarkAttemptStop(attemptId);
  SendRequest(
      GetBodyForSynchronizationEvent(attemptId, "ds3_configuration_loading_failed", elapsed, error, errorReason),
      EventKind::Configuration);
}

std::string PerformanceTracker::SendDistantAssetLoadTry(const std::string& assetUrl,
                                                        const std::string& pageContainerUuid) {
  // Callers need this id for the end event; the asset address alone does not identify an attempt,
  // as the same asset may be loading twice.
  std::string id = MarkAttemptStart();
  SendRequest(GetBodyForDistantAssetEvent(id, "distant_asset_loading_started", assetUrl, pageContainerUuid,
                                          std::nullopt, std::nullopt),
              EventKind::DistantAsset);
  return id;
}

void PerformanceTracker::SendDistantAssetLoadSuccess(const std::string& assetUrl, const std::string& pageContainerUuid,
                                                     const std::string& attemptId) {
  // Stopping first also keeps the configuration lookup in the body builder out of the measured
  // load time.
  const int64_t elapsed = MarkAttemptStop(attemptId);
  SendRequest(GetBodyForDistantAssetEvent(attemptId, "distant_asset_loading_succeeded", assetUrl, pageContainerUuid,
                                          elapsed, std::nullopt),
              EventKind::DistantAsset);
}

void PerformanceTracker::SendDistantAssetLoadFail(const std::string& assetUrl, const std::string& failReason,
                                                  const std::string& pageContainerUuid, const std::string& attemptId) {
  // The reason travels in the details beside this time, which is present even when it is 0.
  const int64_t elapsed = MarkAttemptStop(attemptId);
  SendRequest(GetBodyForDistantAssetEvent(attemptId, "distant_asset_loading_failed", assetUrl, pageContainerUuid,
                                          elapsed, failReason),
              EventKind::DistantAsset);
}

}  // namespace QUV::Kit::DynamicScreens::PerformanceTracking
