/*
 * Converts raw pack records into shared, read-only packs and serves them in file order or by id.
 * SetConfig builds the packs through BuildPack and replaces the vector and the map only after the
 * last one succeeds. Both containers refer to the same pack objects, so a pack handed out earlier
 * outlives the next SetConfig for as long as its holder keeps the pointer.
 */
#include "app/packs/catalogue/SamplePackRepository.h"

#include "host/core/Errors.h"
#include "kits/base-kit/utils/Precondition.h"

namespace GorrinScripts {

using Gorrin::GorrinSample;
using Gorrin::GorrinSamplePack;
using Gorrin::GorrinSamplePackPtr;
using QUV::Kit::BaseKit::RuntimeType;

SamplePackRepositoryImpl::SamplePackRepositoryImpl(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager)
    : _deviceManager(deviceManager) {
  // The manager is not owned and is asked again during each SetConfig, so it must outlive this
  // object.
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(deviceManager);
}

GorrinSamplePackPtr SamplePackRepositoryImpl::BuildPack(const RemoteConfig::PackRaw& raw) const {
  std::vector<GorrinSample> samples;
  for (const auto& s : raw.samples.value_or(std::vector<RemoteConfig::SampleRaw>{})) {
    bool editor = _deviceManager->GetRuntimeType() == RuntimeType::Editor;
    // An exception over the loop type passes through SetConfig, so one bad sample rejects the
    // whole configuration.
    samples.emplace_back(s.sampleId.value_or(""), s.sampleName.value_or(""), s.sampleGroup.value_or(""),
                         Gorrin::GorrinSampleTypeUtils::GetGorrinSampleTypeForStringType(s.loopType.value_or("")),
                         s.midiId, (editor ? s.sampleMp3Filepath : s.sampleOpusFilepath).value_or(""));
  }
  std::map<std::string, std::string> covers;
  for (const auto& cover : raw.coverFilesId.value_or(std::vector<RemoteConfig::CoverFilesIdRaw>{}))
    covers.emplace(cover.size.value_or(""), cover.fileId.value_or(""));  // the first of a repeated key wins
  // The order here is mp3, opus, preview, the reverse of PackRaw's; a mix-up of these strings
  // would still compile.
  Gorrin::PackFilesIdContainer files(raw.mp3FileQuvId.value_or(""), raw.opusFileQuvId.value_or(""),
                                     raw.previewQuvId.value_or(""), std::move(covers));
  return std::make_shared<const GorrinSamplePack>(raw.id.value_or(""), raw.title.value_or(""), raw.artist.value_or(""),
                                                  std::move(samples), raw.bpm, raw.embedded, std::move(files));
}

void SamplePackRepositoryImpl::SetConfig(const std::vector<RemoteConfig::PackRaw>& samplePackConfig) {
  std::vector<GorrinSamplePackPtr> packs;
  std::map<std::string, GorrinSamplePackPtr> byId;
  for (const auto& raw : samplePackConfig) {
    auto pack = BuildPack(raw);
    // The pack is built before its id is compared, so a bad sample raises even in a repeated pack.
    if (!byId.emplace(pack->Id(), pack).second) continue;  // the first of a repeated id wins
    packs.push_back(std::move(pack));
  }
  _packs = std::move(packs);
  _byId = std::move(byId);
}

std::vector<GorrinSamplePackPtr> SamplePackRepositoryImpl::GetAllSamplePack() const { return _packs; }

std::vector<std::string> SamplePackRepositoryImpl::GetAllSamplePackIds() const {
  std::vector<std::string> ids;
  ids.reserve(_packs.size());
  for (const auto& pack : _packs) ids.push_back(pack->Id());
  return ids;
}

GorrinSamplePackPtr SamplePackRepositoryImpl::GetSamplePackForId(const std::string& samplePackId) const {
  auto it = _byId.find(samplePackId);
  if (it == _byId.end()) throw host::ArgumentError("No sample pack with the id " + samplePackId);
  return it->second;
}

}  // namespace GorrinScripts
