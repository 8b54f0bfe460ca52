#pragma once
// Where a recording lives on its way: the engine's raw capture and the encoded file of each performance,
// both in the persistent data folder. Main thread; the paths it gives may be used on any.
#include <filesystem>
#include <string>

namespace QUVAudio {

struct RecordingFiles {
  static constexpr const char* RecordFilesFolder = "records";
  static constexpr const char* RecordLogFileName = "record.quva";

  static std::filesystem::path Folder();
  // The first instance running on a data folder owns its shared capture for as long as it runs (a lock that
  // the system drops when the process ends, however it ends); only the owner recovers a capture left behind.
  // A second instance captures into a file of its own, so neither ever writes into the other's take.
  static bool OwnsSharedCapture();
  static std::filesystem::path RawCapturePath();
  // For the owner with no capture of its own left: takes over, as its shared capture, the capture (and note) a
  // second instance left when it ended during a take, so that it is recovered as the owner's would be. One at a
  // time; the capture of an instance still running stays its own. True when one was taken over.
  static bool AdoptEndedInstanceCapture();
  // Beside the capture while it is recorded: the id of the pack it was recorded on, so that a capture that a
  // kill or a power cut left behind is named after its pack when it is recovered.
  static std::filesystem::path CapturePackPath();
  // The capture's length in seconds from its size (stereo float at 48 kHz); 0 when there is none.
  static float CaptureSeconds();
  // Removes the capture and its note once a take accounts for it. Errors are logged, not raised.
  static void RemoveCapture();
  // Where a take's encoded file lives; the engine's encoder writes it there itself, through a partial file.
  static std::filesystem::path EncodedFilePath(const std::string& performanceId);
};

}  // namespace QUVAudio
