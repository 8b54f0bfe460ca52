/*
 * Keeps a list of pack ids as one record in the data folder, with damage and absence both read
 * back as an empty list.
 */
#include "app/packs/history/RecentlyUsedSamplePackStorage.h"

#include "app/packs/history/HistoryFile.h"
#include "host/io/Files.h"

namespace TreskScripts::RecentlyUsed {
namespace nrbf = host::io::nrbf;

std::filesystem::path RecentlyUsedSamplePackStorageImpl::RecentlyUsedSamplePacksIdsFilePath() {
  return host::io::DataFolder() / "recently-used-sample-packs-ids";
}

RecentlyUsedSamplePackStorageImpl::RecentlyUsedSamplePackStorageImpl(std::optional<std::filesystem::path> file)
    : _file(file ? std::move(*file) : RecentlyUsedSamplePacksIdsFilePath()) {}

std::vector<std::string> RecentlyUsedSamplePackStorageImpl::ReadRecentlyUsedSamplePackIds() {
  return Sample::ReadHistoryFile<std::vector<std::string>>(_file, &nrbf::ReadStringList)
      .value_or(std::vector<std::string>{});
}

void RecentlyUsedSamplePackStorageImpl::WriteRecentlyUsedSamplePackIds(
    const std::vector<std::string>& recentlyUsedSamplePackId) {
  // The list replaces the stored one exactly as given: nothing here trims it to
  // MaxRecentlyUsedSamplePack, reorders it or drops repeats, so the caller keeps those rules.
  Sample::WriteHistoryFile(_file, nrbf::MakeStringList(recentlyUsedSamplePackId));
}

}  // namespace TreskScripts::RecentlyUsed
