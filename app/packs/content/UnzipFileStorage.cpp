#include "app/packs/content/UnzipFileStorage.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Zip.h"
#include "host/media/AudioStream.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

namespace TreskScripts::QUVFiles {
namespace fs = std::filesystem;

namespace {

// Staging folders are hidden, so no valid id can name one.
constexpr std::string_view StagingPrefix = ".unpacking-";

// What the engine loads as a sample; any other file of an archive is left alone.
bool IsSampleFile(const fs::path& path) {
  static constexpr std::string_view Extensions[] = {".opus", ".ogg", ".mp3", ".wav"};
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::find(std::begin(Extensions), std::end(Extensions), extension) != std::end(Extensions);
}

// A pack whose samples do not decode would load as if whole, its pads silent; it is refused here, while a good
// copy can still be fetched, instead.
void CheckSamples(const fs::path& folder, const SampleLengths& lengths) {
  using namespace host::media;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || !IsSampleFile(entry.path())) continue;
    const std::string name = entry.path().lexically_relative(folder).string();
    try {
      AudioStream stream(entry.path(), AudioFormats::Samples);
      float first[Channels * 64];
      if (stream.Read(first, 64) == 0) throw host::FormatError("it holds no sound");
      auto named = lengths.secondsByPath.find(name);
      const double longest = std::min(UnzipFileStorageImpl::MaxSampleSeconds,
                                      named != lengths.secondsByPath.end() ? named->second : HUGE_VAL);
      double seconds = ProbeDuration(entry.path(), AudioFormats::Samples);
      if (seconds > longest)
        throw host::FormatError(
            fmt::format("it plays {:.2f} s, more than the {:.2f} s this sample may", seconds, longest));
    } catch (const host::FormatError& e) {
      throw host::FormatError(fmt::format("The sample {} is refused: {}", name, e.what()));
    } catch (const host::IoError& e) {
      throw host::FormatError(fmt::format("The sample {} cannot be read: {}", name, e.what()));
    }
  }
}

// Unpacks into `staging`, checks, and renames into `folder`; on any failure nothing is left. Any thread.
void Unpack(const fs::path& zipFilePath, const fs::path& staging, const fs::path& folder,
            const SampleLengths& lengths) {
  std::error_code ec;
  fs::remove_all(staging, ec);
  try {
    host::io::ZipArchive::Open(zipFilePath)
        .ExtractAll(staging, {.maxTotalBytes = UnzipFileStorageImpl::MaxPackUnpackedBytes,
                              .maxEntries = UnzipFileStorageImpl::MaxPackEntries});
    CheckSamples(staging, lengths);
    fs::rename(staging, folder, ec);
    if (ec)
      throw host::IoError("Cannot move the unpacked archive " + folder.filename().string() +
                          " into place: " + ec.message());
  } catch (...) {
    fs::remove_all(staging, ec);
    throw;
  }
}

}  // namespace

UnzipFileStorageImpl::UnzipFileStorageImpl(fs::path rootFolder) : _rootFolder(std::move(rootFolder)) {
  // A cache that cannot be made or read (a read-only mount, a full disk) holds nothing: each pack then fails
  // as a download does, and the start goes on.
  std::error_code made;
  fs::create_directories(_rootFolder, made);
  std::error_code listed;
  fs::directory_iterator entries(_rootFolder, listed);
  if (made || listed) {
    host::log::Error("[DistantSamplePack] The samples folder {} cannot be used: {}", _rootFolder.string(),
                     (made ? made : listed).message());
    return;
  }
  for (const auto& entry : entries) {
    if (!entry.is_directory()) continue;
    std::string name = entry.path().filename().string();
    if (IsValidFolderId(name)) {
      _fileUnzipped.push_back(std::move(name));
      continue;
    }
    // A staging or temporary folder left by a run that was killed: never a whole archive.
    std::error_code ec;
    fs::remove_all(entry.path(), ec);
    if (ec) host::log::Warn("[DistantSamplePack] Cannot remove the leftover folder {}: {}", name, ec.message());
  }
}

bool UnzipFileStorageImpl::IsValidFolderId(const std::string& folderId) {
  return host::io::IsSafeEntryName(folderId) && folderId.find('/') == std::string::npos && folderId[0] != '.' &&
         folderId != TempFolderName;
}

