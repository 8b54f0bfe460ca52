#pragma once
// Every pack ever selected, so that a first play can be told apart.
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace TreskScripts::Sample {

class SamplePacksIdsPlayedStorage {
 public:
  virtual ~SamplePacksIdsPlayedStorage() = default;
  virtual std::set<std::string> ReadSamplePacksIdsPlayed() = 0;
  // Raises IoError when the file cannot be written.
  virtual void WriteSamplePacksIdsPlayed(const std::set<std::string>& samplePacksIdsPlayedHashSet) = 0;
};

// Main thread. Holds nothing: every read goes to the file.
class SamplePacksIdsPlayedStoreImpl final : public SamplePacksIdsPlayedStorage {
 public:
  static std::filesystem::path SamplePacksIdsPlayedFilePath();

  explicit SamplePacksIdsPlayedStoreImpl(std::optional<std::filesystem::path> file = std::nullopt);

  // Empty when there is no file, or one that cannot be read.
  std::set<std::string> ReadSamplePacksIdsPlayed() override;
  void WriteSamplePacksIdsPlayed(const std::set<std::string>& samplePacksIdsPlayedHashSet) override;

 private:
  std::filesystem::path _file;
};

}  // namespace TreskScripts::Sample
