/*
 * Answers requests for a file id from local storage, or starts a download and keeps the callers
 * waiting in a map keyed by id. An entry in that map means a download is under way, so later
 * callers for the id join it. When the download ends, OnFileDownloaded stores the bytes or
 * OnDownloadFail takes the error; both remove the entry through TakeWaiting and then answer each
 * caller.
 */
#include "kits/quvfiles/QuvFilesManager.h"

#include "host/core/Log.h"
#include "kits/base-kit/utils/Precondition.h"

#include <fmt/format.h>

namespace Quv::Kit::QuvFiles {
using QUV::Kit::BaseKit::Network::RequestErrorStatus;
using QUV::Kit::BaseKit::Utils::Precondition;

namespace {

std::string JoinPath(std::string head, std::string_view tail) {
  // Adds a slash only where the head lacks one, so a base address works with or without a trailing
  // slash.
  if (!head.empty() && head.back() != '/') head += '/';
  head += tail;
  return head;
}

// A caller's callback that throws must not keep the others waiting for ever.
template <class F, class... A>
void Answer(const F& callback, const A&... args) {
  // Used for callers that waited on a download. The immediate answers in RequestFilePath call the
  // callback directly, so an exception there reaches the requester.
  try {
    callback(args...);
  } catch (...) {
    host::log::EscapedError("[QUVFile] callback", std::current_exception());
  }
}

// Control characters would reach the log raw.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F)
      out += fmt::format("\\x{:02x}", u);
    else
      out += c;
  }
  return out;
}

}  // namespace

QuvFilesManager::QuvFilesManager(std::shared_ptr<IQuvFilesDownloader> fileDownloader,
                                 std::shared_ptr<IQuvFilesStorage> filesStorage, std::string remoteUrlBase)
    : _fileDownloader(std::move(fileDownloader)),
      _filesStorage(std::move(filesStorage)),
      _remoteUrlBase(std::move(remoteUrlBase)) {
  Precondition::CheckNotNull(_fileDownloader);
  Precondition::CheckNotNull(_filesStorage);
  Precondition::CheckNeitherNullOrEmpty(std::string_view(_remoteUrlBase), "url shouldn't be empty");
  // A base of "base" gives "base/v1/" and then "base/v1/file/{0}/redirect".
  _getFileUrl = JoinPath(JoinPath(_remoteUrlBase, "v1/"), "file/{0}/redirect");
}

void QuvFilesManager::RequestFilePath(const std::string& fileId, FileDownloaded fileDownloaded, FileFailed onFail,
                                      size_t maxBytes) {
  Precondition::CheckNotNull(fileDownloaded);
  Precondition::CheckNotNull(onFail);
  // Comes before any use of the id, since the id is about to reach the storage and the URL. The
  // failure is reported inside this call.
  if (!IsValidFileId(fileId)) {
    RequestError error(RequestErrorStatus::NetworkError, 0,
                       "the file id \"" + Printable(fileId) + "\" cannot name a stored file", "");
    host::log::Error("[QUVFile] Download error : {}\n{}", Printable(fileId), error.ToString());
    onFail(error);
    return;
  }
  // Storage is asked first, so a stored file needs no URL, no map entry and no download.
  if (_filesStorage->IsFileStoredLocally(fileId)) {
    fileDownloaded(_filesStorage->GetFile(fileId));
    return;
  }
  std::string url = _getFileUrl;
  // The 3 is the length of "{0}". The id goes in unescaped, so it relies on the check above to
  // stay one path segment.
  url.replace(url.find("{0}"), 3, fileId);

  auto waiting = _callbackDictionnary.find(fileId);
  if (waiting != _callbackDictionnary.end()) {
    waiting->second.push_back({std::move(fileDownloaded), std::move(onFail)});
    return;
  }
  // The caller is entered before the download starts, so that any answer finds it waiting and a
  // second request for the id joins instead of downloading again.
  _callbackDictionnary[fileId].push_back({std::move(fileDownloaded), std::move(onFail)});
  // The lambdas copy the id and the URL, because the references and locals of this call are gone
  // by the time the answer arrives.
  _fileDownloader->DownloadFile(
      url, maxBytes, host::Guard(this, [this, fileId](const std::string& bytes) { OnFileDownloaded(fileId, bytes); }),
      host::Guard(this, [this, fileId, url](const RequestError& error) {
        host::log::Error("[QUVFile] Download error : {}\n{}", url, error.ToString());
        OnDownloadFail(fileId, error);
      }));
}

std::vector<DownloadCallbacksContainer> QuvFilesManager::TakeWaiting(const std::string& fileId) {
  // Taken out before anyone is answered, so a caller that asks again starts a new request.
  std::vector<DownloadCallbacksContainer> waiting;
  // An id with no entry gives an empty list, and the loops over it then answer nobody.
  if (auto it = _callbackDictionnary.find(fileId); it != _callbackDictionnary.end()) {
    waiting = std::move(it->second);
    _callbackDictionnary.erase(it);
  }
  return waiting;
}

void QuvFilesManager::OnFileDownloaded(const std::string& fileId, const std::string& bytes) {
  std::optional<QuvFileData> data;
  std::optional<RequestError> failure;
  // A storage error is turned into a failure for the waiting callers. If it escaped here, the
  // entry would stay in the map and later requests for the id would wait on a download that had
  // already ended.
  try {
    _filesStorage->StoreNewFile(fileId, bytes, std::nullopt);
    // Read back after storing, so callers get the path the storage reports. data is set only when
    // both steps succeed; otherwise failure holds the error.
    data = _filesStorage->GetFile(fileId);
  } catch (const std::exception& e) {
    failure =
        RequestError(RequestErrorStatus::NetworkError, 0, std::string("the file cannot be stored: ") + e.what(), "");
    host::log::Error("[QUVFile] Download error : {}\n{}", fileId, failure->ToString());
  }
  // The list is now local to this loop, so a callback may request the same id again without
  // disturbing the iteration.
  for (const auto& container : TakeWaiting(fileId)) {
    if (data)
      Answer(container.OnSucces, *data);
    else
      Answer(container.OnFail, *failure);
  }
}

void QuvFilesManager::OnDownloadFail(const std::string& fileId, const RequestError& error) {
  // Nothing is stored on this path, so a later request for the id starts a fresh download.
  for (const auto& container : TakeWaiting(fileId)) Answer(container.OnFail, error);
}

void QuvFilesManager::RemoveFileLocally(const std::string& fileId) {
  Precondition::CheckNeitherNullOrEmpty(std::string_view(fileId), "quvFile id shouldn't be null or empty");
  // Removes the stored copy and leaves waiting callers alone: a download under way still finishes
  // and stores the file again.
  _filesStorage->RemoveStoredFile(fileId);
}

bool QuvFilesManager::IsFileStoredLocally(const std::string& fileId) const {
  Precondition::CheckNeitherNullOrEmpty(std::string_view(fileId), "quvFile id shouldn't be null or empty");
  // Reflects the storage alone; a download under way is not taken into account.
  return _filesStorage->IsFileStoredLocally(fileId);
}

}  // namespace Quv::Kit::QuvFiles
