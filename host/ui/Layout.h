#pragma once
// Automatic layout: groups place and size their children in a row, a column or a grid; elements state the
// sizes they want; fitters size a node after its content or an aspect ratio. The layout pass runs in the
// frame's Layout phase and rebuilds only what was marked dirty: a layout that changed, a child that came or
// went, a label whose text changed, a rectangle that was resized. Main thread.
#include "host/scene/Component.h"
#include "host/scene/Geometry.h"

#include <cstdint>
#include <vector>

namespace host::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

// Overrides what a node's content asks for; a negative value leaves that size to the content.
class LayoutElement final : public Component {
 public:
  bool ignoreLayout() const { return _ignore; }
  void SetIgnoreLayout(bool v);
  void SetMin(Vec2 v);
  void SetPreferred(Vec2 v);
  void SetFlexible(Vec2 v);
  Vec2 min() const { return _min; }
  Vec2 preferred() const { return _preferred; }
  Vec2 flexible() const { return _flexible; }

 private:
  bool _ignore = false;
  Vec2 _min{-1, -1}, _preferred{-1, -1}, _flexible{-1, -1};
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Where children sit when they do not fill the group.
enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class LayoutGroup : public Component {
 public:
  const Padding& padding() const { return _padding; }
  void SetPadding(Padding p);
  float spacing() const { return _spacing; }
  void SetSpacing(float s);
  Alignment childAlignment() const { return _alignment; }
  void SetChildAlignment(Alignment a);
  // Children's own sizes (their rectangles) or their preferred sizes; force-expand spreads spare room.
  void SetControlChildSize(bool width, bool height);
  void SetChildForceExpand(bool width, bool height);
  void SetReverseArrangement(bool reverse);

  // Sizes this group asks of its parent along an axis.
  virtual LayoutSizes Measure(Axis axis) = 0;
  // Places the children along an axis (the horizontal pass runs before the vertical one).
  virtual void Arrange(Axis axis) = 0;
  void MarkDirty();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnRectChanged() override;
  // Active children that take part in the layout, in order.
  std::vector<Node*> Children() const;
  // Places a child: `pos` from the group's top left (down for vertical), `size` along the axis.
  void Place(Node& child, Axis axis, float pos, float size);
  float AlignmentFraction(Axis axis) const;

  Padding _padding;
  float _spacing = 0;
  Alignment _alignment = Alignment::UpperLeft;
  bool _controlSize[2] = {false, false};
  bool _expand[2] = {true, true};
  bool _reverse = false;

 private:
  friend std::vector<Node*> DirtyLayoutRoots();
  uint64_t _signature = 0;
  Vec2 _lastSize{-1, -1};
};

// A row (horizontal) or a column (vertical).
class LinearLayoutGroup : public LayoutGroup {
 public:
  LayoutSizes Measure(Axis axis) override;
  void Arrange(Axis axis) override;

 protected:
  explicit LinearLayoutGroup(Axis main) : _main(main) {}

 private:
  Axis _main;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

// Cells of one size, filled row by row (or column by column), optionally a fixed count of columns or rows.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class StartAxis { Horizontal, Vertical };
  Vec2 cellSize() const { return _cell; }
  void SetCellSize(Vec2 size);
  void SetGridSpacing(Vec2 spacing);
  void SetConstraint(Constraint constraint, int count);
  void SetStartAxis(StartAxis axis);

  LayoutSizes Measure(Axis axis) override;
  void Arrange(Axis axis) override;

 private:
  int Columns() const;
  int Rows(int count) const;
  Vec2 _cell{100, 100};
  Vec2 _gap{0, 0};
  Constraint _constraint = Constraint::Flexible;
  int _count = 2;
  StartAxis _start = StartAxis::Horizontal;
};

// Sizes its node after its content's preferred (or minimum) size.
class ContentSizeFitter final : public Component {
 public:
  enum class Fit { Unconstrained, MinSize, PreferredSize };
  void SetFit(Fit horizontal, Fit vertical);
  Fit fit(Axis axis) const { return _fit[static_cast<int>(axis)]; }

 protected:
  void OnEnable() override;

 private:
  Fit _fit[2] = {Fit::Unconstrained, Fit::Unconstrained};
};

// Keeps its node at an aspect ratio (width / height).
class AspectRatioFitter final : public Component {
 public:
  enum class Mode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
  void SetMode(Mode mode);
  void SetAspectRatio(float ratio);
  Mode mode() const { return _mode; }
  float aspectRatio() const { return _ratio; }
  void Apply();

 protected:
  void OnEnable() override;
  void OnRectChanged() override;

 private:
  Mode _mode = Mode::None;
  float _ratio = 1;
  bool _applying = false;
};

// What a node asks of a layout group along an axis: its element's overrides, else its own group's measure,
// else its graphic's preferred size.
LayoutSizes SizesOf(Node& node, Axis axis);

// The nodes whose layouts must be rebuilt: those around what was marked, and groups whose children came or
// went. Clears the marks.
std::vector<Node*> DirtyLayoutRoots();
// Rebuilds the layouts of a subtree.
void RunLayout(Node& root);

}  // namespace host::ui
