#pragma once
// The pack content store as the audio engine gateway sees it: where an unzipped samples archive lies.
#include <filesystem>
#include <string>

namespace TreskScripts::QUVFiles {

class DistantSamplePackContentManager {
 public:
  virtual ~DistantSamplePackContentManager() = default;
  // The folder of the unzipped archive `fileId`; raises when the archive is not stored. Main thread.
  virtual std::filesystem::path GetSamplesFolder(const std::string& fileId) = 0;
};

}  // namespace TreskScripts::QUVFiles
