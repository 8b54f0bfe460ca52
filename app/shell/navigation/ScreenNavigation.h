#pragma once
// The names of screens, navigation origins and destinations, and of the buttons that lead between screens,
// with the texts analytics sends for them. The values are never stored or sent as numbers.
#include <string>

namespace TreskScripts::Common {

enum class ScreenNavigationEnum {
  None,
  LaunchScreen,
  LessonResultRestart,
  LessonResultNext,
  LessonResult,
  LessonList,
  FreePad,
  LessonPad,
  CatalogueScreen,
  SampleList,
  SuggestionPack,
  ClickOnItem,
  RecordScreen,
  PendingPerformanceScreen,
  RenamePerformance,
  DeletePerformance,
  EditPerformance,
  ToolsScreen,
  LoadingScreen,
  SavedPerformanceScreen,
  IncentivePopup,
  TabSettings,
};

enum class ButtonNavigationEnum {
  CatalogButtonPad,
  CatalogSampleSelected,
  LessonButtonToPad,
  LessonResultRetry,
  LessonResultNext,
  LessonResultButtonCatalogue,
  PadButtonCatalog,
  // 7 is not used: stored and reported values keep the numbers they always had.
  DynamicScreen = 8,
  SamplePackSuggestionLoadSample,
  LessonListLessonSelected,
  LessonListButtonPad,
  SavedPerformanceQuit,
  StopAllLoops,
};

struct ScreenNavigation {
  // The origin text of the lesson-start event; LaunchScreen, IncentivePopup and TabSettings have none and
  // raise std::out_of_range naming "screenNavigation".
  static std::string GetNavigationOriginStringForEnum(ScreenNavigationEnum screenNavigation);
};

struct ButtonNavigationEnumExtension {
  static std::string StringValue(ButtonNavigationEnum button);
};

// The member's own name, for logs and breadcrumbs.
const char* NameOf(ScreenNavigationEnum value);

}  // namespace TreskScripts::Common
