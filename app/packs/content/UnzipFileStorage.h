#pragma once
// Unzipped sample archives in the cache, one folder per archive file id. An archive counts as stored only once
// it is whole: it is unpacked into a hidden folder beside its own and renamed into place, so a kill at any moment
// leaves either no folder or a complete one.
#include "app/packs/catalogue/LocalContentAsset.h"

#include <cstdint>
#include "host/media/WorkerPool.h"
#include "host/scene/Ref.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TreskScripts::QUVFiles {

struct DistantSamplePackConst {
  // Below the cache folder.
  static constexpr const char* StorageFilePath = "sample_pack";
};

// How long each sample of an archive may play, by its path in the archive, as its pack's record allows. A file
// no record names, and every file of an archive unpacked without lengths, is held to MaxSampleSeconds.
struct SampleLengths {
  std::map<std::string, double> secondsByPath;
};

class UnzipFileStorage {
 public:
  virtual ~UnzipFileStorage() = default;
  // Unpacks the archives that are not stored yet; one that fails is logged and the others go on.
  virtual void AddLocalZips(const std::vector<GorrinScripts::LocalContent::BinaryAsset>& zipAssets) = 0;
  // ArgumentError for an id that is not one plain folder name; InvalidOperation when its folder exists;
  // FormatError for an archive that cannot be read or would write outside its folder, or for a sample in it
  // (a file the engine would load) that does not decode, holds no sound or plays longer than MaxSampleSeconds
  // (in the background, than its length);
  // IoError when the disk fails. On any failure nothing of the archive is left.
  virtual void AddZipFile(const std::filesystem::path& zipFilePath, const std::string& folderId) = 0;
  // As AddZipFile, with the unpacking and its checks on a worker thread: `done` runs later on the main thread with
  // the reason of a failure, or none. A request for an archive already being unpacked waits for that one. The
  // faults AddZipFile raises before it reads the archive are raised here too, inside the call.
  using UnzipDone = std::function<void(const std::optional<std::string>& failure)>;
  virtual void AddZipFileInBackground(const std::filesystem::path& zipFilePath, const std::string& folderId,
                                      SampleLengths lengths, UnzipDone done) = 0;
  virtual bool IsFileStoredLocally(const std::string& folderId) const = 0;
  // The files directly inside the folder (not in its sub-folders), sorted.
  virtual std::vector<std::string> GetSamplePackFile(const std::string& folderId) const = 0;
  virtual std::string GetSamplePackFolder(const std::string& folderId) const = 0;
  virtual void RemoveFile(const std::string& folderId) = 0;
};

// Main thread.
class UnzipFileStorageImpl final : public UnzipFileStorage, public host::Object {
 public:
  // Makes the root when missing, clears what an interrupted run left and counts every folder in it as stored.
  explicit UnzipFileStorageImpl(std::filesystem::path rootFolder);
  // Waits for an unpacking under way; one not begun is dropped, and its folder never appears.
  ~UnzipFileStorageImpl() override;

  void AddLocalZips(const std::vector<GorrinScripts::LocalContent::BinaryAsset>& zipAssets) override;
  void AddZipFile(const std::filesystem::path& zipFilePath, const std::string& folderId) override;
  void AddZipFileInBackground(const std::filesystem::path& zipFilePath, const std::string& folderId,
                              SampleLengths lengths, UnzipDone done) override;
  bool IsFileStoredLocally(const std::string& folderId) const override;
  std::vector<std::string> GetSamplePackFile(const std::string& folderId) const override;
  std::string GetSamplePackFolder(const std::string& folderId) const override;
  void RemoveFile(const std::string& folderId) override;

  // What a pack's archive may unpack to. A pack is at most 48 samples; the longest is a loop of 8 beats, 12 s at
  // the slowest tempo a pack may have, and even as uncompressed 16-bit stereo at 48 kHz 48 of those fit in 128 MiB.
  // A few entries beyond the samples leave room for folders.
  static constexpr uint64_t MaxPackUnpackedBytes = uint64_t{128} << 20;
  static constexpr uint64_t MaxPackEntries = 64;
  // The longest any sample may play, whatever its pack's tempo: a loop of 8 beats at 40 bpm. The longest shipped
  // sample lasts 7.8 s, and 48 samples of this length decode to 220 MB.
  static constexpr double MaxSampleSeconds = 12;

  // Where the embedded archives wait while they are unpacked; removed when that ends.
  static constexpr const char* TempFolderName = "_TEMP";
  // One plain folder name that no staging or temporary folder can take.
  static bool IsValidFolderId(const std::string& folderId);

 private:
  std::filesystem::path StagingFolder(const std::string& folderId) const;
  void CheckCanAdd(const std::string& folderId) const;

  std::filesystem::path _rootFolder;
  std::vector<std::string> _fileUnzipped;
  std::map<std::string, std::vector<UnzipDone>> _unpacking;  // archives on the worker, with who waits for each
  // Last: goes first, so no job outlives what it reports to.
  std::unique_ptr<host::media::WorkerPool> _worker;
};

}  // namespace TreskScripts::QUVFiles
