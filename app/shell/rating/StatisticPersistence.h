#pragma once
// The two usage records and their files: one binary record stream each, rewritten whole at every change.
// Any thread, one caller per file at a time.
#include <filesystem>
#include <optional>
#include <string>

namespace Rating {

struct StatisticPersistence {
  static constexpr const char* PersistentFileName = "/baseStatistics.dat";
  static constexpr const char* ClassName = "Rating.StatisticPersistence";

  int32_t AppLaunches = 0;
  int32_t TotalNumberOfGames = 0;
  int32_t NbSamplePackLoaded = 0;
  std::optional<std::string> LastLaunchAppVersion;  // none before the first counted launch

  bool operator==(const StatisticPersistence&) const = default;
};

struct RatingStatisticPersistence {
  static constexpr const char* PersistentFileName = "/ratingStatistics.dat";
  static constexpr const char* ClassName = "Rating.RatingStatisticPersistence";

  int32_t NumRatingRequestForThisVersion = 0;
  int32_t NumRatingAcceptedForThisVersion = 0;

  bool operator==(const RatingStatisticPersistence&) const = default;
};

// The library the records name as their home.
inline constexpr const char* RecordLibrary = "Rondix";

std::string Serialize(const StatisticPersistence& record);
std::string Serialize(const RatingStatisticPersistence& record);
// Raise host::FormatError for bytes that are not a stream of that one record with all its members.
StatisticPersistence ParseStatisticPersistence(std::string_view bytes);
RatingStatisticPersistence ParseRatingStatisticPersistence(std::string_view bytes);

// A record file's path: the data folder's path followed directly by the file name.
std::filesystem::path RecordPath(const std::filesystem::path& dataFolder, const char* fileName);

// The record in the file; a fresh one when the file is missing or cannot be read as the record.
template <class Record>
Record LoadRecord(const std::filesystem::path& file);
// Replaces the file atomically; a failure is logged and the file keeps its former content.
template <class Record>
void SaveRecord(const std::filesystem::path& file, const Record& record);

}  // namespace Rating
