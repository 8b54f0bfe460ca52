/*
 * Builds a pack by moving each by-value argument into its member, none of them checked here, and
 * gathers the ids of a list of packs.
 */
#include "app/packs/GorrinSamplePack.h"

namespace Gorrin {

GorrinSamplePack::GorrinSamplePack(std::string id, std::string title, std::string artist,
                                   std::vector<GorrinSample> samples, int bpm, bool embedded,
                                   Gorrin::PackFilesIdContainer packFilesIdContainer)
    : _id(std::move(id)),
      _title(std::move(title)),
      _artist(std::move(artist)),
      _localResources(embedded),
      _samplesList(std::move(samples)),
      _bpm(bpm),
      _packFilesIdContainer(std::move(packFilesIdContainer)) {}

// One id per pack, in the order given and with repeats kept; each pointer is dereferenced, so none
// may be null.
std::vector<std::string> GorrinSamplePack::ExtractIds(
    const std::vector<std::shared_ptr<const GorrinSamplePack>>& packs) {
  std::vector<std::string> ids;
  ids.reserve(packs.size());
  for (const auto& pack : packs) ids.push_back(pack->Id());
  return ids;
}

}  // namespace Gorrin
