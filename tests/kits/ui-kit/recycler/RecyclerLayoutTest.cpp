/*
 * Checks where the recycling list places its entries and which of them hold views while it is
 * scrolled, edited or restarted. A test makes a list through RecyclerSim, registers a template for
 * each entry type, adds entries and calls StartDisplay, and then compares states, positions and
 * the number of views. Visible entries overlap the viewport, Hidden ones are kept ready just
 * outside it, and Unloaded ones have no view. The last test applies random operations in both
 * directions and checks the whole window after each.
 */
#include "tests/kits/ui-kit/recycler/RecyclerFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace rondix::test;

namespace {

std::vector<RecyclingState> States(const std::vector<RecyclerEntryPtr>& entries) {
  std::vector<RecyclingState> out;
  out.reserve(entries.size());
  // The cast is unchecked; it holds because every entry type used here is Cell or derives from it.
  for (auto& e : entries) out.push_back(std::static_pointer_cast<Cell>(e)->State());
  return out;
}
constexpr auto U = RecyclingState::Unloaded, H = RecyclingState::Hidden, V = RecyclingState::Visible;

// Every entry that overlaps the viewport is shown, and nothing farther than one group beyond it is bound.
void ExpectWindowWhole(RecyclerSim& sim, const std::vector<RecyclerEntryPtr>& entries, const char* when) {
  auto& list = sim.List();
  bool vertical = sim.scrollRect->vertical();
  host::Vec2 viewport = sim.recycler->GetRecyclerSize();
  float anchored = sim.Along(sim.content->Rect().anchoredPosition());
  // Scrolling forward raises the content's y in a vertical list but lowers its x in a horizontal
  // one, hence the sign. With x at -2600 and a viewport 1000 wide, the window runs from 2600 to
  // 3600.
  float from = vertical ? anchored : -anchored, to = from + (vertical ? viewport.y : viewport.x);
  for (size_t i = 0; i < entries.size(); ++i) {
    host::Vec2 p = list.EntryPosition(i), size = list.EntrySize(i);
    // Entries lie below the top of the content at negative y, so the sign is turned to get a
    // distance from the start.
    float start = vertical ? -p.y : p.x, length = vertical ? size.y : size.x;
    auto state = std::static_pointer_cast<Cell>(entries[i])->State();
    // Both comparisons are strict: an entry that only touches an edge of the window does not
    // overlap it and must not be shown.
    if (start < to && start + length > from)
      ASSERT_EQ(state, V) << when << ": entry " << i << " at " << start << " in [" << from << ", " << to << ")";
    else
      ASSERT_NE(state, V) << when << ": entry " << i << " outside the window is shown";
  }
}

TEST(RecyclerLayout, WindowFollowsScrollingWithOneHiddenGroupEachSide) {
  RecyclerSim sim;
  sim.Make(Direction::Vertical, 400, 350);
  auto& list = sim.List();
  list.Configure<Cell>(Sized(400, 100));
  auto entries = list.AddMultipleEntries<Cell>(Data(0, 10));
  list.StartDisplay();
  // The window covers 0 to 350. Entries 0 to 3 overlap it, entry 4 is the hidden group after it,
  // and there is none before the start.
  EXPECT_EQ(States(entries), (std::vector{V, V, V, V, H, U, U, U, U, U}));

  // The window is now 120 to 470: entry 0 ended at 100 and is hidden, entry 4 starts at 400 and is
  // shown. Six entries hold a view, the most at any point here. Going back to 20 restores the
  // first picture.
  list.HandleScroll(120, true, true);
  EXPECT_EQ(States(entries), (std::vector{H, V, V, V, V, H, U, U, U, U}));
  list.HandleScroll(20, false, true);
  EXPECT_EQ(States(entries), (std::vector{V, V, V, V, H, U, U, U, U, U}));
  // Views are reused: ten entries were shown through no more views than a window holds.
  EXPECT_LE(list.ViewCount(), 6u);
  auto* first = std::static_pointer_cast<Cell>(entries[0]).get();
  EXPECT_EQ(first->view->Rect().anchoredPosition(), (host::Vec2{0, 0}));
  EXPECT_EQ(std::static_pointer_cast<Cell>(entries[3])->view->Rect().anchoredPosition(), (host::Vec2{0, -300}));
}

TEST(RecyclerLayout, EmptyAndShortListsAndContentLength) {
  RecyclerSim sim;
  RecyclerSettings settings;
  settings.startMargin = 30;
  settings.endMargin = 50;
  settings.margin = 10;
  sim.Make(Direction::Vertical, 400, 350, settings);
  auto& list = sim.List();
  list.Configure<Cell>(Sized(400, 100));
  list.StartDisplay();
  // An empty list is as long as its end margin; the start margin of 30 does not count.
  EXPECT_EQ(sim.content->Rect().sizeDelta().y, 50);
  EXPECT_EQ(list.ViewCount(), 1u);  // only the measured copy

  list.DetachAllEntries();
  auto entries = list.AddMultipleEntries<Cell>(Data(0, 2));
  list.StartDisplay();
  EXPECT_EQ(States(entries), (std::vector{V, V}));
  // The start margin, the first entry and the gap put it at 30 + 100 + 10 = 140.
  EXPECT_EQ(list.EntryPosition(1), (host::Vec2{0, -140}));
  EXPECT_EQ(sim.content->Rect().sizeDelta().y, 30 + 110 + 100 + 50);
}

struct GridCase {
  bool sideMargins;
  int maxPerGroup;
  std::vector<float> rowX;  // x of the cells of the first row
};

TEST(RecyclerLayout, GridSpacingAndGroupOpening) {
  // Three cells of 300 leave 100 of the width of 1000. With side margins that is split into four
  // gaps of 25, without them into two of 50. A limit of one cell leaves a single cell at 0.
  const GridCase cases[] = {{true, 0, {25, 350, 675}}, {false, 0, {0, 350, 700}}, {false, 1, {0}}};
  for (const auto& c : cases) {
    RecyclerSim sim;
    RecyclerSettings settings;
    settings.margin = 20;
    settings.sideMargins = c.sideMargins;
    settings.maxElementsPerEntryGroup = c.maxPerGroup;
    sim.Make(Direction::Vertical, 1000, 600, settings);
    auto& list = sim.List();
    list.Configure<Cell>(Sized(300, 100));
    list.Configure<Title>(Sized(1000, 40));
    list.AddMultipleEntries<Cell>(Data(0, 4));
    list.AddEntry<Title>(std::make_shared<CellData>(99));
    list.AddEntry<Cell>(std::make_shared<CellData>(100));
    list.StartDisplay();
    size_t n = c.rowX.size();
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(list.EntryPosition(i).x, c.rowX[i]) << c.sideMargins << " " << i;
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(list.EntryPosition(i).y, 0);
    // The next cell opens a row, and a title takes a row of its own even where a cell had room before it.
    EXPECT_EQ(list.EntryPosition(n).y, -120);
    // With three cells to a row, cell 3 stands alone at -120, the title is at -240 and the last
    // cell at -300. With one to a row the title is at -480.
    float titleY = list.EntryPosition(4).y;
    EXPECT_LT(titleY, list.EntryPosition(3).y);
    EXPECT_EQ(list.EntryPosition(5).y, titleY - 40 - 20);
  }
}

TEST(RecyclerLayout, InsertRemoveIdsAndStartShownAfterChange) {
  RecyclerSim sim;
  sim.Make(Direction::Vertical, 400, 350);
  auto& list = sim.List();
  list.Configure<Cell>(Sized(400, 100));
  list.Configure<Cell>(Sized(400, 999));  // the first registration stays
  auto entries = list.AddMultipleEntries<Cell>(Data(0, 6));
  list.StartDisplay();
  sim.ScrollTo(250);
  // The window is 250 to 600: entry 1 ends at 200 and is the hidden group, entry 0 lies farther
  // back.
  EXPECT_EQ(States(entries), (std::vector{U, H, V, V, V, V}));

  auto inserted = list.InsertEntry(typeid(Cell), std::make_shared<CellData>(42), 2);
  EXPECT_EQ(std::static_pointer_cast<Cell>(inserted)->ID(), 2);
  EXPECT_EQ(std::static_pointer_cast<Cell>(entries[2])->ID(), 3);
  EXPECT_EQ(std::static_pointer_cast<Cell>(entries[5])->ID(), 6);
  // An index past the end appends: seven entries are listed, so the new one gets ID 7.
  auto appended = list.InsertEntry(typeid(Cell), std::make_shared<CellData>(43), 100);
  EXPECT_EQ(std::static_pointer_cast<Cell>(appended)->ID(), 7);
  // The change relaid the list out at its start.
  EXPECT_EQ(std::static_pointer_cast<Cell>(entries[0])->State(), V);
  EXPECT_EQ(list.EntrySize(0).y, 100);

  EXPECT_TRUE(list.RemoveEntry(entries[1]));
  EXPECT_FALSE(list.RemoveEntry(entries[1]));
  EXPECT_EQ(std::static_pointer_cast<Cell>(entries[1])->State(), U);
  // Removing does not renumber at once: this entry has moved up one place but still carries the ID
  // it had after the insertion.
  EXPECT_EQ(std::static_pointer_cast<Cell>(entries[2])->ID(), 3);
  // With no listed entry to stand before, the new one goes to the end.
  auto before = list.InsertEntryBefore(typeid(Cell), std::make_shared<CellData>(44), entries[1]);  // not listed
  EXPECT_EQ(std::static_pointer_cast<Cell>(before)->ID(), static_cast<int>(list.EntryCount()) - 1);
  // The result is false because entries[1] is no longer listed, yet entries[0] is removed all the
  // same: the count goes from 8 to 7.
  EXPECT_FALSE(list.RemoveEntries({entries[0], entries[1]}));
  EXPECT_EQ(list.EntryCount(), 7u);
  // Tall was never configured, so there is no template to make a view from.
  EXPECT_THROW(list.AddEntry<Tall>(std::make_shared<CellData>(1)), host::ArgumentError);
}

TEST(RecyclerLayout, TemplateWithoutSizeIsMeasuredByACopyThatIsUsedFirst) {
  RecyclerSim sim;
  sim.Make(Direction::Vertical, 400, 350);
  auto& list = sim.List();
  int built = 0;
  list.Configure<Cell>([&built] {
    ++built;
    auto n = std::make_unique<host::Node>("Stretched");
    // The anchors span the parent's width and the size delta adds nothing to it, so the width of
    // 400 is known only once a copy sits in the content.
    n->Rect().SetAnchors({0, 1}, {1, 1});
    n->Rect().SetSizeDelta({0, 80});
    return n;
  });
  EXPECT_EQ(built, 1);
  auto entries = list.AddMultipleEntries<Cell>(Data(0, 1));
  list.StartDisplay();
  // The copy built for measuring serves the only entry, so showing it builds nothing more.
  EXPECT_EQ(built, 1);
  EXPECT_EQ(list.EntrySize(0), (host::Vec2{400, 80}));
}

TEST(RecyclerLayout, JumpsAndScrollsToEntries) {
  RecyclerSim sim;
  sim.Make(Direction::Vertical, 400, 350);
  auto& list = sim.List();
  list.Configure<Cell>(Sized(400, 100));
  auto entries = list.AddMultipleEntries<Cell>(Data(0, 100));
  list.StartDisplay();
  list.PutEntryAsFirst(50, false);
  sim.Frame();
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 5000);
  ExpectWindowWhole(sim, entries, "put first");
  EXPECT_EQ(std::static_pointer_cast<Cell>(entries[50])->State(), V);
  list.CenterOnEntry(entries[80], true);
  sim.Frame();
  // Entry 80 starts at 8000; going back half the viewport and forward half the entry centres it at
  // 7875.
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 8000 - 175 + 50);
  ExpectWindowWhole(sim, entries, "centred");
  // The last valid index is 99; the call is ignored and the position stays.
  list.PutEntryAsFirst(100, false);  // out of range
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 7875);
  // Within the tolerance the content does not move at all.
  sim.ScrollTo(5000.005f);
  list.PutEntryAsFirst(50, false);
  EXPECT_FLOAT_EQ(list.GetScrollPosition(), 5000.005f);
  auto stranger = std::make_shared<Cell>();
  EXPECT_THROW(list.CenterOnEntry(stranger, false), host::ArgumentError);
}

