#pragma once
// The catalogue document as records: categories, packs, their samples, covers and lessons. Field names and
// order are those of the stored copy; a missing text or list stays absent, as the stored copy keeps it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GorrinScripts::RemoteConfig {

struct CategoryRaw {
  std::optional<std::string> categoryId;
  std::optional<std::vector<std::string>> orderedSamplePacks;
  bool operator==(const CategoryRaw&) const = default;
};

struct CoverFilesIdRaw {
  std::optional<std::string> size;
  std::optional<std::string> fileId;
  bool operator==(const CoverFilesIdRaw&) const = default;
};

struct SampleRaw {
  std::optional<std::string> sampleId;
  std::optional<std::string> sampleName;
  int32_t midiId = 0;
  std::optional<std::string> sampleGroup;
  std::optional<std::string> sampleMp3Filepath;
  std::optional<std::string> sampleOpusFilepath;
  std::optional<std::string> loopType;
  bool operator==(const SampleRaw&) const = default;
};

struct LessonStepInputRaw {
  int32_t MidiId = 0;
  bool ActiveState = false;
  bool operator==(const LessonStepInputRaw&) const = default;
};

struct LessonStepRaw {
  std::optional<std::vector<LessonStepInputRaw>> InputInfos;
  float Time = 0;
  bool operator==(const LessonStepRaw&) const = default;
};

struct LessonRaw {
  std::optional<std::string> LessonId;
  std::optional<std::string> SamplePackId;
  float TotalTime = 0;
  std::optional<std::vector<LessonStepRaw>> Steps;
  bool operator==(const LessonRaw&) const = default;
};

struct PackRaw {
  std::optional<std::string> id;
  std::optional<std::string> title;
  std::optional<std::string> artist;
  int32_t bpm = 0;
  bool embedded = false;
  std::optional<std::string> previewQuvId;
  std::optional<std::string> opusFileQuvId;
  std::optional<std::string> mp3FileQuvId;
  std::optional<std::vector<CoverFilesIdRaw>> coverFilesId;
  std::optional<std::vector<SampleRaw>> samples;
  std::optional<std::vector<LessonRaw>> lessons;
  bool operator==(const PackRaw&) const = default;
};

struct ConfigRaw {
  std::optional<std::vector<CategoryRaw>> categories;
  std::optional<std::vector<PackRaw>> packs;
  bool operator==(const ConfigRaw&) const = default;
};

// The document's records, keys matched exactly and then without regard to case; unknown keys are ignored and a
// member of another JSON type counts as missing. FormatError when the text is not JSON, its root not an object,
// or a list longer than CatalogueBounds allows. Any thread.
ConfigRaw ParseConfigRaw(std::string_view json);

}  // namespace GorrinScripts::RemoteConfig
