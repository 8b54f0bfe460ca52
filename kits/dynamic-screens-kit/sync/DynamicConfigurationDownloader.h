#pragma once
// One fetch of the screen configuration: the request, its time-out and the archive kept for offline starts.
// A new downloader is made for each synchronisation. Main thread.
#include "host/core/Routine.h"

#include <filesystem>
#include <memory>
#include <string>

namespace QUV::Kit::BaseKit::Network {
class WebRequest;
}

namespace QUV::Kit::DynamicScreens {

class IConfigurationParser;

struct DownloaderSettings {
  static constexpr int DefaultProdTimeout = 15;
  static constexpr int DefaultDevTimeout = 30;
  std::string baseServerUrl;                        // the configuration service, without the path
  int synchronizationTimeout = DefaultProdTimeout;  // seconds, counted from the synchronisation's start
  std::filesystem::path cacheFile;                  // DynamicView3.dat in the persistent data folder
};

// The time on the clock the time-outs are measured on, in seconds.
double SynchronizationClock();

class DynamicConfigurationDownloader {
 public:
  // Development builds and the editor wait longer for the answer, unless the kit's user set a time-out.
  static int SynchronizationTimeout(bool developmentOrEditor);
  // Holds for every download that starts afterwards, over the time-out the downloader was made with.
  static void OverrideSynchronizationTimeout(int seconds);
  // The configuration service of the build: the development one in development builds and the editor.
  static const std::string& BaseServerUrl(bool developmentOrEditor, const std::string& production,
                                          const std::string& development);

  explicit DynamicConfigurationDownloader(DownloaderSettings settings);
  ~DynamicConfigurationDownloader();

  // `parser` must outlive the routine. A forced synchronisation takes an answer that came after the time-out.
  host::Routine StartDownload(std::string appToken, std::string appManifestJson, IConfigurationParser* parser,
                              double requestStartTime, bool forcedSynchronization);

  // The service answered with success in time.
  bool SuccessfulDownload() const { return _successfulDownload; }
  // The answer unpacked whole and replaced the configuration and the kept archive.
  bool Decoded() const { return _decoded; }

 private:
  void Accept(const std::string& bytes, IConfigurationParser& parser);

  DownloaderSettings _settings;
  double _requestStartTime = 0;
  bool _successfulDownload = false;
  bool _decoded = false;
  // Shared so that a request still running when the downloader goes is left to finish.
  std::shared_ptr<BaseKit::Network::WebRequest> _request;
};

}  // namespace QUV::Kit::DynamicScreens
