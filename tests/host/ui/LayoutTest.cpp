/*
 * Lays out small trees of nodes on a 1080 x 2160 canvas and compares the results with sizes and
 * offsets worked out by hand. A test builds its tree with UiSim::Box or Child, sets the options of
 * a group or fitter, and runs a frame so that the layout pass happens. Only then does it read
 * positions through Where or a node's own rectangle. The RebuildLayoutNow test is the exception:
 * it forces the pass itself and runs no frame after building its row.
 */
#include "host/ui/Layout.h"
#include "host/ui/Text.h"
#include "tests/host/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace host;
using namespace host::ui;
using rondix::test::UiSim;

namespace {

// A flexible of -1 states no weight on that axis. In the row test A leaves both at -1 and ends up
// exactly at its preferred width of 100.
Node& Child(Node& parent, std::string name, Vec2 preferred, Vec2 flexible = {-1, -1}) {
  Node& n = parent.AddChild(std::move(name));
  auto& e = n.AddComponent<LayoutElement>();
  e.SetPreferred(preferred);
  e.SetFlexible(flexible);
  return n;
}

// Left, top, width and height in the parent's units, measured from its top left corner (y down).
struct Placed {
  float left, top, width, height;
  bool operator==(const Placed&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Placed& p) {
  return o << "{" << p.left << ", " << p.top << ", " << p.width << ", " << p.height << "}";
}
// World y points up, so the top offset is the gap between the two upper edges. In the column test
// A's upper edge is at 420 in a parent 1000 high, which gives a top of 580. The node must have a
// parent.
Placed Where(Node& n) {
  Rect parent = n.Parent()->Rect().WorldRect();
  Rect r = n.Rect().WorldRect();
  return {r.x - parent.x, parent.yMax() - r.yMax(), r.width, r.height};
}

TEST(Layout, RowSharesSpareRoomByFlexibleWeight) {
  UiSim sim;
  Node& row = UiSim::Box(*sim.canvas, "Row", 0, 0, 1000, 200);
  auto& h = row.AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom. Left 10 and top 30 show up in A's position, and 200 -
  // 30 - 40 leaves the height of 130.
  h.SetPadding({10, 20, 30, 40});
  h.SetSpacing(10);
  h.SetControlChildSize(true, true);
  // Width expansion is off, so only the stated weights share the spare room. Height expansion is
  // on and stretches the children from their preferred 50 to 130.
  h.SetChildForceExpand(false, true);
  Node& a = Child(row, "A", {100, 50});
  Node& b = Child(row, "B", {200, 50}, {1, -1});
  Node& c = Child(row, "C", {100, 50}, {3, -1});
  sim.Frame();
  // Spare room: 1000 - 30 padding - 20 spacing - 400 preferred = 550, split 1:3 between B and C.
  EXPECT_EQ(Where(a), (Placed{10, 30, 100, 130}));
  EXPECT_EQ(Where(b), (Placed{120, 30, 200 + 137.5f, 130}));
  // C starts after B's 337.5 and one spacing, at 467.5. Its 512.5 ends at 980, which is 1000 less
  // the right padding of 20.
  EXPECT_EQ(Where(c), (Placed{120 + 337.5f + 10, 30, 100 + 412.5f, 130}));

  // A label in the row that gets longer takes more of it.
  Node& label = row.AddChild("Label");
  auto& text = label.AddComponent<Text>();
  text.SetWrap(false);
  text.SetText("A");
  sim.Frame();
  float narrow = label.Rect().rect().width;
  text.SetText("A much longer caption");
  sim.Frame();
  // 21 characters against one, so a factor of four holds without knowing exact glyph widths.
  EXPECT_GT(label.Rect().rect().width, narrow * 4);
  label.Destroy();
  sim.Frame();

  // A child that goes inactive leaves the row, which lays out again.
  b.SetActive(false);
  sim.Frame();
  // C moves to where B stood: 10 padding + 100 for A + a single spacing of 10.
  EXPECT_EQ(Where(c).left, 120);
}

TEST(Layout, ColumnWithoutControlKeepsSizesAndAlignsThem) {
  UiSim sim;
  Node& col = UiSim::Box(*sim.canvas, "Col", 0, 0, 600, 1000);
  auto& v = col.AddComponent<VerticalLayoutGroup>();
  v.SetSpacing(20);
  v.SetChildForceExpand(false, false);
  v.SetChildAlignment(Alignment::LowerCenter);
  Node& a = UiSim::Box(col, "A", 0, 0, 200, 100);
  Node& b = UiSim::Box(col, "B", 0, 0, 400, 300);
  sim.Frame();
  // The content is 100 + 20 + 300 = 420 high and sits on the bottom edge, so A's top is at 580.
  // Each box is centred by its own width: (600 - 200) / 2 = 200 here, and 100 for B.
  EXPECT_EQ(Where(a), (Placed{200, 1000 - 420, 200, 100}));
  EXPECT_EQ(Where(b), (Placed{100, 1000 - 300, 400, 300}));
}

TEST(Layout, GridFillsRowsOfFixedColumnsAndFitterSizesTheContent) {
  UiSim sim;
  Node& grid = UiSim::Box(*sim.canvas, "Grid", 0, 2160, 1000, 10);
  // With the pivot on the top edge, the height set by the fitter grows downwards and the top stays
  // at 2160.
  grid.Rect().SetPivot({0, 1});
  auto& g = grid.AddComponent<GridLayoutGroup>();
  g.SetCellSize({200, 100});
  g.SetGridSpacing({10, 20});
  g.SetPadding({5, 5, 5, 5});
  g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
  grid.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                ContentSizeFitter::Fit::PreferredSize);
  std::vector<Node*> cells;
  cells.reserve(7);
  for (int i = 0; i < 7; ++i) cells.push_back(&grid.AddChild("Cell" + std::to_string(i)));
  sim.Frame();
  EXPECT_EQ(Where(*cells[0]), (Placed{5, 5, 200, 100}));
  // Cell 4 is in row 4 / 3 = 1 and column 4 % 3 = 1, so it is one step of 200 + 10 across and one
  // of 100 + 20 down.
  EXPECT_EQ(Where(*cells[4]), (Placed{5 + 210, 5 + 120, 200, 100}));
  EXPECT_EQ(Where(*cells[6]), (Placed{5, 5 + 240, 200, 100}));
  // Three rows: 3 x 100 + 2 x 20 + padding.
  EXPECT_FLOAT_EQ(grid.Rect().rect().height, 350);
  // Ten cells: the first two added fill the third row and the last opens a fourth, so 4 x 100 + 3
  // x 20 + 10 = 470.
  grid.AddChild("Cell7"), grid.AddChild("Cell8"), grid.AddChild("Cell9");
  sim.Frame();
  EXPECT_FLOAT_EQ(grid.Rect().rect().height, 470);
}

TEST(Layout, RebuildLayoutNowMeasuresWithoutWaitingForTheFrame) {
  UiSim sim;
  Node& row = UiSim::Box(*sim.canvas, "Row", 0, 0, 900, 100);
  auto& h = row.AddComponent<HorizontalLayoutGroup>();
  h.SetControlChildSize(true, true);
  Node& a = Child(row, "A", {100, 50});
  Node& b = Child(row, "B", {100, 50});
  // The call names a child, yet its sibling A is measured too, so the rebuild has to reach the row
  // above. The 700 units left over are split evenly: 100 + 350 = 450 each.
  RebuildLayoutNow(b);
  EXPECT_FLOAT_EQ(a.Rect().rect().width, 450);
  EXPECT_FLOAT_EQ(b.Rect().WorldRect().x, 450);
}

TEST(Layout, AspectRatioFitterModes) {
  struct Case {
    AspectRatioFitter::Mode mode;
    float ratio;
    Vec2 expected;
  };
  // The ratio is width over height. With a ratio of 1 in an 800 x 1000 parent, the largest square
  // that fits has side 800 and the smallest that covers it has side 1000.
  const Case cases[] = {
      {AspectRatioFitter::Mode::WidthControlsHeight, 2, {400, 200}},
      {AspectRatioFitter::Mode::HeightControlsWidth, 2, {600, 300}},
      {AspectRatioFitter::Mode::FitInParent, 1, {800, 800}},  // the parent is 800 x 1000
      {AspectRatioFitter::Mode::EnvelopeParent, 1, {1000, 1000}},
  };
  for (const Case& c : cases) {
    UiSim sim;
    Node& parent = UiSim::Box(*sim.canvas, "Parent", 0, 0, 800, 1000);
    Node& n = UiSim::Box(parent, "Child", 0, 0, 400, 300);
    auto& f = n.AddComponent<AspectRatioFitter>();
    f.SetAspectRatio(c.ratio);
    f.SetMode(c.mode);
    sim.Frame();
    EXPECT_EQ(n.Rect().rect().Size(), c.expected) << static_cast<int>(c.mode);
  }
}

TEST(Layout, LabelFitterFollowsItsTextAndWrapsAtItsWidth) {
  UiSim sim;
  Node& label = UiSim::Box(*sim.canvas, "Label", 0, 0, 600, 10);
  auto& text = label.AddComponent<Text>();
  text.SetText("One");
  label.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                 ContentSizeFitter::Fit::PreferredSize);
  sim.Frame();
  float oneLine = label.Rect().rect().height;
  // The box started 10 high, so passing 30 shows that the fitter has set the height.
  EXPECT_GT(oneLine, 30);
  text.SetText("One two three four five six seven eight nine ten eleven twelve thirteen fourteen");
  sim.Frame();
  // Two lines would be about twice as high as one, so 2.5 times calls for a third. The width is
  // unconstrained and stays at 600, which is what forces the wrapping.
  EXPECT_GT(label.Rect().rect().height, oneLine * 2.5f);
}

}  // namespace
