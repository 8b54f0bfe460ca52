#pragma once
// A pack's samples archive turned into a folder of unzipped files in the cache, and a preview file id turned
// into a local file: between the remote files kit, which fetches any file by id, and the sample manager, the
// audio engine gateway and the previews.
#include "app/packs/catalogue/LocalContentAsset.h"
#include "app/packs/content/UnzipFileStorage.h"
#include "host/scene/Ref.h"
#include "kits/quvfiles/QuvFilesManager.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TreskScripts::QUVFiles {

// Exactly one of the two is set.
using DistantSamplePackCallback = std::function<void(const std::optional<std::vector<std::string>>& filePath,
                                                     const std::optional<std::string>& error)>;
using DistantPreviewCallback =
    std::function<void(const std::optional<std::string>& previewPath, const std::optional<std::string>& error)>;
using DistantSamplesFolderCallback =
    std::function<void(const std::optional<std::string>& folderPath, const std::optional<std::string>& error)>;

// The one thing the audio engine asks of the store: where an unzipped archive lives.
class SamplesFolderLookup {
 public:
  virtual ~SamplesFolderLookup() = default;
  // The folder of the unzipped archive `fileId`; raises InvalidOperation when it is not stored.
  virtual std::filesystem::path GetSamplesFolder(const std::string& fileId) = 0;
};

// Every operation is for the main thread; downloads complete in later frames.
class DistantSamplePackContentManager : public SamplesFolderLookup {
 public:
  // True within the call when the archive is stored; otherwise downloads and unzips it. False when either
  // fails; a broken archive is then dropped from the cache, so that a retry downloads it again.
  virtual void DownloadSamplesIfNeeded(const std::string& fileId, std::function<void(bool success)> callback) = 0;
  // As DownloadSamplesIfNeeded, each sample held to the length its pack allows it (SampleLengthsOf).
  virtual void DownloadPackSamplesIfNeeded(const std::string& fileId, SampleLengths lengths,
                                           std::function<void(bool success)> callback) = 0;
  // The callback may be empty.
  virtual void DownloadPreviewIfNeeded(const std::string& fileId, std::function<void(bool success)> callback) = 0;
  virtual void GetSamples(const std::string& fileId, DistantSamplePackCallback callback) = 0;
  virtual void GetPreview(const std::string& fileId, DistantPreviewCallback callback) = 0;
  // An unzipped archive, or any file the remote files kit holds (a preview, a zip not yet unzipped).
  virtual bool IsStoredLocally(const std::string& fileId) = 0;
  // Unzips the embedded archives that are not stored yet.
  virtual void AddLocalSamplePack(const std::vector<GorrinScripts::LocalContent::BinaryAsset>& localZips) = 0;
};

class DistantSamplePackContentImpl final : public host::Object, public DistantSamplePackContentManager {
 public:
  // The store defaults to the cache folder's sample_pack/.
  explicit DistantSamplePackContentImpl(Quv::Kit::QuvFiles::IQuvFilesManager* filesManager,
                                        std::unique_ptr<UnzipFileStorage> sampleStorage = nullptr);

  void DownloadSamplesIfNeeded(const std::string& fileId, std::function<void(bool success)> callback) override;
  void DownloadPackSamplesIfNeeded(const std::string& fileId, SampleLengths lengths,
                                   std::function<void(bool success)> callback) override;
  void DownloadPreviewIfNeeded(const std::string& fileId, std::function<void(bool success)> callback) override;
  void GetSamples(const std::string& fileId, DistantSamplePackCallback callback) override;
  void GetPreview(const std::string& fileId, DistantPreviewCallback callback) override;
  std::filesystem::path GetSamplesFolder(const std::string& fileId) override;
  bool IsStoredLocally(const std::string& fileId) override;
  void AddLocalSamplePack(const std::vector<GorrinScripts::LocalContent::BinaryAsset>& localZips) override;

  // A preview is half a minute of compressed audio, a few hundred kilobytes.
  static constexpr size_t MaxPreviewBytes = size_t{8} << 20;

 private:
  void Download(const std::string& fileId, SampleLengths lengths, const std::function<void(bool success)>& callback);
  void Unzip(const std::string& fileId, const std::string& zipPath, SampleLengths lengths,
             const std::function<void(bool success)>& callback);

  std::unique_ptr<UnzipFileStorage> _sampleStorage;
  Quv::Kit::QuvFiles::IQuvFilesManager* _filesManager;
};

}  // namespace TreskScripts::QUVFiles
