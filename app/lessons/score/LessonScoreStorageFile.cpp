/*
 * Reads and writes the progress as one JSON object in a file named after the storage version.
 * GetStoredDatas answers a failed read or parse with empty progress and has SetAside rename the
 * file. If that rename fails, _keepUnreadableFile makes SaveDatas leave the file alone for as long
 * as this object lives.
 */
#include "app/lessons/score/LessonScoreStorage.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Json.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <system_error>

namespace GorrinScripts::Score {

namespace {

// Progress is a handful of packs; anything near this is not a progress file.
constexpr size_t MaxFileBytes = size_t{1} << 20;

// One bad entry rejects the whole file by throwing, so GetStoredDatas sets it aside instead of
// going on with part of the progress.
LessonScores Parse(const std::string& text) {
  const host::io::Json root = host::io::ParseJson(text);
  if (!root.is_object()) throw host::FormatError("the progress is not a JSON object");
  LessonScores scores;
  for (const auto& [packId, value] : root.items()) {
    // The range is tested on the 64-bit value, before the cast: 3000000000 is refused, not cut
    // down to some other int. A fraction such as 2.5 fails the integer test.
    if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int>::min() ||
        value.get<int64_t>() > std::numeric_limits<int>::max())
      throw host::FormatError("the progress of " + packId + " is not a whole number");
    scores.emplace_back(packId, static_cast<int>(value.get<int64_t>()));
  }
  return scores;
}

}  // namespace

std::filesystem::path LessonScoreStorageFile::BaseStorageFilepath() {
  return host::io::DataFolder() / BaseStorageFileName;
}

// The path is built from the member, as the argument has been moved from by then; _storageVersion
// must therefore stay declared before _storedFilePath.
LessonScoreStorageFile::LessonScoreStorageFile(std::string storageVersion)
    : _storageVersion(std::move(storageVersion)), _storedFilePath(BaseStorageFilepath() += _storageVersion) {}

void LessonScoreStorageFile::SaveDatas(const LessonScores& lessonScores) {
  if (_keepUnreadableFile) {
    host::log::Error("[LessonScore] {} could not be read nor moved aside; the progress is not written over it",
                     _storedFilePath.string());
    return;
  }
  host::io::Json root = host::io::Json::object();
  for (const auto& [packId, index] : lessonScores) root[packId] = index;
  host::io::WriteFileAtomic(_storedFilePath, host::io::Dump(root));
}

LessonScores LessonScoreStorageFile::GetStoredDatas() {
  try {
    auto text = host::io::ReadFileIfExists(_storedFilePath, MaxFileBytes);
    // A missing file is no error: nothing is set aside and later saves go ahead.
    if (!text) return {};
    return Parse(*text);
  } catch (const std::exception& e) {
    SetAside(e.what());
    return {};
  }
}

void LessonScoreStorageFile::SetAside(const std::string& reason) {
  // Kept for whoever can mend it: a later win must not replace the only copy of that progress.
  std::filesystem::path aside = _storedFilePath;
  aside += ".unreadable";
  // Looks for a free name, so an earlier file set aside is kept: ".unreadable", then
  // ".unreadable.1", ".unreadable.2" and so on.
  for (int n = 1; std::filesystem::exists(aside); ++n) {
    aside = _storedFilePath;
    aside += ".unreadable." + std::to_string(n);
  }
  std::error_code ec;
  // With the error code a failed rename does not throw, and the branch below can block later
  // saves.
  std::filesystem::rename(_storedFilePath, aside, ec);
  if (ec) {
    _keepUnreadableFile = true;
    host::log::Error("[LessonScore] {} is unreadable ({}) and cannot be moved aside ({}); progress starts empty",
                     _storedFilePath.string(), reason, ec.message());
    return;
  }
  host::log::Warn("[LessonScore] {} is unreadable ({}); kept as {}, progress starts empty", _storedFilePath.string(),
                  reason, aside.filename().string());
}

}  // namespace GorrinScripts::Score
