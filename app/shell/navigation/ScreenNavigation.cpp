#include "app/shell/navigation/ScreenNavigation.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace TreskScripts::Common {
namespace {

using S = ScreenNavigationEnum;
constexpr std::pair<S, std::string_view> OriginTexts[] = {
    {S::None, ""},
    {S::LessonResultRestart, "LESSON_RESULT_SCREEN_RESTART_BUTTON"},
    {S::LessonResultNext, "LESSON_RESULT_SCREEN_NEXT_BUTTON"},
    {S::LessonResult, "LESSON_RESULT_SCREEN"},
    {S::LessonList, "LESSON_LIST_SCREEN"},
    {S::FreePad, "FREE_PAD"},
    {S::LessonPad, "LESSON_PAD"},
    {S::CatalogueScreen, "CATALOGUE_SCREEN"},
    {S::SampleList, "SAMPLE_LIST"},
    {S::SuggestionPack, "PACK_SUGGESTION"},
    {S::ClickOnItem, "ITEM_CLICK"},
    {S::RecordScreen, "RECORD_SCREEN"},
    {S::PendingPerformanceScreen, "PENDING_PERFORMANCE_SCREEN"},
    {S::RenamePerformance, "RENAME_PERFORMANCE"},
    {S::DeletePerformance, "DELETE_PERFORMANCE"},
    {S::EditPerformance, "EDIT_PERFORMANCE"},
    {S::ToolsScreen, "TOOLS_SCREEN"},
    {S::LoadingScreen, "LOADING_SCREEN"},
    {S::SavedPerformanceScreen, "SAVED_PERFORMANCE_SCREEN"},
};

using B = ButtonNavigationEnum;
constexpr std::pair<B, std::string_view> ButtonTexts[] = {
    {B::CatalogButtonPad, "catalog_button_pad"},
    {B::CatalogSampleSelected, "catalog_sample_selected"},
    {B::LessonButtonToPad, "lesson_button_to_pad"},
    {B::LessonResultRetry, "lesson_result_retry"},
    {B::LessonResultNext, "lesson_result_next"},
    {B::LessonResultButtonCatalogue, "lesson_result_button_catalogue"},
    {B::PadButtonCatalog, "pad_button_catalog"},
    {B::DynamicScreen, "dynamic_screen"},
    {B::SamplePackSuggestionLoadSample, "sample_pack_suggestion_load_sample"},
    {B::LessonListLessonSelected, "lesson_list_lesson_selected"},
    {B::LessonListButtonPad, "lesson_list_button_pad"},
    {B::SavedPerformanceQuit, "saved_performance_quit"},
    {B::StopAllLoops, "stop_all_loops"},
};

constexpr std::array<const char*, 22> ScreenNames = {"None",
                                                     "LaunchScreen",
                                                     "LessonResultRestart",
                                                     "LessonResultNext",
                                                     "LessonResult",
                                                     "LessonList",
                                                     "FreePad",
                                                     "LessonPad",
                                                     "CatalogueScreen",
                                                     "SampleList",
                                                     "SuggestionPack",
                                                     "ClickOnItem",
                                                     "RecordScreen",
                                                     "PendingPerformanceScreen",
                                                     "RenamePerformance",
                                                     "DeletePerformance",
                                                     "EditPerformance",
                                                     "ToolsScreen",
                                                     "LoadingScreen",
                                                     "SavedPerformanceScreen",
                                                     "IncentivePopup",
                                                     "TabSettings"};

}  // namespace

std::string ScreenNavigation::GetNavigationOriginStringForEnum(ScreenNavigationEnum screenNavigation) {
  for (auto [value, text] : OriginTexts)
    if (value == screenNavigation) return std::string(text);
  throw std::out_of_range("screenNavigation");
}

std::string ButtonNavigationEnumExtension::StringValue(ButtonNavigationEnum button) {
  for (auto [value, text] : ButtonTexts)
    if (value == button) return std::string(text);
  throw std::out_of_range(std::to_string(static_cast<int>(button)) +
                          " is not handle in ButtonNavigationEnum.StringValue");
}

const char* NameOf(ScreenNavigationEnum value) {
  auto i = static_cast<size_t>(value);
  return i < ScreenNames.size() ? ScreenNames[i] : "Unknown";
}

}  // namespace TreskScripts::Common
