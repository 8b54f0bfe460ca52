/*
 * Fills recycler views with sample rows and wires a few controls to them. The list scenes follow
 * one path in OnStart: fetch the RecyclerView from its behaviour, pair each entry type with its
 * template, add the entries, then start the display. The grid sorts its cells by colour so that
 * one colour can be removed as a batch, and a separate component turns typed numbers into scroll
 * requests. The last component needs no recycler: it flips the reference resolution of a canvas
 * scaler.
 */
#include "kits/ui-kit/demo/DemoScenes.h"

#include "host/core/Host.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/InputField.h"
#include "kits/ui-kit/recycler/RecyclerViewBehaviour.h"

#include <charconv>

namespace QUV::Kit::UiKit::Demo {

namespace {

// The fill runs before Make returns, which is why the lambdas below may capture their loop counter
// by reference.
template <class C>
std::shared_ptr<C> Make(auto fill) {
  auto c = std::make_shared<C>();
  fill(*c);
  return c;
}

// Short phrases and long filler, so that rows of several heights follow each other.
constexpr const char* Descriptions[] = {
    "Piece of cake",
    "A longer description that runs over a few lines, to show that a row takes the height its text asks for "
    "and that the rows below it move down to make room.",
    "Short again",
    "Lorem ipsum of our own: the quick violet fox jumps over the sleepy bass line, then loops back to the start "
    "of the bar and does it all once more, a little louder each time.",
};

}  // namespace

void DemoCatalogSceneMaster::OnStart() {
  _recyclerView = &_recyclerViewObject->LetMeTalkToYourManager();
  _recyclerView->Configure(Recycler::EntryType::Of<DemoCatalogRow>(_demoRowTemplate));
  std::vector<Recycler::RecyclableEntryConfigPtr> rows;
  const Color32 colors[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
  rows.reserve(3);
  for (int i = 0; i < 3; ++i)
    rows.push_back(Make<DemoCatalogRowConfig>([&](DemoCatalogRowConfig& c) {
      // Entry 1 gets no sprite, so the sample also covers a config without an icon.
      c.Icon = i == 1 ? nullptr : _demoSprite;
      c.Title = "Entry " + std::to_string(i);
      c.TitleColor = colors[i];
    }));
  _demoRows = _recyclerView->AddMultipleEntries<DemoCatalogRow>(rows);
  _recyclerView->StartDisplay();
}

void DemoListSceneMaster::OnStart() {
  _recyclerView = &_recyclerViewObject->LetMeTalkToYourManager();
  _recyclerView->Configure(Recycler::EntryType::Of<DemoListRow>(_demoRowTemplate));
  std::vector<Recycler::RecyclableEntryConfigPtr> rows;
  for (int i = 0; i <= 10; ++i)
    rows.push_back(Make<DemoListRowConfig>([&](DemoListRowConfig& c) {
      c.Icon = i % 3 == 1 ? nullptr : _demoSprite;
      c.Title = "Entry " + std::to_string(i);
      // Green climbs by 10 per row, from 140 at row 0 to 240 at row 10. Row 12 would need 260,
      // which the cast wraps to 4, so a longer list needs a smaller step.
      c.TitleColor = {255, static_cast<uint8_t>(140 + i * 10), 255, 255};
      // The divisor must match the length of Descriptions; rows 0, 4 and 8 share the first text.
      c.Description = Descriptions[i % 4];
      c.DescriptionColor = {150, 149, 255, 255};
    }));
  _demoRows = _recyclerView->AddMultipleEntries<DemoListRow>(rows);
  _recyclerView->StartDisplay();
}

void DemoGridSceneMaster::OnStart() {
  _recyclerView = &_recyclerViewObject->LetMeTalkToYourManager();
  _recyclerView->Configure(Recycler::EntryType::Of<DemoGridCell>(_demoItemTemplate));
  _recyclerView->Configure(Recycler::EntryType::Of<DemoGridTitle>(_demoTitleTemplate));
  const Color32 colors[] = {RED, GREEN, BLUE};
  std::vector<Recycler::RecyclerEntryPtr>* lists[] = {&_redItems, &_greenItems, &_blueItems};
  for (int i = 0; i < 2000; ++i) {
    // A change of entry type opens a new group, so each title takes a row of its own.
    if (i % 8 == 0)
      _titleItems.push_back(_recyclerView->AddEntry<DemoGridTitle>(
          Make<DemoGridTitleConfig>([&](DemoGridTitleConfig& c) { c.Title = "Title " + std::to_string(i / 8); })));
    // The same remainder picks the list and the colour, so both arrays must keep the same order.
    // Entry 8 comes right after Title 1 and goes to the blue list, as 8 % 3 is 2.
    lists[i % 3]->push_back(_recyclerView->AddEntry<DemoGridCell>(Make<DemoGridCellConfig>([&](DemoGridCellConfig& c) {
      c.Icon = _demoSprite;
      c.Title = "Entry " + std::to_string(i);
      c.TitleColor = colors[i % 3];
    })));
  }
  _recyclerView->StartDisplay();
}

// Takes the member list by reference and empties it after the removal, so a second call for the
// same colour hands over no entry twice. Titles stay in place.
void DemoGridSceneMaster::Remove(std::vector<Recycler::RecyclerEntryPtr>& entries) {
  _recyclerView->RemoveEntries(entries);
  entries.clear();
}
void DemoGridSceneMaster::RemoveRedEntries() { Remove(_redItems); }
void DemoGridSceneMaster::RemoveGreenEntries() { Remove(_greenItems); }
void DemoGridSceneMaster::RemoveBlueEntries() { Remove(_blueItems); }

void DemoGridUiMaster::OnStart() {
  _recyclerView = &_recyclerViewHolder->LetMeTalkToYourManager();
  if (_scrollButton)
    _clicks.push_back(_scrollButton->OnClick().Subscribe(host::Guard(this, [this] { HandleScrollClick(); })));
  if (_centerButton)
    _clicks.push_back(_centerButton->OnClick().Subscribe(host::Guard(this, [this] { HandleCenterClick(); })));
}

// Accepts only text that is a whole int from first to last character: "12" gives 12 and "-1" gives
// -1, while "12a", " 12", "+5", an empty field or a number too large for int give nothing.
std::optional<int> DemoGridUiMaster::Index() const {
  if (!_inputField) return std::nullopt;
  const std::string text = _inputField->text();
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

void DemoGridUiMaster::HandleScrollClick() {
  if (auto index = Index()) _recyclerView->PutEntryAsFirst(*index, false);
}

void DemoGridUiMaster::HandleCenterClick() {
  if (auto index = Index()) _recyclerView->CenterOnEntry(*index, false);
}

// Switches between the two sizes of the current orientation; a resolution that is neither goes to
// the larger one. In landscape 2208x1242 becomes 1920x1080, and a portrait 1242x2208 left from
// before a rotation becomes 2208x1242. A square screen takes the landscape branch.
void SafeAreaDemoScreenBehaviour::OnChangeCanvasSizeButtonClicked() {
  if (!_canvasScaler) return;
  const auto same = [](host::Vec2 a, host::Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Compares the squared distance, so two sizes match when they lie less than 0.00001 apart.
    return dx * dx + dy * dy < 1e-10f;
  };
  const auto& screen = host::Host::Current().Screen();
  const host::Vec2 now = _canvasScaler->referenceResolution();
  if (screen.width < screen.height)
    _canvasScaler->SetReferenceResolution(same(now, Resolution1242X2208) ? Resolution1080X1920 : Resolution1242X2208);
  else
    _canvasScaler->SetReferenceResolution(same(now, Resolution2208X1242) ? Resolution1920X1080 : Resolution2208X1242);
}

}  // namespace QUV::Kit::UiKit::Demo
