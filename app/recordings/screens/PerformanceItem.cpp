/*
 * Ties one recorded take to whichever recycled row node shows it at the moment, and turns the
 * row's taps into playback, sharing or the edit sheet. The recycler entry at the end passes on
 * data first and then a view, because the row is filled from the take and services stored by then.
 * Giving up a view ends the player subscription and the cover request, so the node can serve
 * another take while the presenter lives on. The player is shared by the rows, so each compares
 * the loaded take's id with its own before it shows itself as playing.
 */
#include "app/recordings/screens/PerformanceItem.h"

#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/packs/catalogue/SamplePackRepository.h"
#include "app/recordings/player/PerformancePlayer.h"
#include "app/recordings/screens/ScreenPieces.h"
#include "app/recordings/store/PerformanceUtils.h"
#include "app/shell/screens/ScreenManager.h"
#include "host/core/Log.h"
#include "host/device/DeviceInfo.h"

#include <fmt/format.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <array>
#include <chrono>

namespace TreskScripts::Performance {

using E = Event::EventEnums;
using Screen::ScreenNavigationEnum;
using Screen::TransitionOrientation;

namespace {

// Where the locale's own names cannot be had.
const char* EnglishMonth(unsigned index) {
  static constexpr std::array<const char*, 12> Months = {"january",   "february", "march",    "april",
                                                         "may",       "june",     "july",     "august",
                                                         "september", "october",  "november", "december"};
  // The remainder keeps any index inside the table; 0 to 11 pass unchanged.
  return Months[index % Months.size()];
}

}  // namespace

// Gives a two-digit day and a short lower-case month. For 0 in US English the day is 1 January
// 1970, "january" is cut to "jan.", and the result is "01 jan.". Rounding is downwards, so -1
// falls on 31 December 1969.
std::string FormatCreationDate(int64_t unixMillis, const std::string& locale) {
  using namespace std::chrono;
  // The date is the day the take was saved in UTC, the same on every device whatever its time zone.
  year_month_day day{floor<days>(sys_time<milliseconds>(milliseconds(unixMillis)))};
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale culture = icu::Locale::forLanguageTag(locale, status);
  // A language tag that ICU cannot read falls back to US English instead of failing the row.
  if (U_FAILURE(status) || culture.isBogus()) culture = icu::Locale::getUS();
  // ICU calls do nothing when handed a status that already holds a failure, so an error from the
  // tag must be cleared before the symbols are loaded.
  status = U_ZERO_ERROR;
  // The month as it stands after a day, which some languages inflect.
  icu::DateFormatSymbols symbols(culture, status);
  int32_t count = 0;
  // The array belongs to symbols and must not be freed. On failure count stays 0 and months is
  // null, which leads to the English names below.
  const icu::UnicodeString* months =
      U_SUCCESS(status) ? symbols.getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE)
                        : nullptr;
  // Months count from 1 in chrono and from 0 in the arrays, so March, 3, becomes index 2.
  const unsigned index = static_cast<unsigned>(day.month()) - 1;
  icu::UnicodeString month = months && index < static_cast<unsigned>(count)
                                 // ICU hands out a plain array of exactly this type, so indexing it is safe.
                                 ? months[index]  // NOLINT(bugprone-pointer-arithmetic-on-polymorphic-object)
                                 : icu::UnicodeString::fromUTF8(EnglishMonth(index));
  // Lower-cased by the locale's own rules, as some languages map letters differently.
  month.toLower(culture);
  // Only a name longer than three UTF-16 units is cut and given a dot: "march" becomes "mar.",
  // while "may" stays as it is.
  if (month.length() > 3) month = icu::UnicodeString(month, 0, 3) + icu::UnicodeString(u".");
  std::string name;
  month.toUTF8String(name);
  return fmt::format("{:02} {}", static_cast<unsigned>(day.day()), name);
}

// A row still attached would otherwise keep a pointer to a destroyed presenter.
PerformanceItemPresenter::~PerformanceItemPresenter() {
  if (_view) AbandonView();
}

// Only stores the new data; an attached row keeps its old texts until PrepareView runs again.
void PerformanceItemPresenter::HandleDataChange(const PerformanceItemConfig& config) {
  _performance = config.performance;
  _services = config.referencesPack;
}

void PerformanceItemPresenter::PrepareView(host::Node& viewObject) {
  // Lets go of an earlier row first, so two rows never point to this presenter. If the check below
  // throws, the presenter is left with no view.
  if (_view) AbandonView();
  auto* view = viewObject.GetComponent<PerformanceItemViewBehaviour>();
  if (!view) throw host::ArgumentError("A records row needs its PerformanceItemViewBehaviour");
  _view = view;
  _view->SetPresenter(this);
  _view->SetPerformanceTitle(_performance.DisplayName);
  // The event tells that the player started or stopped, not for which take. Combining it with
  // IsLoaded makes the other rows fall back to their stopped look when one take starts.
  _playingState = _services.performancePlayer->PlayingStateChanged().Subscribe([this](bool playing) {
    if (!_view) return;
    SyncPlayingState(IsLoaded() && playing);
  });
  _view->SetPerformanceCreationDate(
      FormatCreationDate(_performance.CreationTimestamp, host::device::DeviceInfo::Current().locale));
  _view->SetPerformanceDuration(PerformanceUtils::GetTimeFormat(_performance.Duration));
  auto* packs = _services.samplePackRepository;
  const std::string packId = _performance.SamplePackId;
  auto cover = Screens::CoverFileIdOf([&] { return packs->GetSamplePackForId(packId); }, _services.screenQuality);
  // The handle is kept so that the request can be cancelled; otherwise a late cover could land on
  // a row that already shows another take.
  _coverCall = Screens::ShowCover(_view->PerformanceCover(), cover, _services.distantSpriteDisplayer,
                                  _services.placeHolderManager);
  // Sets the present state by hand, so a row that scrolls into sight during playback does not wait
  // for the next change.
  SyncPlayingState(IsBoundPerformancePlaying());
}

