/*
 * Fills a recycler list with pack cells: Configure registers how a cell is built and reports its
 * size, and AddCells turns packs into entries. Each entry carries just the pack's id and a pointer
 * to one bundle of services.
 */
#include "app/catalogue/item/SamplePackCells.h"

#include "app/catalogue/item/SamplePackListItemBehaviour.h"
#include "app/catalogue/item/SamplePackListItemPresenter.h"
#include "host/core/Errors.h"
#include "host/scene/Node.h"
#include "kits/ui-kit/distant-texture/PlaceHolderManagerBehaviour.h"

namespace TreskScripts::SamplePackItem {

SamplePackItemReferencesPtr MakeItemReferences(const Catalogue::CatalogueServices& services) {
  // Every cell sizes its cover by it: a list without it would fail at its first cell.
  if (!services.screenHelper) throw host::ArgumentError("Pack cells need the screen helper");
  auto refs = std::make_shared<SamplePackItemReferences>();
  refs->PreviewManager = services.previewManager;
  refs->SampleManager = services.sampleManager;
  refs->SpriteDisplayer = services.distantSpriteDisplayer;
  refs->ScreenHelper = services.screenHelper;
  // Optional, unlike the screen helper: without a manager the bundle keeps its default
  // placeholder.
  if (services.placeHolderManager) refs->PlaceHolder = services.placeHolderManager->GetPlaceHolder("cover");
  return refs;
}

SamplePackCells::SamplePackCells(const Catalogue::CatalogueServices& services, float cellWidth)
    : _services(services), _cellWidth(cellWidth) {}

host::Vec2 SamplePackCells::Configure(QUV::Kit::UiKit::Recycler::RecyclerView& list) {
  // A local copy, so the factory kept by the list does not depend on this object's lifetime.
  const float width = _cellWidth;
  list.Configure<SamplePackListItemPresenter>([width] { return SamplePackItemTemplate(width); });
  // Builds one extra cell just to read its size, then drops it.
  return SamplePackItemTemplate(width)->Rect().sizeDelta();
}

std::vector<QUV::Kit::UiKit::Recycler::RecyclerEntryPtr> SamplePackCells::AddCells(
    QUV::Kit::UiKit::Recycler::RecyclerView& list, const std::vector<Gorrin::GorrinSamplePackPtr>& packs) {
  // Made once and shared by all cells of this call. It throws before any entry is added, even when
  // there are no packs.
  const SamplePackItemReferencesPtr refs = MakeItemReferences(_services);
  std::vector<QUV::Kit::UiKit::Recycler::RecyclableEntryConfigPtr> data;
  data.reserve(packs.size());
  for (const auto& pack : packs) data.push_back(std::make_shared<SamplePackItemData>(pack->Id(), refs));
  return list.AddMultipleEntries<SamplePackListItemPresenter>(data);
}

}  // namespace TreskScripts::SamplePackItem
