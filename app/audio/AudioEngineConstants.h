#pragma once
// The pack format the loop engine is built for.
namespace QUVAudio {

struct AudioEngineConstants {
  static constexpr int BeatsPerLoop = 8;
  static constexpr int LoopsPerPack = 40;
  static constexpr int OneShotsPerPack = 8;
  static constexpr int GroupsPerPack = 12;
  // The tempi the loop engine plays, in beats per minute; it refuses any other.
  static constexpr int MinTempo = 20;
  static constexpr int MaxTempo = 400;
  static constexpr bool IsPlayableTempo(int bpm) { return bpm >= MinTempo && bpm <= MaxTempo; }
};

}  // namespace QUVAudio
