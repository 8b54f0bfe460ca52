/*
 * Brings sample archives and previews onto the device through the files manager, and unpacks the
 * archives into the sample storage. A request for samples looks in the storage first; on a miss,
 * Download obtains the zip, Unzip hands it to a background job, and the outcome returns through
 * the callback. Previews bypass the storage and are used as the manager's own files. When an
 * archive is already stored, the callback runs before the call returns, so callers must be ready
 * for that.
 */
#include "app/packs/content/DistantSamplePackContentManager.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::QUVFiles {

using QUV::Kit::BaseKit::Network::RequestError;
using Quv::Kit::QuvFiles::QuvFileData;

DistantSamplePackContentImpl::DistantSamplePackContentImpl(Quv::Kit::QuvFiles::IQuvFilesManager* filesManager,
                                                           std::unique_ptr<UnzipFileStorage> sampleStorage)
    : _sampleStorage(sampleStorage ? std::move(sampleStorage)
                                   : std::make_unique<UnzipFileStorageImpl>(host::io::CacheFolder() /
                                                                            DistantSamplePackConst::StorageFilePath)),
      _filesManager(filesManager) {
  // The files manager is not owned and has to outlive this object, while the storage belongs to
  // it.
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(filesManager);
}

void DistantSamplePackContentImpl::DownloadSamplesIfNeeded(const std::string& fileId,
                                                           std::function<void(bool)> callback) {
  DownloadPackSamplesIfNeeded(fileId, {}, std::move(callback));
}

// For an archive that is already stored, the lengths are not looked at; they only matter when it
// is unpacked.
void DistantSamplePackContentImpl::DownloadPackSamplesIfNeeded(const std::string& fileId, SampleLengths lengths,
                                                               std::function<void(bool)> callback) {
  if (_sampleStorage->IsFileStoredLocally(fileId)) {
    if (callback) callback(true);
    return;
  }
  Download(fileId, std::move(lengths), callback);
}

void DistantSamplePackContentImpl::Download(const std::string& fileId, SampleLengths lengths,
                                            const std::function<void(bool)>& callback) {
  // Tested before the request, so an id that cannot become a folder fails without involving the
  // files manager.
  if (!UnzipFileStorageImpl::IsValidFolderId(fileId)) {
    host::log::Error("[DistantSamplePack] \"{}\" cannot name a samples archive", fileId);
    if (callback) callback(false);
    return;
  }
  host::Ref<DistantSamplePackContentImpl> self(this);
  _filesManager->RequestFilePath(
      fileId,
      [self, fileId, lengths = std::move(lengths), callback](const QuvFileData& file) {
        // Once self tests empty, neither outcome of the request is passed to the callback.
        if (self) self->Unzip(fileId, file.filePath, lengths, callback);
      },
      [self, callback](const RequestError&) {
        if (self && callback) callback(false);
      });
}

void DistantSamplePackContentImpl::Unzip(const std::string& fileId, const std::string& zipPath, SampleLengths lengths,
                                         const std::function<void(bool)>& callback) {
  // Two requests for one archive share its download and its unpacking.
  if (_sampleStorage->IsFileStoredLocally(fileId)) {
    if (callback) callback(true);
    return;
  }
  host::Ref<DistantSamplePackContentImpl> self(this);
  // The single end of an unpacking attempt, with an empty failure meaning success. The zip is
  // removed before the callback runs, so a retry started from inside the callback does not meet
  // the old file.
  auto unzipped = [self, fileId, callback](const std::optional<std::string>& failure) {
    if (failure) host::log::Error("[DistantSamplePack] The archive {} cannot be unpacked: {}", fileId, *failure);
    // Unpacked, the zip is no longer needed; broken, it must not be found again by the next attempt.
    if (self) self->_filesManager->RemoveFileLocally(fileId);
    if (callback) callback(!failure);
  };
  try {
    // Off the main thread: a pack's archive takes a good part of a second to unpack and check.
    _sampleStorage->AddZipFileInBackground(zipPath, fileId, std::move(lengths), unzipped);
  } catch (const std::exception& e) {
    // An exception while handing over the job takes the same path as a failed unpacking, so the
    // zip is still removed and the caller still gets false.
    unzipped(std::string(e.what()));
  }
}

void DistantSamplePackContentImpl::DownloadPreviewIfNeeded(const std::string& fileId,
                                                           std::function<void(bool)> callback) {
  // The handlers capture only the callback, not this object, so a preview's outcome is reported
  // even if the object is gone.
  _filesManager->RequestFilePath(
      fileId,
      [callback](const QuvFileData&) {
        if (callback) callback(true);
      },
      [callback](const RequestError&) {
        if (callback) callback(false);
      },
      MaxPreviewBytes);
}

void DistantSamplePackContentImpl::GetSamples(const std::string& fileId, DistantSamplePackCallback callback) {
  if (_sampleStorage->IsFileStoredLocally(fileId)) {
    // Unlike the bool callbacks, this one is called without a test and must not be empty.
    callback(_sampleStorage->GetSamplePackFile(fileId), std::nullopt);
    return;
  }
  host::Ref<DistantSamplePackContentImpl> self(this);
  // Success only says that the archive is in the storage, so the files are looked up there
  // afterwards. A refused id, a failed request and a failed unpacking all arrive as false and
  // share one error text.
  Download(fileId, {}, [self, fileId, callback](bool success) {
    if (success && self)
      callback(self->_sampleStorage->GetSamplePackFile(fileId), std::nullopt);
    else
      callback(std::nullopt, std::string("file manager download error"));
  });
}

// Here the request's own error text is passed on, unlike in GetSamples.
void DistantSamplePackContentImpl::GetPreview(const std::string& fileId, DistantPreviewCallback callback) {
  _filesManager->RequestFilePath(
      fileId, [callback](const QuvFileData& file) { callback(file.filePath, std::nullopt); },
      [callback](const RequestError& error) { callback(std::nullopt, error.ToString()); }, MaxPreviewBytes);
}

// Answers at once and never starts a download, so the archive must already be unpacked.
std::filesystem::path DistantSamplePackContentImpl::GetSamplesFolder(const std::string& fileId) {
  if (!_sampleStorage->IsFileStoredLocally(fileId))
    throw host::InvalidOperation(
        "[DistantSamplePack] Request SampleFolder of not downloaded pack, please use DownloadSamplesIfNeeded first");
  return _sampleStorage->GetSamplePackFolder(fileId);
}

// True also for a file that only the files manager holds, such as a preview or a zip not yet
// unpacked, so it does not promise that GetSamplesFolder will succeed.
bool DistantSamplePackContentImpl::IsStoredLocally(const std::string& fileId) {
  if (_sampleStorage->IsFileStoredLocally(fileId)) return true;
  // The files kit refuses empty ids by raising; an empty id is simply not stored.
  return !fileId.empty() && _filesManager->IsFileStoredLocally(fileId);
}

void DistantSamplePackContentImpl::AddLocalSamplePack(
    const std::vector<GorrinScripts::LocalContent::BinaryAsset>& localZips) {
  _sampleStorage->AddLocalZips(localZips);
}

}  // namespace TreskScripts::QUVFiles
