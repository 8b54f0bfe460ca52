#pragma once
// How much a catalogue may list. It is read whole at every start, its packs become rows, cells and pads, and its
// lessons are scheduled step by step; a list longer than any catalogue can sensibly hold is refused as it is read,
// before anything is built from it.
#include <algorithm>
#include <cstddef>

namespace GorrinScripts::RemoteConfig {

struct CatalogueBounds {
  static constexpr size_t Categories = 100;  // each one a row of the catalogue tab
  // The shipped catalogue lists 6 packs in 120 KB; 300 such packs stay under the download's bound of 8 MiB.
  static constexpr size_t Packs = 300;
  static constexpr size_t PacksPerCategory = Packs;
  static constexpr size_t SamplesPerPack = 48;  // the pads of both decks
  static constexpr size_t CoversPerPack = 32;   // a picture for each size and density, eleven today
  static constexpr size_t LessonsPerPack = 100;
  static constexpr size_t StepsPerLesson = 2000;  // a tap on every beat for ten minutes at 200 bpm
  static constexpr size_t InputsPerStep = 48;     // every pad at once
  // The document is parsed with every array cut off one item past the longest of these lists, so that a list
  // just over its bound is still named by its own check, and one far over it (100,000 steps) is never built.
  static constexpr size_t LongestList = std::max({Categories, Packs, PacksPerCategory, SamplesPerPack, CoversPerPack,
                                                  LessonsPerPack, StepsPerLesson, InputsPerStep});
};

}  // namespace GorrinScripts::RemoteConfig
