/*
 * Carries what a genre row needs from the code that fills the tab's list to the row's presenter,
 * which reads it whenever the row is lent a view.
 */
#pragma once
// The data of one genre row and the services every row of one display shares.
#include "kits/ui-kit/recycler/RecyclableEntry.h"

#include <memory>
#include <string>
#include <vector>

namespace TreskScripts::Screen {
class ScreenManager;
}
namespace TreskScripts::Event {
class EventManager;
}
namespace QUV::Kit::LocalizationKit {
class ILocalizationManager;
}

namespace TreskScripts::CatalogueHorizontalRow {

// Plain pointers that own nothing. The presenter accepts a null screen manager, and see-all then
// does nothing.
struct SamplePackRowReferences {
  Screen::ScreenManager* ScreenManager = nullptr;
  Event::EventManager* EventManager = nullptr;
  QUV::Kit::LocalizationKit::ILocalizationManager* LocalizationManager = nullptr;
};

struct CatalogueHorizontalRowConfig final : QUV::Kit::UiKit::Recycler::RecyclableEntryConfig {
  CatalogueHorizontalRowConfig(std::vector<std::string> ids, std::string title, bool seeAll,
                               std::shared_ptr<const SamplePackRowReferences> references, int rowId)
      : SamplePackIds(std::move(ids)),
        Title(std::move(title)),
        DisplaySeeAllButton(seeAll),
        References(std::move(references)),
        RowId(rowId) {}
  // May name a pack twice: the strip shows it once, but see-all passes the list on unchanged.
  std::vector<std::string> SamplePackIds;  // display order
  std::string Title;                       // localised
  bool DisplaySeeAllButton;
  // May be null, which the presenter treats as having no managers.
  std::shared_ptr<const SamplePackRowReferences> References;
  int RowId;
};

}  // namespace TreskScripts::CatalogueHorizontalRow