TEST(RecyclerLayout, HorizontalListRestartedAtItsSavedPositionShowsTheSamePart) {
  RecyclerSim sim;
  sim.Make(Direction::Horizontal, 1000, 300);
  auto& list = sim.List();
  list.Configure<Cell>(Sized(250, 300));
  auto entries = list.AddMultipleEntries<Cell>(Data(0, 40));
  list.StartDisplay();
  // Shows 2600 to 3600, which is entries 10 to 14 at 250 each.
  sim.ScrollTo(-2600);
  ExpectWindowWhole(sim, entries, "scrolled");
  float saved = list.GetScrollPosition();
  list.DetachAllEntries();
  for (auto& e : entries) EXPECT_EQ(std::static_pointer_cast<Cell>(e)->State(), U);
  // The old entries are detached, so the vector must be replaced: the window check pairs entries
  // with the list by index.
  entries = list.AddMultipleEntries<Cell>(Data(0, 40));
  list.StartDisplay(saved);
  ExpectWindowWhole(sim, entries, "restarted");
  EXPECT_EQ(std::static_pointer_cast<Cell>(entries[11])->State(), V);
  EXPECT_EQ(std::static_pointer_cast<Cell>(entries[0])->State(), U);
}

TEST(RecyclerLayout, SmallMovementsAreNotForwarded) {
  RecyclerSim sim;
  sim.Make(Direction::Vertical, 400, 350);
  auto& list = sim.List();
  list.Configure<Cell>(Sized(400, 100));
  auto entries = list.AddMultipleEntries<Cell>(Data(0, 10));
  list.StartDisplay();
  sim.ScrollTo(0);
  sim.ScrollTo(100.4f);  // far enough to have shown entry 4, but one jump from 100 only
  sim.ScrollTo(100);
  sim.ScrollTo(100.4f);  // 0.4: ignored, the window stays where the last handled move left it
  EXPECT_EQ(std::static_pointer_cast<Cell>(entries[0])->State(), H);
  // The last handled position was near 100, so this move is large enough to be forwarded, and
  // entry 0 overlaps the window again.
  sim.ScrollTo(0.4f);
  EXPECT_EQ(std::static_pointer_cast<Cell>(entries[0])->State(), V);
}

