/*
 * Posts the application's manifest to the configuration service, waits for the answer within a
 * time limit and hands the archive to the parser. StartDownload reports no result itself: the
 * caller reads two flags afterwards, one for an accepted answer and one for an archive that
 * unpacked. Accept sets the second flag and then writes the archive to the cache file. A time-out
 * override lives in a slot of the running host and is shared by all downloaders.
 */
#include "kits/dynamic-screens-kit/sync/DynamicConfigurationDownloader.h"

#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "kits/base-kit/network/WebRequest.h"
#include "kits/dynamic-screens-kit/config/ConfigurationParser.h"

#include <optional>

namespace QUV::Kit::DynamicScreens {

using BaseKit::Network::WebRequest;

namespace {

// "InProgress" can turn up in the failure log, because that line is also written for a request
// still running when the time ran out.
const char* ResultName(WebRequest::Result result) {
  switch (result) {
    case WebRequest::Result::InProgress:
      return "InProgress";
    case WebRequest::Result::Success:
      return "Success";
    case WebRequest::Result::ConnectionError:
      return "ConnectionError";
    case WebRequest::Result::ProtocolError:
      return "ProtocolError";
    case WebRequest::Result::DataProcessingError:
      return "DataProcessingError";
  }
  return "Unknown";
}

}  // namespace

namespace {

// The time-out a kit user chose, for the running host's life.
struct TimeoutOverride {
  // Empty until a time-out is chosen, so that a chosen 0 is not mistaken for no choice.
  std::optional<int> seconds;
};

}  // namespace

int DynamicConfigurationDownloader::SynchronizationTimeout(bool developmentOrEditor) {
  if (const auto chosen = host::Host::Current().Slot<TimeoutOverride>().seconds) return *chosen;
  return developmentOrEditor ? DownloaderSettings::DefaultDevTimeout : DownloaderSettings::DefaultProdTimeout;
}

void DynamicConfigurationDownloader::OverrideSynchronizationTimeout(int seconds) {
  host::Host::Current().Slot<TimeoutOverride>().seconds = seconds;
}

const std::string& DynamicConfigurationDownloader::BaseServerUrl(bool developmentOrEditor,
                                                                 const std::string& production,
                                                                 const std::string& development) {
  return developmentOrEditor ? development : production;
}

// The start time given to StartDownload must come from this clock, since the time-out is the
// difference between the two readings.
double SynchronizationClock() { return host::Host::Current().Time().realtimeSinceStartup; }

DynamicConfigurationDownloader::DynamicConfigurationDownloader(DownloaderSettings settings)
    : _settings(std::move(settings)) {}

DynamicConfigurationDownloader::~DynamicConfigurationDownloader() = default;

host::Routine DynamicConfigurationDownloader::StartDownload(std::string appToken, std::string appManifestJson,
                                                            IConfigurationParser* parser, double requestStartTime,
                                                            bool forcedSynchronization) {
  _requestStartTime = requestStartTime;
  // Without a network no request is made and both flags stay false, which the caller sees as a
  // failed fetch.
  if (!host::io::NetworkReachable()) co_return;

  _request = WebRequest::Post(_settings.baseServerUrl + "/dynamic-configuration", std::move(appManifestJson),
                              "application/json");
  _request->SetRequestHeader("X-APP-TOKEN", std::move(appToken));
  _request->SetKeepResponse(true);
  _request->SendWebRequest();

  // The override is read once here, so a change made during the wait applies to the next download.
  const double timeout =
      host::Host::Current().Slot<TimeoutOverride>().seconds.value_or(_settings.synchronizationTimeout);
  // Counts from the caller's start time and not from the sending of the request. With a limit of
  // 15 seconds and 4 already spent, the answer has 11 left.
  const auto timedOut = [this, timeout] { return SynchronizationClock() - _requestStartTime > timeout; };
  // The condition holds its own share of the request, so the object lives as long as the wait that
  // polls it.
  co_await host::Until([request = _request, timedOut] { return request->IsDone() || timedOut(); });

  const bool done = _request->IsDone();
  if (done && _request->GetResult() == WebRequest::Result::Success && (forcedSynchronization || !timedOut())) {
    host::log::Info("Synchronization request SUCCESS");
    // Set before unpacking, so that a broken archive can be told from a fetch that failed.
    _successfulDownload = true;
    Accept(_request->Text(), *parser);
    co_return;
  }
  host::log::Error("Synchronization request FAILURE  - timeout {} - result {} - code {} - error {} - url {}",
                   done ? "False" : "True", ResultName(_request->GetResult()), _request->ResponseCode(),
                   _request->Error(), _request->Url());
}

void DynamicConfigurationDownloader::Accept(const std::string& bytes, IConfigurationParser& parser) {
  // The kept archive is replaced only by one that unpacked, so a bad answer never costs the good copy.
  try {
    parser.UnzipRawDownload(bytes);
  } catch (const std::exception& e) {
    host::log::Error("Screen configuration could not be unpacked: {}", e.what());
    return;
  }
  // Set before the file is written: the new configuration is already in use, and a failed write
  // costs only the copy for later starts.
  _decoded = true;
  try {
    host::io::WriteFileAtomic(_settings.cacheFile, bytes);
  } catch (const std::exception& e) {
    host::log::Warn("Screen configuration could not be kept for offline starts: {}", e.what());
  }
}

}  // namespace QUV::Kit::DynamicScreens
