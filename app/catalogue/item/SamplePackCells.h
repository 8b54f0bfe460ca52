#pragma once
// Pack cells for lists outside the catalogue screens: the records tab's recently used packs. A tap on a cover
// goes through the cells' shared click event, like everywhere else. Main thread.
#include "app/catalogue/CatalogueServices.h"
#include "app/catalogue/item/SamplePackItemData.h"
#include "app/recordings/records-tab/RecentPackCells.h"

namespace TreskScripts::SamplePackItem {

// The services a list's cells share, read from the catalogue's; the placeholder is asked for now.
SamplePackItemReferencesPtr MakeItemReferences(const Catalogue::CatalogueServices& services);

class SamplePackCells final : public Catalogue::RecentPackCells {
 public:
  // Reads the preview and sample managers, the remote pictures, the device and the placeholders.
  explicit SamplePackCells(const Catalogue::CatalogueServices& services, float cellWidth);

  host::Vec2 Configure(QUV::Kit::UiKit::Recycler::RecyclerView& list) override;
  std::vector<QUV::Kit::UiKit::Recycler::RecyclerEntryPtr> AddCells(
      QUV::Kit::UiKit::Recycler::RecyclerView& list, const std::vector<Gorrin::GorrinSamplePackPtr>& packs) override;

 private:
  Catalogue::CatalogueServices _services;
  float _cellWidth;
};

}  // namespace TreskScripts::SamplePackItem