// Random scrolls, jumps, flings, inserts and removals over entries of three sizes, some sharing rows: after
// each, the window is whole and the views made stay within what a window can hold.
TEST(RecyclerLayout, RandomisedMixedSizesLeaveNoHoleAndViewsStayBounded) {
  for (Direction direction : {Direction::Vertical, Direction::Horizontal}) {
    RecyclerSim sim;
    RecyclerSettings settings;
    settings.margin = 12;
    settings.maxElementsPerEntryGroup = 0;
    settings.startMargin = 40;
    settings.endMargin = 40;
    bool vertical = direction == Direction::Vertical;
    // The viewport is 900 along the scroll axis and 1000 across it in both directions, so one set
    // of sizes serves both.
    sim.Make(direction, vertical ? 1000 : 900, vertical ? 900 : 1000, settings);
    auto& list = sim.List();
    auto size = [&](float along, float across) { return vertical ? Sized(across, along) : Sized(along, across); };
    // Three cells and two gaps of 12 take 924 of the 1000 across, so cells share rows, while each
    // of the other two types fills a row alone.
    list.Configure<Cell>(size(100, 300));
    list.Configure<Tall>(size(1700, 1000));  // taller than the viewport
    list.Configure<Title>(size(40, 1000));
    // The seed is fixed and pick uses the raw generator output, so a failing step number can be
    // reached again.
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto addRandom = [&](int value, std::optional<size_t> at) {
      // Seven in ten entries are cells, two are titles and one is tall.
      int kind = pick(10);
      std::type_index type = kind < 7 ? std::type_index(typeid(Cell)) : kind < 9 ? typeid(Title) : typeid(Tall);
      auto data = std::make_shared<CellData>(value);
      return at ? list.InsertEntry(type, data, *at) : list.AddEntry(type, data);
    };
    std::vector<RecyclerEntryPtr> entries;
    entries.reserve(400);
    for (int i = 0; i < 400; ++i) entries.push_back(addRandom(i, std::nullopt));
    list.StartDisplay();
    ExpectWindowWhole(sim, entries, "start");
    for (int step = 0; step < 600; ++step) {
      float length = sim.Along(sim.content->Rect().sizeDelta());
      // Kept at 1 or more, because a list shorter than the viewport would otherwise give a modulus
      // of zero or a negative span.
      float span = std::max(1.f, length - 900);
      int op = pick(20);
      if (op < 8) {  // a jump anywhere
        float to = static_cast<float>(rng() % static_cast<unsigned>(span));
        sim.ScrollTo(vertical ? to : -to);
      } else if (op < 15) {  // a small step either way
        float now = sim.Along(sim.content->Rect().anchoredPosition());
        // Moves by -300 to 299, which near an end may ask for a position beyond it.
        sim.ScrollTo(now + static_cast<float>(pick(600) - 300));
      } else if (op < 17) {
        list.PutEntryAsFirst(pick(static_cast<int>(entries.size())), false);
        sim.Frame();
      } else if (op < 18) {
        list.CenterOnEntry(pick(static_cast<int>(entries.size())), true);
        sim.Frame();
      } else if (op < 19) {
        size_t at = static_cast<size_t>(pick(static_cast<int>(entries.size())));
        // The vector takes the new entry at the same index as the list; if the two orders
        // differed, the window check would compare positions with the wrong entries.
        entries.insert(entries.begin() + static_cast<long>(at), addRandom(1000 + step, at));
      } else if (entries.size() > 1) {
        // The last entry is never removed, since pick(0) would divide by zero.
        size_t at = static_cast<size_t>(pick(static_cast<int>(entries.size())));
        ASSERT_TRUE(list.RemoveEntry(entries[at]));
        entries.erase(entries.begin() + static_cast<long>(at));
      }
      // A failed ASSERT inside the helper returns only from the helper; the wrapper ends the test
      // at the first bad step.
      ASSERT_NO_FATAL_FAILURE(ExpectWindowWhole(sim, entries, ("step " + std::to_string(step)).c_str()));
    }
    // A viewport of 900 holds at most 10 rows of three cells, 25 titles or 2 tall entries, plus a row each side.
    EXPECT_LE(list.ViewCount(), 36u + 27u + 4u + 3u);
    // Views not in use also stay under the content, so its children are exactly the views ever
    // made.
    EXPECT_EQ(sim.content->ChildCount(), list.ViewCount());
    EXPECT_EQ(host::log::EscapedErrorCount(), 0);
  }
}

}  // namespace
