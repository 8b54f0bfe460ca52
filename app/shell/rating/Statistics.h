#pragma once
// Usage counters kept on the device, by which the application decides when to ask for a rating. Counters
// reach their files at every change; the per-process flag is never saved. Main thread.
#include "app/shell/rating/StatisticPersistence.h"

#include <filesystem>
#include <string>

namespace Rating {

class Statistics {
 public:
  virtual ~Statistics() = default;
  virtual void IncrementNumAppLaunches() = 0;
  virtual int GetNumberAppLaunches() const = 0;
  virtual void IncrementTotalNumberOfGames() = 0;
  virtual int GetTotalNumberOfGames() const = 0;
  virtual void IncrementNbSamplePackLoaded() = 0;
  virtual int GetNbSamplePackLoaded() const = 0;
  virtual void IncrementNumRatingRequestDisplay() = 0;
  virtual int GetNumRatingRequestDisplayForCurrentAppVersion() const = 0;
  virtual bool GetDidDisplayRatingRequestThisSession() const = 0;
  virtual void SetDidDisplayRatingRequestThisSession(bool didDisplay) = 0;
  virtual void IncrementNumRatingRequestAccepted() = 0;
  virtual int GetNumRatingRequestAcceptedForCurrentAppVersion() const = 0;
};

class StatisticsImpl final : public Statistics {
 public:
  // The running host's one instance over its data folder and the build's version, made on first use.
  static StatisticsImpl& Instance();

  // Reads both records from `dataFolder`; missing or damaged files give fresh ones.
  StatisticsImpl(const std::filesystem::path& dataFolder, std::string appVersion);

  void IncrementNumAppLaunches() override;
  int GetNumberAppLaunches() const override { return _stats.AppLaunches; }
  void IncrementTotalNumberOfGames() override;
  int GetTotalNumberOfGames() const override { return _stats.TotalNumberOfGames; }
  void IncrementNbSamplePackLoaded() override;
  int GetNbSamplePackLoaded() const override { return _stats.NbSamplePackLoaded; }
  void IncrementNumRatingRequestDisplay() override;
  int GetNumRatingRequestDisplayForCurrentAppVersion() const override {
    return _ratingStats.NumRatingRequestForThisVersion;
  }
  bool GetDidDisplayRatingRequestThisSession() const override { return _didDisplayRatingRequestThisSession; }
  void SetDidDisplayRatingRequestThisSession(bool didDisplay) override {
    _didDisplayRatingRequestThisSession = didDisplay;
  }
  void IncrementNumRatingRequestAccepted() override;
  int GetNumRatingRequestAcceptedForCurrentAppVersion() const override {
    return _ratingStats.NumRatingAcceptedForThisVersion;
  }

  const StatisticPersistence& Stats() const { return _stats; }
  const RatingStatisticPersistence& RatingStats() const { return _ratingStats; }

 private:
  void SaveStats() const;
  void SaveRatingStats() const;

  std::filesystem::path _statsFile, _ratingFile;
  std::string _appVersion;
  bool _didDisplayRatingRequestThisSession = false;
  StatisticPersistence _stats;
  RatingStatisticPersistence _ratingStats;
};

// The version text of this build of the application.
std::string ApplicationVersion();

}  // namespace Rating
