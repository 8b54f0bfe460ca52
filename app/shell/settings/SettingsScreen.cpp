/*
 * Starts the settings tab, fits it to the screen's ratio class and opens its links. On start the
 * view makes its presenter, writes the version and passes the ratio to ManageTarget, which picks a
 * column of the layout table, corrects it for the scale the tab is drawn at and writes it through
 * the pointers the template set. PlaceRows runs last because it reads a height set just before. A
 * tap goes from the view to the presenter and from there to the link opener.
 */
#include "app/shell/settings/SettingsScreen.h"

#include "app/shell/ApplicationGraph.h"
#include "host/device/OpenUrl.h"
#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/Layout.h"
#include "host/ui/Text.h"
#include "kits/base-kit/devices/DeviceManager.h"

#include <optional>

namespace GorrinScripts::SettingsScreen {

using host::Vec2;
using QUV::Kit::BaseKit::ScreenRatio;

namespace {

// One column of the layout table; none keeps the template's value.
struct RatioLayout {
  // The table below fills these fields by position, so a field added or moved here must be added
  // or moved in each column too.
  ScreenRatio ratio;
  float iconWidth, titleSize;
  std::optional<float> headerSpacing;
  float versionSize;
  Vec2 versionBox;
  std::optional<Vec2> rowSize;
  std::optional<float> rowLabelSize;
  std::optional<Vec2> rowLabelPosition;
  Vec2 arrowSize, arrowPosition;
  std::optional<Vec2> blockPosition;
  Vec2 blockOffsetMax, blockOffsetMin;
};

// The order matters: ManageTarget takes the entry at index 1 as its fallback.
const RatioLayout Layouts[] = {
    {ScreenRatio::ratio_4_3,
     153,
     84,
     48,
     54,
     {252, 66},
     Vec2{0, 342},
     90,
     Vec2{90, 0},
     {42, 72},
     {-102, 0},
     Vec2{0, -540},
     {-96, -540},
     {96, 0}},
    {ScreenRatio::ratio_18_9,
     51,
     42,
     std::nullopt,
     27,
     {252, 33},
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {21, 36},
     {-51, 0},
     std::nullopt,
     {-60, -270},
     {60, 0}},
    {ScreenRatio::ratio_16_9,
     51,
     47,
     24,
     27,
     {252, 33},
     Vec2{0, 171},
     54,
     Vec2{45, 0},
     {21, 36},
     {-51, 0},
     Vec2{0, -270},
     {-60, -270},
     {60, 0}},
};

// Multiplies every size in place and leaves empty optionals empty. A new size field must be listed
// here too, or it stays unscaled on a scaled tab.
void ScaleLayout(RatioLayout& l, float k) {
  auto times = [k](auto& v) {
    // Tells an optional from a plain float or Vec2 at compile time; the branch that does not fit
    // the type is discarded.
    if constexpr (requires { v.has_value(); }) {
      if (v) *v = *v * k;
    } else {
      v = v * k;
    }
  };
  times(l.iconWidth), times(l.titleSize), times(l.headerSpacing), times(l.versionSize), times(l.versionBox);
  times(l.rowSize), times(l.rowLabelSize), times(l.rowLabelPosition), times(l.arrowSize), times(l.arrowPosition);
  times(l.blockPosition), times(l.blockOffsetMax), times(l.blockOffsetMin);
}

}  // namespace

std::string VersionLine() { return std::string("V ") + RONDIX_APP_VERSION; }

void SettingsPresenter::Open(const std::string& url) const {
  if (_links.open)
    _links.open(url);
  else
    host::device::OpenUrl(url);
}

void SettingsScreen::OnStart() {
  // Comes first because the click handlers use the presenter without a null test. The presenter
  // copies `_links` here, so later changes to the field do not reach it.
  CreatePresenter();
  if (_appVersion) _appVersion->SetText(VersionLine());
  // A manager set by the template wins; the graph is asked only when there is none and the graph
  // exists.
  if (!_deviceManager && TreskScripts::ApplicationPackage::ApplicationGraph::Exists())
    _deviceManager = TreskScripts::ApplicationPackage::ApplicationGraph::GetDeviceManager();
  _canvasScaler = GetNode().GetComponentInParent<host::ui::CanvasScaler>();
  ManageTarget(_deviceManager ? _deviceManager->GetScreenRatio() : ScreenRatio::ratio_18_9);
}

void SettingsScreen::ManageTarget(ScreenRatio ratio) {
  const RatioLayout* chosen = &Layouts[1];
  for (const auto& l : Layouts)
    if (l.ratio == ratio) chosen = &l;
  // The sizes are meant on the canvas. A tab drawn at a scale (a tablet's screens draw a phone's units at 1.5)
  // takes them divided by it, so they stand on screen at the size they name.
  float drawnAt = 1;
  // Multiplies the horizontal scales from this node up to the root. At 1.5 the 4:3 icon width of
  // 153 becomes 102, which is drawn as 153 again.
  for (const host::Node* n = &GetNode(); n; n = n->Parent()) drawnAt *= n->Rect().localScale().x;
  RatioLayout scaled = *chosen;
  // Works on a copy, so the table stays unscaled for the next call. The test for a positive scale
  // also keeps a zero scale from being divided by.
  if (drawnAt > 0 && drawnAt != 1) ScaleLayout(scaled, 1 / drawnAt);
  const RatioLayout* layout = &scaled;
  if (_vornIconLayoutElement) _vornIconLayoutElement->SetPreferred({layout->iconWidth, layout->iconWidth});
  if (_mainTitle) _mainTitle->SetFontSize(layout->titleSize);
  if (_layoutGroup && layout->headerSpacing) _layoutGroup->SetSpacing(*layout->headerSpacing);
  if (_appVersion) _appVersion->SetFontSize(layout->versionSize);
  if (_version) _version->SetSizeDelta(layout->versionBox);
  for (auto* row : {_termsRectTransform, _policyRectTransform})
    if (row && layout->rowSize) row->SetSizeDelta(*layout->rowSize);
  for (auto* label : {_tosText, _policyText}) {
    if (!label) continue;
    if (layout->rowLabelSize) label->SetFontSize(*layout->rowLabelSize);
    if (layout->rowLabelPosition) label->GetNode().Rect().SetAnchoredPosition(*layout->rowLabelPosition);
  }
  for (auto* arrow : {_termsArrow, _policyArrow}) {
    if (!arrow) continue;
    arrow->SetSizeDelta(layout->arrowSize);
    arrow->SetAnchoredPosition(layout->arrowPosition);
  }
  if (_buttonList) {
    if (layout->blockPosition) _buttonList->SetAnchoredPosition(*layout->blockPosition);
    // With the block stretched over its parent, offsets {-60, -270} and {60, 0} leave 60 free at
    // each side and 270 at the top.
    _buttonList->SetOffsetMax(layout->blockOffsetMax);
    _buttonList->SetOffsetMin(layout->blockOffsetMin);
  }
  PlaceRows();
}

void SettingsScreen::PlaceRows() {
  // The privacy row sits right under the terms row, whatever height the layout gave them.
  if (!_termsRectTransform || !_policyRectTransform) return;
  _termsRectTransform->SetAnchoredPosition({0, 0});
  // Y grows upwards, hence the minus: a terms row 171 high puts the privacy row at -171.
  _policyRectTransform->SetAnchoredPosition({0, -_termsRectTransform->sizeDelta().y});
}

}  // namespace GorrinScripts::SettingsScreen
