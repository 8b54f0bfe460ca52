#pragma once
// Where lesson progress is kept: for each pack, the Index of its highest open lesson, in the order the packs
// were first added. Main thread.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace GorrinScripts::Score {

using LessonScores = std::vector<std::pair<std::string, int>>;

class LessonScoreStorage {
 public:
  virtual ~LessonScoreStorage() = default;
  // Replaces what is stored; IoError when it cannot.
  virtual void SaveDatas(const LessonScores& lessonScores) = 0;
  virtual LessonScores GetStoredDatas() = 0;
};

// One compact JSON object in the data folder, {"<pack id>": <index>, ...}.
class LessonScoreStorageFile final : public LessonScoreStorage {
 public:
  static constexpr const char* BaseStorageFileName = "lesson_score_";

  // The data folder of the running host joined with the file name's stem.
  static std::filesystem::path BaseStorageFilepath();

  // The file is "lesson_score_" directly followed by the version.
  explicit LessonScoreStorageFile(std::string storageVersion);

  void SaveDatas(const LessonScores& lessonScores) override;
  // Empty when there is no file. A file that cannot be read, or holds anything but pack ids with whole
  // numbers, is renamed aside with ".unreadable" and the progress starts empty; if it cannot be moved, it is
  // never written over in this run either.
  LessonScores GetStoredDatas() override;

  const std::filesystem::path& StoredFilePath() const { return _storedFilePath; }

 private:
  void SetAside(const std::string& reason);

  std::string _storageVersion;
  std::filesystem::path _storedFilePath;
  bool _keepUnreadableFile = false;
};

}  // namespace GorrinScripts::Score
