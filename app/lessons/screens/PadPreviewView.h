#pragma once
// A small picture of the pad grid on a lesson's row: three columns of four square cells that fit the row,
// each lit or dark. Main thread.
#include "host/render/Color.h"
#include "host/scene/Component.h"
#include "host/scene/Geometry.h"

#include <vector>

namespace host::ui {
class GridLayoutGroup;
class Image;
}  // namespace host::ui

namespace GorrinScripts::Lessons::ListScreen {

enum class PadPreviewState { Disable = 0, Enable = 1 };

class PadPreviewView final : public host::Component {
 public:
  static constexpr int NbCols = 3, NbRows = 4;

  // One state per cell, in cell order; ArgumentError when the counts differ.
  void SetPadPreview(const std::vector<PadPreviewState>& padStates, bool isLessonUnlocked);

  // Set by the template.
  host::render::Color _colorActive, _colorInactive;
  std::vector<host::ui::Image*> Pads;
  host::Vec2 _spacing{0, 0};

 protected:
  void OnCreate() override;
  void OnRectChanged() override;

 private:
  host::ui::GridLayoutGroup* _gridLayoutGroup = nullptr;
};

}  // namespace GorrinScripts::Lessons::ListScreen
