/*
 * Keeps a set of pack ids in the data folder, stored as a plain string list and turned back into a
 * set on reading.
 */
#include "app/packs/history/SamplePacksIdsPlayedStorage.h"

#include "app/packs/history/HistoryFile.h"
#include "host/io/Files.h"

#include <vector>

namespace TreskScripts::Sample {
namespace nrbf = host::io::nrbf;

std::filesystem::path SamplePacksIdsPlayedStoreImpl::SamplePacksIdsPlayedFilePath() {
  return host::io::DataFolder() / "sample-packs-ids_played";
}

SamplePacksIdsPlayedStoreImpl::SamplePacksIdsPlayedStoreImpl(std::optional<std::filesystem::path> file)
    : _file(file ? std::move(*file) : SamplePacksIdsPlayedFilePath()) {}

std::set<std::string> SamplePacksIdsPlayedStoreImpl::ReadSamplePacksIdsPlayed() {
  auto ids = ReadHistoryFile<std::vector<std::string>>(_file, &nrbf::ReadStringList);
  if (!ids) return {};
  // Building the set merges any id the stored list repeats.
  return {ids->begin(), ids->end()};
}

void SamplePacksIdsPlayedStoreImpl::WriteSamplePacksIdsPlayed(
    const std::set<std::string>& samplePacksIdsPlayedHashSet) {
  // This replaces the record rather than adding to it, so the caller passes the full set: with a
  // and b stored, writing only c leaves only c.
  WriteHistoryFile(_file,
                   nrbf::MakeStringList({samplePacksIdsPlayedHashSet.begin(), samplePacksIdsPlayedHashSet.end()}));
}

}  // namespace TreskScripts::Sample
