#include "kits/quvfiles/QuvFilesStorage.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Json.h"
#include "kits/base-kit/utils/Precondition.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>

namespace Quv::Kit::QuvFiles {
namespace fs = std::filesystem;
using QUV::Kit::BaseKit::Utils::Precondition;

QuvFilesStorage::QuvFilesStorage(std::shared_ptr<const IQuvFilesPathManager> pathManager)
    : _pathManager(std::move(pathManager)) {
  Precondition::CheckNotNull(_pathManager, "[QUVFilesStorage] Path Manager is null");
  LoadConfig();
  try {
    VerifyAllFiles();
  } catch (const std::exception& e) {
    // The index in memory is right; the next change writes it again.
    host::log::Error("[QUVFile] Cannot check the stored files: {}", e.what());
  }
}

void QuvFilesStorage::LoadConfig() {
  _cache.clear();
  std::optional<std::string> text;
  host::io::Json index;
  try {
    text = host::io::ReadFileIfExists(_pathManager->ConfigPath());
    if (!text) return;
    index = host::io::ParseJson(*text);
  } catch (const std::exception& e) {
    host::log::Warn("[QUVFile] The index cannot be read, it counts as empty: {}", e.what());
    return;
  }
  if (!index.is_object()) {
    host::log::Warn("[QUVFile] The index is not an object, it counts as empty");
    return;
  }
  for (const auto& [fileId, record] : index.items()) {
    const auto* storedPath = host::io::FindMember(record, "filePath");
    if (!IsValidFileId(fileId) || !storedPath || !storedPath->is_string()) continue;
    // The absolute root may have moved since the record was written; the file keeps its name.
    std::string name = fs::path(storedPath->get<std::string>()).filename().string();
    if (!IsValidFileId(name)) continue;
    std::optional<std::string> mimeType;
    if (const auto* mime = host::io::FindMember(record, "mimeType"); mime && mime->is_string())
      mimeType = mime->get<std::string>();
    std::string id = host::io::GetString(record, "fileId", fileId);
    _cache.insert_or_assign(fileId,
                            QuvFileDataRaw(id, mimeType, (fs::path(_pathManager->SaveFolderPath()) / name).string()));
  }
}

void QuvFilesStorage::VerifyAllFiles() {
  const fs::path folder = _pathManager->SaveFolderPath();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    _cache.clear();
    SaveConfig();
    return;
  }
  std::set<std::string> present;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string name = entry.path().filename().string();
    if (_cache.contains(name)) {
      present.insert(name);
      continue;
    }
    // Unindexed: left by an interrupted write or by a removal that did not finish.
    host::io::RemoveFile(entry.path());
  }
  std::erase_if(_cache, [&](const auto& record) { return !present.contains(record.first); });
  SaveConfig();
}

QuvFileData QuvFilesStorage::GetFile(const std::string& fileId) const {
  auto it = _cache.find(fileId);
  if (it == _cache.end()) throw host::ArgumentError("[QUVFilesStorage] The file id \"" + fileId + "\" is not stored");
  return QuvFileData(fileId, it->second.filePath, it->second.mimeType);
}

bool QuvFilesStorage::IsFileStoredLocally(const std::string& fileId) const { return _cache.contains(fileId); }

void QuvFilesStorage::StoreNewFile(const std::string& fileId, std::string_view rawData,
                                   const std::optional<std::string>& mimeType) {
  if (!IsValidFileId(fileId)) throw host::ArgumentError("[QUVFilesStorage] A file id cannot name a stored file");
  RemoveStoredFile(fileId);
  std::string path = (fs::path(_pathManager->SaveFolderPath()) / fileId).string();
  host::io::WriteFileAtomic(path, rawData);
  _cache.insert_or_assign(fileId, QuvFileDataRaw(fileId, mimeType, path));
  try {
    SaveConfig();
  } catch (...) {
    // An index that cannot say the file is there must not leave it there: the next start would delete it
    // anyway, and until then nobody could find it.
    _cache.erase(fileId);
    std::error_code ec;
    fs::remove(path, ec);
    throw;
  }
}

void QuvFilesStorage::RemoveStoredFile(const std::string& fileId) {
  auto it = _cache.find(fileId);
  if (it == _cache.end()) return;
  host::io::RemoveFile(it->second.filePath);
  _cache.erase(it);
  SaveConfig();
}

void QuvFilesStorage::SaveConfig() const {
  host::io::Json index = host::io::Json::object();
  for (const auto& [fileId, record] : _cache) {
    host::io::Json entry = host::io::Json::object();
    entry["fileId"] = record.fileId;
    entry["mimeType"] = record.mimeType ? host::io::Json(*record.mimeType) : host::io::Json(nullptr);
    entry["filePath"] = record.filePath;
    host::io::AppendMember(index, fileId, std::move(entry));
  }
  host::io::WriteFileAtomic(_pathManager->ConfigPath(), host::io::Dump(index));
}

}  // namespace Quv::Kit::QuvFiles