fs::path UnzipFileStorageImpl::StagingFolder(const std::string& folderId) const {
  return _rootFolder / (std::string(StagingPrefix) + folderId);
}

void UnzipFileStorageImpl::AddLocalZips(const std::vector<GorrinScripts::LocalContent::BinaryAsset>& zipAssets) {
  fs::path temp = _rootFolder / TempFolderName;
  std::error_code made;
  fs::create_directories(temp, made);
  if (made) {
    host::log::Error("[DistantSamplePack] The embedded archives cannot be unpacked into {}: {}", temp.string(),
                     made.message());
    return;
  }
  for (const auto& asset : zipAssets) {
    try {
      if (!IsValidFolderId(asset.name)) throw host::ArgumentError("the name is not a samples file id");
      if (IsFileStoredLocally(asset.name)) continue;
      fs::path copy = temp / asset.name;
      fs::copy_file(asset.file, copy, fs::copy_options::overwrite_existing);
      AddZipFile(copy, asset.name);
    } catch (const std::exception& e) {
      host::log::Error("[DistantSamplePack] The embedded archive {} cannot be unpacked: {}", asset.name, e.what());
    }
  }
  std::error_code ec;
  fs::remove_all(temp, ec);
}

void UnzipFileStorageImpl::CheckCanAdd(const std::string& folderId) const {
  if (!IsValidFolderId(folderId))
    throw host::ArgumentError("QUVFiles.UnzipFileStorageImpl : Invalid file id " + folderId);
  if (fs::exists(_rootFolder / folderId))
    throw host::InvalidOperation("QUVFiles.UnzipFileStorageImpl : A folder already exist for file " + folderId);
}

void UnzipFileStorageImpl::AddZipFile(const fs::path& zipFilePath, const std::string& folderId) {
  CheckCanAdd(folderId);
  Unpack(zipFilePath, StagingFolder(folderId), _rootFolder / folderId, {});
  _fileUnzipped.push_back(folderId);
}

UnzipFileStorageImpl::~UnzipFileStorageImpl() {
  MarkDead();
  _worker.reset();
}

void UnzipFileStorageImpl::AddZipFileInBackground(const fs::path& zipFilePath, const std::string& folderId,
                                                  SampleLengths lengths, UnzipDone done) {
  if (auto waiting = _unpacking.find(folderId); waiting != _unpacking.end()) {
    waiting->second.push_back(std::move(done));
    return;
  }
  CheckCanAdd(folderId);
  _unpacking[folderId].push_back(std::move(done));
  if (!_worker) _worker = std::make_unique<host::media::WorkerPool>(1);
  // Counted as work under way, so that a driver on a simulated clock waits for it as for a request.
  auto* queue = &host::Host::Current().Queue();
  queue->BeginWork();
  _worker->Submit([self = host::Ref(this), queue, zipFilePath, folderId, staging = StagingFolder(folderId),
                   folder = _rootFolder / folderId, lengths = std::move(lengths)] {
    std::optional<std::string> failure;
    try {
      Unpack(zipFilePath, staging, folder, lengths);
    } catch (const std::exception& e) {
      failure = e.what();
    }
    // The store, and whether it is still there, is read only on the main thread.
    queue->Post([self, queue, folderId, failure] {
      queue->EndWork();
      if (!self) return;
      if (!failure) self->_fileUnzipped.push_back(folderId);
      auto node = self->_unpacking.extract(folderId);
      for (const auto& waiting : node.mapped())
        if (waiting) waiting(failure);
    });
  });
}

bool UnzipFileStorageImpl::IsFileStoredLocally(const std::string& folderId) const {
  return std::find(_fileUnzipped.begin(), _fileUnzipped.end(), folderId) != _fileUnzipped.end();
}

std::vector<std::string> UnzipFileStorageImpl::GetSamplePackFile(const std::string& folderId) const {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(_rootFolder / folderId, ec))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::string UnzipFileStorageImpl::GetSamplePackFolder(const std::string& folderId) const {
  return (_rootFolder / folderId).string();
}

void UnzipFileStorageImpl::RemoveFile(const std::string& folderId) {
  if (IsValidFolderId(folderId)) fs::remove_all(_rootFolder / folderId);
  std::erase(_fileUnzipped, folderId);
}

}  // namespace TreskScripts::QUVFiles
