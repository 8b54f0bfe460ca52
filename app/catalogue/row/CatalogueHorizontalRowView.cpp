/*
 * Lays out a genre row, a title and see-all button over a horizontal strip of pack cells, and
 * gives the presenter a narrow way to drive it. Cell width follows from the row's width, cell
 * height from the cell template, and the row's height from both. The template wires the fields the
 * behaviour checks at creation; from then on the presenter sets the texts and fills the strip,
 * while see-all clicks travel back to it.
 */
#include "app/catalogue/row/CatalogueHorizontalRowView.h"

#include "app/catalogue/CatalogueServices.h"
#include "app/catalogue/item/SamplePackCells.h"
#include "app/catalogue/item/SamplePackListItemBehaviour.h"
#include "app/catalogue/look/CatalogueLook.h"
#include "app/catalogue/row/CatalogueHorizontalRowPresenter.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "host/core/Errors.h"
#include "host/ui/Canvas.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "kits/localization-kit/ILocalizationManager.h"
#include "kits/ui-kit/recycler/RecyclerViewBehaviour.h"

#include <algorithm>

namespace TreskScripts::CatalogueHorizontalRow {

using namespace host;
namespace Recycler = QUV::Kit::UiKit::Recycler;
namespace Look = Catalogue::Look;
namespace colors = theme::colors;

namespace {
constexpr float TitleHeight = 96, Bottom = 40, SideMargin = 48, CellGap = 32;
// On a phone a row shows two covers and a third's edge: the covers are big enough to be seen, and the edge says
// the row goes on when it does. A wider screen keeps the covers at that size and shows more of them.
constexpr float CellsShown = 2.3f, MaxCellWidth = 480;
// A tablet's row (a phone's units, half as wide again) has covers that span it: two and most of a third, so a
// row of two reaches across and a longer one is seen to go on.
constexpr float TabletCellsShown = 2.4f;
float CellWidth(float rowWidth) {
  // Between a phone's width and a tablet's: nothing in between is laid out.
  if (rowWidth > (theme::PhoneReference.x + theme::TabletReference.x / theme::TabletScale) / 2)
    return (rowWidth - SideMargin - 2 * CellGap) / TabletCellsShown;
  // One side margin and two gaps come off, because the third cover runs past the right edge. By
  // this branch a width of 1080 gives (1080 - 48 - 64) / 2.3, about 421, and the cap of 480 is
  // reached at 1216.
  return std::min(MaxCellWidth, (rowWidth - SideMargin - 2 * CellGap) / CellsShown);
}
float CellHeight(float rowWidth) {
  // A throwaway cell is built just to read its height, so the row follows changes to the cell's
  // layout. Each call costs a whole cell, so keep it out of code that runs often.
  return SamplePackItem::SamplePackItemTemplate(CellWidth(rowWidth))->Rect().sizeDelta().y;
}
}  // namespace

void CatalogueHorizontalRowViewBehavior::OnCreate() {
  // The see-all button is not demanded; a row without one simply ignores its visibility.
  if (!_recyclerViewBehaviour || !_itemTemplate || !_services || !_title)
    throw host::ArgumentError("A genre row's template must set its list, title, cell template and services");
  // Made once and shared by every cell config of this row.
  _referencesPack = SamplePackItem::MakeItemReferences(*_services);
}

Recycler::RecyclerView& CatalogueHorizontalRowViewBehavior::GetRecyclerView() {
  return _recyclerViewBehaviour->LetMeTalkToYourManager();
}

std::shared_ptr<const SamplePackItem::SamplePackItemData> CatalogueHorizontalRowViewBehavior::CreateItemConfig(
    const std::string& samplePackId, int) {
  return std::make_shared<SamplePackItem::SamplePackItemData>(samplePackId, _referencesPack);
}

void CatalogueHorizontalRowViewBehavior::SetTitle(const std::string& title) { _title->SetText(title); }

void CatalogueHorizontalRowViewBehavior::SetSeeAllButtonVisibility(bool visible) {
  if (_seeAllButton) _seeAllButton->SetActive(visible);
}

void CatalogueHorizontalRowViewBehavior::OnSeeAllButtonClicked() {
  // The presenter is null between loans.
  if (_presenter) _presenter->OnSeeAllClicked();
}

void CatalogueNestedScrollRect(ui::ScrollRect& strip) {
  strip.SetHorizontal(true);
  strip.SetVertical(false);
}

// Must stay the same sum the template uses for its root, or the space reserved for a row and the
// row itself would differ.
float CatalogueHorizontalRowHeight(float width) { return TitleHeight + CellHeight(width) + Bottom; }

NodePtr CatalogueHorizontalRowTemplate(const Catalogue::CatalogueServices& services, float width) {
  const float cell = CellWidth(width), cellHeight = CellHeight(width);
  auto root = std::make_unique<Node>("GenreRow");
  // Inactive before the behaviour is added, since its creation check throws until the fields below
  // are set.
  root->SetActive(false);
  root->Rect().SetSizeDelta({width, TitleHeight + cellHeight + Bottom});
  auto& view = root->AddComponent<CatalogueHorizontalRowViewBehavior>();
  view._services = &services;
  view._itemTemplate = [cell] { return SamplePackItem::SamplePackItemTemplate(cell); };

  auto& title = Look::Label(*root, "RowTitle", "", 52, 800, colors::White);
  title.GetNode().Rect().SetAnchors({0, 1}, {1, 1});
  title.GetNode().Rect().SetPivot({0, 1});
  title.GetNode().Rect().SetOffsetMin({SideMargin, -TitleHeight + 8});
  // The button's left edge lies 332 from the right (300 wide, 32 in), so stopping at 360 leaves 28
  // between title and button.
  title.GetNode().Rect().SetOffsetMax({-360, 0});
  view._title = &title;

  std::string seeAll = services.localizationManager ? services.localizationManager->GetLocalizedValue("catalog_see_all")
                                                    : std::string("catalog_see_all");
  Node& button = root->AddChild("SeeAllButton");
  button.Rect().SetAnchors({1, 1}, {1, 1});
  button.Rect().SetPivot({1, 1});
  // The button ends 32 from the right edge and its label sits 16 further in, which lines the text
  // up with the 48 margin while the touch area reaches beyond it.
  button.Rect().SetAnchoredPosition({-SideMargin + 16, 0});
  button.Rect().SetSizeDelta({300, TitleHeight - 8});
  auto& hit = button.AddComponent<ui::Image>();
  // The label takes no raycasts, so this unseen image is what a finger hits.
  hit.SetColor(render::colors::Transparent);
  auto& label = Look::Label(button, "Label", seeAll, 40, 700, colors::Quiet, render::TextAlign::Right);
  label.GetNode().Rect().Stretch(0, 0, 16, 0);
  auto& click = button.AddComponent<ui::Button>();
  click.SetTargetGraphic(&hit);
  // The click is kept on the button's node and guarded by the view it calls.
  Look::Keep(button, click.OnClick().Subscribe(Guard(&view, [&view] { view.OnSeeAllButtonClicked(); })));
  view._seeAllButton = &button;

  // The strip is 20 higher than a cell, so the mask leaves some room under the covers; the other
  // 20 of the bottom space lies outside it.
  Node& strip = Look::TopLeft(*root, "Strip", 0, TitleHeight, width, cellHeight + Bottom / 2);
  auto& mask = strip.AddComponent<ui::RectMask>();
  auto& catcher = strip.AddComponent<ui::Image>();
  // Draws nothing but fills the strip, so a drag that starts in a gap between covers has something
  // to hit.
  catcher.SetColor(render::colors::Transparent);
  Node& content = strip.AddChild("Content");
  // Pinned to the left edge at full height with no width of its own, ready to grow to the right.
  content.Rect().SetAnchors({0, 0}, {0, 1});
  content.Rect().SetPivot({0, 1});
  content.Rect().SetSizeDelta({0, 0});
  auto& scroll = strip.AddComponent<ui::ScrollRect>();
  scroll.SetContent(&content.Rect());
  CatalogueNestedScrollRect(scroll);
  view._scrollRect = &scroll;
  auto& recycler = strip.AddComponent<Recycler::RecyclerViewBehaviour>();
  recycler._settings.direction = Recycler::Direction::Horizontal;
  recycler._settings.margin = static_cast<int>(CellGap);
  // The same margin as the title's left offset, so the first cover starts right below the title's
  // first letter.
  recycler._settings.startMargin = static_cast<int>(SideMargin);
  recycler._settings.endMargin = static_cast<int>(SideMargin);
  recycler._scrollRect = &scroll;
  recycler._mask = &mask;
  view._recyclerViewBehaviour = &recycler;
  return root;
}

}  // namespace TreskScripts::CatalogueHorizontalRow
