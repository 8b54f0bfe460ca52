/*
 * Ties the enumerators that describe user actions to the fixed texts sent for them, so callers
 * pass typed values and strings appear only on the way out. The enums come first, in the
 * application's namespace; the lower half reopens the kit's namespace and specialises
 * EnumCustomStringName for some of them, which is where the enum helper finds a text when the
 * event manager asks for one. SamplePackClickedFrom, BannerClickedEnum and FtueModalDismissReason
 * have no specialisation here and get their texts from tables in EventManagerImpl.cpp.
 */
#pragma once
// The enums that analytics operations take, with the wire texts the event backend receives for them, and the
// small records they report.
#include "kits/base-kit/EnumUtils.h"

#include <string_view>
#include <utility>

namespace TreskScripts::Event {

// Serves only as a scope: it holds no data, and EventManager aliases it to E. The text tables pair
// each text with its enumerator and not with a position, so the order of members here does not
// decide what is sent.
struct EventEnums {
  enum class GdprPopUpDismissEventReason { Accept, Refuse };
  enum class UserRecordSharedEventSource { MyRecord, PopUpSaveRecord };
  enum class PopUpRecordDismissEventAction { Save, Cancel };
  enum class UserRecordPlayedEventSource { CatalogMyRecord, PopUp };
  enum class UserTapbarClickedEventTarget { Catalog, MyRecords, Settings };
  enum class GorrinDeckSwitchedEventValue { DeckA, DeckB };
  enum class LessonListDismissReason { BackGorrin, PlayLesson, BackToCatalog };
  enum class LessonScore { Success, Fail };
  enum class LessonResultDismissReason { Next, Retry, ReturnCatalogue, Done, BackLessonList };
  enum class FxFilterAnalytics { Filter, Flanger, Reverb, Delay };
  enum class CustomOnboardingSlide { WelcomeScreen, CategorySelection, ExclusiveContent };
  // Has no wire table below. SendPackLoad maps it through its own table and throws for a value not
  // listed there, so a new member needs an entry in that table too.
  enum class SamplePackClickedFrom { Catalog, SamplePackSuggestion, RecentlyPlayed };
  enum class BannerClickedEnum { CrossPromo, NewContent };
  // The lesson list keeps it as its origin; no operation takes it.
  enum class SamplePackDetailDisplayed { Catalog, MyMusic, NewContent, FirstOpen, FreePad, LessonPad };
};

// Goes out as "yes" or "no", from a table in the manager's implementation.
enum class FtueModalDismissReason { PositiveButtonClicked, NegativeButtonClicked };

// Shown or hidden, as the effects button reports it to product analytics.
enum class FXStatus { Displayed, Hidden };
// A type apart from EventEnums::LessonListDismissReason in spite of the equal members. Scoped
// enums do not convert to each other without a cast, and SendLessonListDismissed takes the nested
// one.
enum class LessonDismissReason { BackGorrin, PlayLesson, BackToCatalog };
enum class LessonResultEnum { Success, Failed };

// The tabs of the catalogue's bottom bar, as analytics names them.
enum class BottomTabBarTab { Catalogue, Records, Settings };

// One stretch of free play: the taps and how long it lasted.
struct FreePadUsageEventData {
  // Sent under the key "nb_actions"; the key is written out where the event is built, so renaming
  // the field does not change the event.
  int nb_of_actions = 0;
  float duration = 0;  // seconds
};

}  // namespace TreskScripts::Event

