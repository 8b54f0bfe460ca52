/*
 * Keeps a single pack id as one text record in the data folder, going through the shared history
 * helpers for both directions.
 */
#include "app/packs/history/LastUsedSamplePackStorage.h"

#include "app/packs/history/HistoryFile.h"
#include "host/core/Errors.h"
#include "host/io/Files.h"

namespace TreskScripts::Sample {
namespace nrbf = host::io::nrbf;

std::filesystem::path LastUsedSamplePackStorageImpl::LastUsedSamplePackIdFilePath() {
  return host::io::DataFolder() / "last-used_sample_pack_id";
}

LastUsedSamplePackStorageImpl::LastUsedSamplePackStorageImpl(std::optional<std::filesystem::path> file)
    : _file(file ? std::move(*file) : LastUsedSamplePackIdFilePath()) {}

std::string LastUsedSamplePackStorageImpl::ReadLastUsedSamplePackId() {
  auto id = ReadHistoryFile<std::string>(_file, [](const nrbf::ValuePtr& root) {
    // Raising here is how a readable record of the wrong kind is refused: ReadHistoryFile catches
    // it, logs it and returns none, which becomes NoSamplePackId below. An empty text passes and
    // is returned as it is.
    if (!root || !root->AsString()) throw host::FormatError("the record is not a text");
    return *root->AsString();
  });
  return id.value_or(NoSamplePackId);
}

void LastUsedSamplePackStorageImpl::WriteLastUsedSamplePackId(const std::string& lastUsedSamplePackId) {
  WriteHistoryFile(_file, nrbf::MakeString(lastUsedSamplePackId));
}

}  // namespace TreskScripts::Sample
