#pragma once
// The few packs used most recently, oldest first, for the records tab.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace TreskScripts::RecentlyUsed {

struct RecentlyUsedConst {
  static constexpr int MaxRecentlyUsedSamplePack = 3;
};

class RecentlyUsedSamplePackStorage {
 public:
  virtual ~RecentlyUsedSamplePackStorage() = default;
  virtual std::vector<std::string> ReadRecentlyUsedSamplePackIds() = 0;
  // Raises IoError when the file cannot be written.
  virtual void WriteRecentlyUsedSamplePackIds(const std::vector<std::string>& recentlyUsedSamplePackId) = 0;
};

// Main thread. Holds nothing: every read goes to the file.
class RecentlyUsedSamplePackStorageImpl final : public RecentlyUsedSamplePackStorage {
 public:
  static std::filesystem::path RecentlyUsedSamplePacksIdsFilePath();

  explicit RecentlyUsedSamplePackStorageImpl(std::optional<std::filesystem::path> file = std::nullopt);

  // In stored order; empty when there is no file, or one that cannot be read.
  std::vector<std::string> ReadRecentlyUsedSamplePackIds() override;
  void WriteRecentlyUsedSamplePackIds(const std::vector<std::string>& recentlyUsedSamplePackId) override;

 private:
  std::filesystem::path _file;
};

}  // namespace TreskScripts::RecentlyUsed
