#pragma once
// Where a recording lives on its way: the engine's raw capture and the encoded file of each performance,
// both in the persistent data folder. Any thread, once the folders are set.
#include <filesystem>
#include <string>

namespace QUVAudio {

struct RecordingFiles {
  static constexpr const char* RecordFilesFolder = "records";
  static constexpr const char* RecordLogFileName = "record.quva";

  static std::filesystem::path Folder();
  static std::filesystem::path RawCapturePath();
  static std::filesystem::path EncodedFilePath(const std::string& performanceId);

  // Puts an encoder's output at the desired path. True when it is there: already, or moved; a failed move
  // leaves the generated file where it was.
  static bool MoveEncodedFile(const std::filesystem::path& generated, const std::filesystem::path& desired);
};

}  // namespace QUVAudio