namespace QUV::Kit::BaseKit {

// The table is the variadic part because the preprocessor splits arguments at commas even inside
// braces; __VA_ARGS__ puts the pieces back together as one initialiser, from which the array takes
// its size. An explicit specialisation has to be declared in a namespace enclosing the primary
// template, hence the reopened kit namespace, and before its first use. The expansion ends without
// a semicolon, so each use supplies it.
#define RONDIX_WIRE_NAMES(Enum, Full, ...)                                    \
  template <>                                                                 \
  struct EnumCustomStringName<Enum> {                                         \
    static constexpr std::string_view FullName = Full;                        \
    static constexpr std::pair<Enum, std::string_view> Names[] = __VA_ARGS__; \
  }

using TreskEvents = TreskScripts::Event::EventEnums;
// Sent under "reason" when the consent pop-up closes: source "settings" with Refuse gives
// {"source":"settings","reason":"refuse"}.
RONDIX_WIRE_NAMES(TreskEvents::GdprPopUpDismissEventReason, "TreskScripts.Event.EventEnums.GdprPopUpDismissEventReason",
                  {{TreskEvents::GdprPopUpDismissEventReason::Accept, "accept"},
                   {TreskEvents::GdprPopUpDismissEventReason::Refuse, "refuse"}});
RONDIX_WIRE_NAMES(TreskEvents::UserRecordSharedEventSource, "TreskScripts.Event.EventEnums.UserRecordSharedEventSource",
                  {{TreskEvents::UserRecordSharedEventSource::MyRecord, "my_record"},
                   {TreskEvents::UserRecordSharedEventSource::PopUpSaveRecord, "pop_up_save_record"}});
RONDIX_WIRE_NAMES(TreskEvents::PopUpRecordDismissEventAction,
                  "TreskScripts.Event.EventEnums.PopUpRecordDismissEventAction",
                  {{TreskEvents::PopUpRecordDismissEventAction::Save, "save"},
                   {TreskEvents::PopUpRecordDismissEventAction::Cancel, "cancel"}});
RONDIX_WIRE_NAMES(TreskEvents::UserRecordPlayedEventSource, "TreskScripts.Event.EventEnums.UserRecordPlayedEventSource",
                  {{TreskEvents::UserRecordPlayedEventSource::CatalogMyRecord, "catalog_my_record"},
                   {TreskEvents::UserRecordPlayedEventSource::PopUp, "pop_up"}});
RONDIX_WIRE_NAMES(TreskEvents::UserTapbarClickedEventTarget,
                  "TreskScripts.Event.EventEnums.UserTapbarClickedEventTarget",
                  {{TreskEvents::UserTapbarClickedEventTarget::Catalog, "catalog"},
                   {TreskEvents::UserTapbarClickedEventTarget::MyRecords, "my_records"},
                   {TreskEvents::UserTapbarClickedEventTarget::Settings, "settings"}});
RONDIX_WIRE_NAMES(TreskEvents::GorrinDeckSwitchedEventValue,
                  "TreskScripts.Event.EventEnums.GorrinDeckSwitchedEventValue",
                  {{TreskEvents::GorrinDeckSwitchedEventValue::DeckA, "deck_a"},
                   {TreskEvents::GorrinDeckSwitchedEventValue::DeckB, "deck_b"}});
// The texts are written by hand and not derived from the member names: BackToCatalog is sent as
// "back_catalog". Renaming a member therefore leaves the event as it was, while editing a text
// changes what the backend receives.
RONDIX_WIRE_NAMES(TreskEvents::LessonListDismissReason, "TreskScripts.Event.EventEnums.LessonListDismissReason",
                  {{TreskEvents::LessonListDismissReason::BackGorrin, "back_gorrin"},
                   {TreskEvents::LessonListDismissReason::PlayLesson, "play_lesson"},
                   {TreskEvents::LessonListDismissReason::BackToCatalog, "back_catalog"}});
RONDIX_WIRE_NAMES(TreskEvents::LessonScore, "TreskScripts.Event.EventEnums.LessonScore",
                  {{TreskEvents::LessonScore::Success, "success"}, {TreskEvents::LessonScore::Fail, "fail"}});
RONDIX_WIRE_NAMES(TreskEvents::LessonResultDismissReason, "TreskScripts.Event.EventEnums.LessonResultDismissReason",
                  {{TreskEvents::LessonResultDismissReason::Next, "next"},
                   {TreskEvents::LessonResultDismissReason::Retry, "retry"},
                   {TreskEvents::LessonResultDismissReason::ReturnCatalogue, "return_catalog"},
                   {TreskEvents::LessonResultDismissReason::Done, "done"},
                   {TreskEvents::LessonResultDismissReason::BackLessonList, "back_lesson_list"}});
// SendsFx: these travel under the key "reason", as in {"reason":"reverb"} for a chosen reverb.
RONDIX_WIRE_NAMES(TreskEvents::FxFilterAnalytics, "TreskScripts.Event.EventEnums.FxFilterAnalytics",
                  {{TreskEvents::FxFilterAnalytics::Filter, "filter"},
                   {TreskEvents::FxFilterAnalytics::Flanger, "flanger"},
                   {TreskEvents::FxFilterAnalytics::Reverb, "reverb"},
                   {TreskEvents::FxFilterAnalytics::Delay, "delay"}});
// The onboarding slide event does not carry these texts; it sends a name and a number from two
// tables of its own, for example "CategorySelection" with "onboarding_slide_2".
RONDIX_WIRE_NAMES(TreskEvents::CustomOnboardingSlide, "TreskScripts.Event.EventEnums.CustomOnboardingSlide",
                  {{TreskEvents::CustomOnboardingSlide::WelcomeScreen, "welcome_screen"},
                   {TreskEvents::CustomOnboardingSlide::CategorySelection, "category_selection_screen"},
                   {TreskEvents::CustomOnboardingSlide::ExclusiveContent, "exclusive_content_screen"}});
#undef RONDIX_WIRE_NAMES

}  // namespace QUV::Kit::BaseKit
