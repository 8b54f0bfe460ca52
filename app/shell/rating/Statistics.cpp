#include "app/shell/rating/Statistics.h"

#include "host/core/Host.h"
#include "host/io/Files.h"

#include <memory>

namespace Rating {
namespace {
struct InstanceSlot {
  std::unique_ptr<StatisticsImpl> instance;
};
}  // namespace

std::string ApplicationVersion() { return RONDIX_APP_VERSION; }

StatisticsImpl& StatisticsImpl::Instance() {
  auto& slot = host::Host::Current().Slot<InstanceSlot>();
  if (!slot.instance) slot.instance = std::make_unique<StatisticsImpl>(host::io::DataFolder(), ApplicationVersion());
  return *slot.instance;
}

StatisticsImpl::StatisticsImpl(const std::filesystem::path& dataFolder, std::string appVersion)
    : _statsFile(RecordPath(dataFolder, StatisticPersistence::PersistentFileName)),
      _ratingFile(RecordPath(dataFolder, RatingStatisticPersistence::PersistentFileName)),
      _appVersion(std::move(appVersion)),
      _stats(LoadRecord<StatisticPersistence>(_statsFile)),
      _ratingStats(LoadRecord<RatingStatisticPersistence>(_ratingFile)) {}

void StatisticsImpl::SaveStats() const { SaveRecord(_statsFile, _stats); }
void StatisticsImpl::SaveRatingStats() const { SaveRecord(_ratingFile, _ratingStats); }

// An update of the application gives the rating request a fresh allowance; the very first launch only
// notes the version.
void StatisticsImpl::IncrementNumAppLaunches() {
  _stats.AppLaunches += 1;
  if (_stats.LastLaunchAppVersion == _appVersion) {
    SaveStats();
    return;
  }
  if (_stats.LastLaunchAppVersion) {
    _ratingStats.NumRatingRequestForThisVersion = 0;
    _ratingStats.NumRatingAcceptedForThisVersion = 0;
    SaveRatingStats();
  }
  _stats.LastLaunchAppVersion = _appVersion;
  SaveStats();
}

void StatisticsImpl::IncrementTotalNumberOfGames() {
  _stats.TotalNumberOfGames += 1;
  SaveStats();
}

void StatisticsImpl::IncrementNbSamplePackLoaded() {
  _stats.NbSamplePackLoaded += 1;
  SaveStats();
}

void StatisticsImpl::IncrementNumRatingRequestDisplay() {
  _ratingStats.NumRatingRequestForThisVersion += 1;
  SaveRatingStats();
}

void StatisticsImpl::IncrementNumRatingRequestAccepted() {
  _ratingStats.NumRatingAcceptedForThisVersion += 1;
  SaveRatingStats();
}

}  // namespace Rating
