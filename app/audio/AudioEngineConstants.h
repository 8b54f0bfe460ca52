#pragma once
// The pack format the loop engine is built for.
namespace QUVAudio {

struct AudioEngineConstants {
  static constexpr int BeatsPerLoop = 8;
  static constexpr int LoopsPerPack = 40;
  static constexpr int OneShotsPerPack = 8;
  static constexpr int GroupsPerPack = 12;
};

}  // namespace QUVAudio