// Can be called repeatedly, since each handle is cleared once it has been dealt with.
void PerformanceItemPresenter::AbandonView() {
  _playingState.Reset();
  if (_coverCall && _services.distantSpriteDisplayer) _services.distantSpriteDisplayer->CancelDisplay(_coverCall);
  _coverCall.reset();
  if (_view) _view->SetPresenter(nullptr);
  _view = nullptr;
}

// Differs from AbandonView in one point: it does not touch the view, which suits a view that can
// no longer be called.
void PerformanceItemPresenter::ForgetView() {
  _playingState.Reset();
  if (_coverCall && _services.distantSpriteDisplayer) _services.distantSpriteDisplayer->CancelDisplay(_coverCall);
  _coverCall.reset();
  _view = nullptr;
}

// Compares ids and not whole records, so a take loaded before a rename still counts as this one.
bool PerformanceItemPresenter::IsLoaded() const {
  auto loaded = _services.performancePlayer->GetLoadedPerformance();
  return loaded && loaded->Id == _performance.Id;
}

bool PerformanceItemPresenter::IsBoundPerformancePlaying() const {
  return IsLoaded() && _services.performancePlayer->IsPlaying();
}

// Needs an attached view. When not playing, the row returns to zero progress and zero time.
void PerformanceItemPresenter::SyncPlayingState(bool playing) {
  _view->SetPlayPauseButtonState(playing);
  _view->SetPerformanceProgressState(playing);
  Redraw(playing ? _services.performancePlayer->GetCurrentTime() : 0.0f);
}

void PerformanceItemPresenter::Redraw(float currentTime) {
  if (!_view) return;
  // A duration of 0 would divide by zero, so it counts as no progress. With a duration of 80 and a
  // time of 20 the progress is 0.25.
  float progress = _performance.Duration != 0 ? currentTime / static_cast<float>(_performance.Duration) : 0.0f;
  _view->SetPerformanceProgress(progress);
  // The cast drops the fraction, so 20.9 is shown as 20.
  _view->SetCurrentTime(PerformanceUtils::GetTimeFormat(static_cast<int>(currentTime)));
}

void PerformanceItemPresenter::UpdatePerformanceProgressAndTime() {
  Redraw(_services.performancePlayer->GetCurrentTime());
}

// A take that is already loaded is only stopped or started. For any other take the player is
// stopped, loaded and started, in that order. The button is not redrawn here; that follows from
// the player's PlayingStateChanged event.
void PerformanceItemPresenter::OnPlayPauseButtonClicked() {
  auto* player = _services.performancePlayer;
  if (IsLoaded()) {
    if (player->IsPlaying())
      player->Stop();
    else
      player->Play();
    return;
  }
  player->Stop();
  player->Load(_performance);
  player->Play();
}

// The progress is a fraction of the take: 0.25 of a duration of 80 seeks to 20. A take that is not
// playing is not moved.
void PerformanceItemPresenter::OnPerformanceProgressSeek(float progress) {
  // The row shows where the take now is at once, not at the next tick of its progress.
  if (IsBoundPerformancePlaying())
    _services.performancePlayer->Seek(static_cast<float>(_performance.Duration) * progress);
  UpdatePerformanceProgressAndTime();
}

void PerformanceItemPresenter::OnShareButtonClicked() {
  // Both events go out before the share is tried, so they count attempts, including failed ones.
  _services.eventManager->SendUserRecordSharedEvent(E::UserRecordSharedEventSource::MyRecord, _performance.Id);
  _services.amplitudeSender->SendUserRecordShared(_performance.SamplePackId);
  _services.performancePlayer->Stop();
  auto result = PerformanceUtils::SharePerformance(_performance.AudioFilePath, _services.deviceTarget);
  if (!result.shared) host::log::Warn("The take could not be shared: {}", result.error);
  // The user gets a message for success and failure alike, provided a handler is set; the log line
  // above is for failures only.
  if (_services.showMessage) _services.showMessage(Screens::ShareOutcomeText(result));
}

void PerformanceItemPresenter::OnMoreActionButtonClicked() {
  // Stops the shared player whichever take is loaded, so nothing plays on behind the edit sheet.
  _services.performancePlayer->Stop();
  _services.screenManager->ShowEditPerformanceScreen(_performance, ScreenNavigationEnum::RecordScreen,
                                                     TransitionOrientation::FadeBottom);
}

void PerformanceRowEntry::HandleDataChange() {
  // The cast is unchecked, so the entry must be given a PerformanceRowConfig and nothing else.
  _presenter.HandleDataChange(static_cast<const PerformanceRowConfig&>(*_config).item);
}

void PerformanceRowEntry::PrepareView(const QUV::Kit::UiKit::Recycler::RecyclableEntryConfig&) {
  // The node's name carries the take's id while it is bound: id "7" gives "Record:7".
  _viewObject->SetName("Record:" + _presenter.GetPerformance().Id);
  _presenter.PrepareView(*_viewObject);
}

void PerformanceRowEntry::AbandonView() {
  _presenter.AbandonView();
  // Restores the neutral name, so a row waiting for reuse does not still carry the last take's id.
  _viewObject->SetName("PerformanceItem");
}

}  // namespace TreskScripts::Performance
