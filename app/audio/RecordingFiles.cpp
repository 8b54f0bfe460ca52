#include "app/audio/RecordingFiles.h"

#include "host/core/Log.h"
#include "host/io/Files.h"

#include <system_error>

namespace QUVAudio {

std::filesystem::path RecordingFiles::Folder() { return host::io::DataFolder() / RecordFilesFolder; }

std::filesystem::path RecordingFiles::RawCapturePath() { return Folder() / RecordLogFileName; }

std::filesystem::path RecordingFiles::EncodedFilePath(const std::string& performanceId) {
  return Folder() / (performanceId + ".aac");
}

bool RecordingFiles::MoveEncodedFile(const std::filesystem::path& generated, const std::filesystem::path& desired) {
  if (generated == desired) return true;
  host::log::Info("Moving record from generated {} to desired {}", generated.string(), desired.string());
  std::error_code ec;
  std::filesystem::rename(generated, desired, ec);
  if (!ec) return true;
  // Another file system: copy, then drop the original.
  std::filesystem::copy_file(generated, desired, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    host::log::Warn("record not moved to {}: {}", desired.string(), ec.message());
    return false;
  }
  std::filesystem::remove(generated, ec);
  return true;
}

}  // namespace QUVAudio
