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
  // returns when the file is stored. An id that cannot name a file fails at once and touches nothing.
  virtual void RequestFilePath(const std::string& fileId, FileDownloaded fileDownloaded, FileFailed onFail) = 0;
  virtual void RemoveFileLocally(const std::string& fileId) = 0;
  virtual bool IsFileStoredLocally(const std::string& fileId) const = 0;
};

// Main thread only.
class QuvFilesManager final : public host::Object, public IQuvFilesManager {
 public:
  QuvFilesManager(std::shared_ptr<IQuvFilesDownloader> fileDownloader, std::shared_ptr<IQuvFilesStorage> filesStorage,
                  std::string remoteUrlBase);

  void RequestFilePath(const std::string& fileId, FileDownloaded fileDownloaded, FileFailed onFail) override;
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
