#pragma once
// The cells of the records tab's recently used packs. They are the catalogue's pack cells, which this folder
// cannot name, so the pad scene hands the tab an implementation. Main thread.
#include "app/packs/GorrinSamplePack.h"
#include "host/scene/Geometry.h"
#include "kits/ui-kit/recycler/RecyclerView.h"

#include <vector>

namespace TreskScripts::Catalogue {

class RecentPackCells {
 public:
  virtual ~RecentPackCells() = default;
  // Registers the cell template with the list, before the first fill; returns the size of one cell.
  virtual host::Vec2 Configure(QUV::Kit::UiKit::Recycler::RecyclerView& list) = 0;
  // Adds one cell per pack, in order, with services read afresh for this fill; returns their entries.
  virtual std::vector<QUV::Kit::UiKit::Recycler::RecyclerEntryPtr> AddCells(
      QUV::Kit::UiKit::Recycler::RecyclerView& list, const std::vector<Gorrin::GorrinSamplePackPtr>& packs) = 0;
};

}  // namespace TreskScripts::Catalogue
