#pragma once
// The pack selected last, kept across launches so that the next start opens it.
#include <filesystem>
#include <optional>
#include <string>

namespace TreskScripts::Sample {

class LastUsedSamplePackStorage {
 public:
  virtual ~LastUsedSamplePackStorage() = default;
  virtual std::string ReadLastUsedSamplePackId() = 0;
  // Raises IoError when the file cannot be written.
  virtual void WriteLastUsedSamplePackId(const std::string& lastUsedSamplePackId) = 0;
};

// Main thread. Holds nothing: every read goes to the file.
class LastUsedSamplePackStorageImpl final : public LastUsedSamplePackStorage {
 public:
  static constexpr const char* NoSamplePackId = "no-sample-pack-id";
  static std::filesystem::path LastUsedSamplePackIdFilePath();

  // The data folder's file by default.
  explicit LastUsedSamplePackStorageImpl(std::optional<std::filesystem::path> file = std::nullopt);

  // NoSamplePackId when there is no file, or one that cannot be read.
  std::string ReadLastUsedSamplePackId() override;
  void WriteLastUsedSamplePackId(const std::string& lastUsedSamplePackId) override;

 private:
  std::filesystem::path _file;
};

}  // namespace TreskScripts::Sample
