#pragma once
// A sample pack: up to 48 samples of one style and tempo on the pads of two decks, and the fixed geometry
// that ties a pad Position to its group and deck. Never changes after construction; shared as
// shared_ptr<const GorrinSamplePack>.
#include "app/packs/GorrinSample.h"
#include "app/packs/PackFilesIdContainer.h"

#include <memory>
#include <string>
#include <vector>

namespace Gorrin {

class GorrinSamplePack {
 public:
  static constexpr int GroupsPerSamplePack = 12;
  static constexpr int GroupsPerDeck = 6;
  static constexpr int SamplesPerGroup = 4;
  static constexpr int SamplesStartPosition = 36;
  static constexpr int DeckBStartPosition = 60;
  static constexpr int SamplesMaxPosition = 84;  // one past the last

  // Group 0 to 11 of a Position 36 to 83; deck A holds groups 0 to 5.
  static constexpr int GroupOf(int position) { return (position - SamplesStartPosition) / SamplesPerGroup; }
  static constexpr bool IsOnDeckA(int position) { return position < DeckBStartPosition; }

  GorrinSamplePack(std::string id, std::string title, std::string artist, std::vector<GorrinSample> samples, int bpm,
                   bool embedded, Gorrin::PackFilesIdContainer packFilesIdContainer);

  const std::string& Id() const { return _id; }
  const std::string& Title() const { return _title; }
  const std::string& Artist() const { return _artist; }
  int Bpm() const { return _bpm; }
  // The archive ships inside the application.
  bool Local() const { return _localResources; }
  // A copy of the value record.
  Gorrin::PackFilesIdContainer PackFilesIdContainer() const { return _packFilesIdContainer; }

  // A copy, in catalogue order: callers cannot change the pack.
  std::vector<GorrinSample> Samples() const { return _samplesList; }
  std::string PreviewName() const { return _id + "_preview.mp3"; }

  static std::vector<std::string> ExtractIds(const std::vector<std::shared_ptr<const GorrinSamplePack>>& packs);

 private:
  std::string _id;
  std::string _title;
  std::string _artist;
  bool _localResources;
  std::vector<GorrinSample> _samplesList;
  int _bpm;
  Gorrin::PackFilesIdContainer _packFilesIdContainer;
};

using GorrinSamplePackPtr = std::shared_ptr<const GorrinSamplePack>;

}  // namespace Gorrin
