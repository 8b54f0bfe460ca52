#pragma once
// Turns a file id into the path of a local copy: at once when the file is stored, otherwise after one
// download shared by every caller that asked for the id meanwhile.
#include "host/scene/Ref.h"
#include "kits/quvfiles/QuvFileData.h"
#include "kits/quvfiles/QuvFilesDownloaderImpl.h"
#include "kits/quvfiles/QuvFilesStorage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quv::Kit::QuvFiles {

class IQuvFilesManager {
 public:
  virtual ~IQuvFilesManager() = default;
  // Both callbacks are required; exactly one runs, once, on the main thread: the success one before the call
  // returns when the file is stored. An id that cannot name a file fails at once and touches nothing. A download
  // over `maxBytes` fails as it streams and stores nothing; requests that join a download under way share its bound.
  virtual void RequestFilePath(const std::string& fileId, FileDownloaded fileDownloaded, FileFailed onFail,
                               size_t maxBytes) = 0;
  void RequestFilePath(const std::string& fileId, FileDownloaded fileDownloaded, FileFailed onFail) {
    RequestFilePath(fileId, std::move(fileDownloaded), std::move(onFail), MaxFileBytes);
  }
  virtual void RemoveFileLocally(const std::string& fileId) = 0;
  virtual bool IsFileStoredLocally(const std::string& fileId) const = 0;

  // The largest file the service holds is a pack's archive of 48 compressed samples, 6 MB among the shipped
  // packs; callers that fetch smaller kinds of file pass the bound of their kind.
  static constexpr size_t MaxFileBytes = size_t{64} << 20;
};

// Main thread only.
class QuvFilesManager final : public host::Object, public IQuvFilesManager {
 public:
  QuvFilesManager(std::shared_ptr<IQuvFilesDownloader> fileDownloader, std::shared_ptr<IQuvFilesStorage> filesStorage,
                  std::string remoteUrlBase);

  using IQuvFilesManager::RequestFilePath;
  void RequestFilePath(const std::string& fileId, FileDownloaded fileDownloaded, FileFailed onFail,
                       size_t maxBytes) override;
  void RemoveFileLocally(const std::string& fileId) override;
  bool IsFileStoredLocally(const std::string& fileId) const override;

  // The address template, with "{0}" standing for the file id.
  const std::string& GetFileUrl() const { return _getFileUrl; }

 private:
  void OnFileDownloaded(const std::string& fileId, const std::string& bytes);
  void OnDownloadFail(const std::string& fileId, const RequestError& error);
  std::vector<DownloadCallbacksContainer> TakeWaiting(const std::string& fileId);

  std::shared_ptr<IQuvFilesDownloader> _fileDownloader;
  std::shared_ptr<IQuvFilesStorage> _filesStorage;
  std::string _remoteUrlBase;
  std::string _getFileUrl;
  std::map<std::string, std::vector<DownloadCallbacksContainer>> _callbackDictionnary;
};

}  // namespace Quv::Kit::QuvFiles
