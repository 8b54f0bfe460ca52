#include "app/pads/fxarea/FxAreaView.h"

#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/pads/fx/FxManager.h"
#include "app/theme/Colors.h"
#include "host/render/Painter.h"
#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "host/ui/Ui.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/localization-kit/ILocalizationManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace GorrinScripts::Fx {

using host::Vec2;
using Analytics = TreskScripts::Event::EventManager::E::FxFilterAnalytics;

namespace {

// About a quarter of a second of movement at the frame rate: long enough to show the stroke, short enough to
// follow the finger rather than draw with it.
constexpr size_t TrailLength = 16;

Analytics AnalyticsOf(FxFilter filter) {
  switch (filter) {
    case FxFilter::Filter:
      return Analytics::Filter;
    case FxFilter::Flanger:
      return Analytics::Flanger;
    case FxFilter::Reverb:
      return Analytics::Reverb;
    case FxFilter::Delay:
      return Analytics::Delay;
  }
  throw std::out_of_range("filter");
}

int IndexOf(FxFilter filter) {
  const auto& list = FxUtils::FiltersList;
  auto it = std::find(list.begin(), list.end(), filter);
  if (it == list.end()) throw std::out_of_range("filter");
  return static_cast<int>(it - list.begin());
}

struct AxisKeys {
  const char* x;
  const char* y;
};

AxisKeys AxisKeysOf(FxFilter filter) {
  switch (filter) {
    case FxFilter::Filter:
      return {"fx_axis_filter_x", "fx_axis_filter_y"};
    case FxFilter::Flanger:
      return {"fx_axis_flanger_x", "fx_axis_flanger_y"};
    case FxFilter::Reverb:
      return {"fx_axis_reverb_x", "fx_axis_reverb_y"};
    case FxFilter::Delay:
      return {"fx_axis_delay_x", "fx_axis_delay_y"};
  }
  throw std::out_of_range("filter");
}

}  // namespace

const char* FxNameKey(FxFilter filter) {
  switch (filter) {
    case FxFilter::Filter:
      return "gorrin_screen_fx_type_filter";
    case FxFilter::Flanger:
      return "gorrin_screen_fx_type_flanger";
    case FxFilter::Reverb:
      return "gorrin_screen_fx_type_reverb";
    case FxFilter::Delay:
      return "gorrin_screen_fx_type_delay";
  }
  throw std::out_of_range("filter");
}

FxAreaPresenter::FxAreaPresenter(FxAreaContract::View* view, FxManager* fxManager,
                                 TreskScripts::Event::EventManager* eventManager,
                                 TreskScripts::Event::AmplitudeSender* amplitudeManager,
                                 QUV::Kit::LocalizationKit::ILocalizationManager* localizationManager)
    : _view(view),
      _fxManager(fxManager),
      _eventManager(eventManager),
      _amplitudeManager(amplitudeManager),
      _localizationManager(localizationManager) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull("FxAreaPresenter", view, fxManager, eventManager,
                                                       amplitudeManager, localizationManager);
}

void FxAreaPresenter::OnEffectCursorMove(Vec2 p) { _fxManager->PlaceEffect(_currentFilter, p.x, p.y); }

void FxAreaPresenter::ChangeFilter(int index) {
  _currentFilter = FxUtils::FiltersList.at(static_cast<size_t>(index));
  _fxManager->SetCurrentEffect(_currentFilter);
  Refresh();
  _eventManager->FxFilterChosen(AnalyticsOf(_currentFilter));
  _amplitudeManager->FXTypeClicked(AnalyticsOf(_currentFilter));
}

void FxAreaPresenter::OnNextFilterClicked() {
  const int n = static_cast<int>(FxUtils::FiltersList.size());
  const int next = IndexOf(_currentFilter) + 1;
  ChangeFilter(next == n ? 0 : next);
}

void FxAreaPresenter::OnPreviousFilterClicked() {
  const int current = IndexOf(_currentFilter);
  ChangeFilter(current == 0 ? static_cast<int>(FxUtils::FiltersList.size()) - 1 : current - 1);
}

void FxAreaPresenter::OnHoldClicked() {
  const bool wasHeld = _fxManager->IsEffectHold(_currentFilter);
  const bool hold = !wasHeld;
  _fxManager->SetEffectHold(_currentFilter, hold);
  _view->SetFilterHoldStatus(hold);
  if (_fxManager->IsEffectActive(_currentFilter) == wasHeld) _fxManager->SetEffectActive(_currentFilter, hold);
}

void FxAreaPresenter::OnCursorDown() { _fxManager->SetEffectActive(_currentFilter, true); }

void FxAreaPresenter::OnCursorUp() {
  if (!_fxManager->IsEffectHold(_currentFilter)) _fxManager->SetEffectActive(_currentFilter, false);
}

void FxAreaPresenter::Refresh() {
  _currentFilter = _fxManager->GetCurrentEffect();
  IndexOf(_currentFilter);
  const auto [x, y] = _fxManager->GetEffectPosition(_currentFilter);
  _view->ResetEffectCursor({x, y});
  _view->SetFilterName(_localizationManager->GetLocalizedValue(FxNameKey(_currentFilter)));
  _view->SetFilterHoldStatus(_fxManager->IsEffectHold(_currentFilter));
}

void FxAreaView::OnCreate() { BuildPresenter(); }

void FxAreaView::BuildPresenter() {
  if (!_presenter)
    _presenter =
        std::make_unique<FxAreaPresenter>(this, fxManager, eventManager, amplitudeManager, localizationManager);
}

void FxAreaView::Refresh() {
  BuildPresenter();
  FitZone();
  _presenter->Refresh();
}

// Before the cursor is placed, so that its position is read in the zone's final size.
void FxAreaView::FitZone() {
  if (!touchZone) return;
  auto& zone = touchZone->Rect();
  if (!_zoneRest) _zoneRest = Vec2{zone.sizeDelta().y, zone.anchoredPosition().y};
  const float lift = std::max(0.f, GetNode().Rect().anchoredPosition().y - footerRestY - footerMargin);
  zone.SetSizeDelta({zone.sizeDelta().x, _zoneRest->x + lift});
  zone.SetAnchoredPosition({zone.anchoredPosition().x, _zoneRest->y - lift});
}

void FxAreaView::HandleCursorDown() { _presenter->OnCursorDown(); }
void FxAreaView::HandleCursorUp() { _presenter->OnCursorUp(); }
void FxAreaView::HandleFilterNext() { _presenter->OnNextFilterClicked(); }
void FxAreaView::HandleFilterPrevious() { _presenter->OnPreviousFilterClicked(); }
void FxAreaView::HandleHoldClick() { _presenter->OnHoldClicked(); }

// A held effect keeps sounding where the cursor was left, so the whole area says so: the switch lights up,
// the cursor is filled and carries the lock, and the zone's edge brightens.
void FxAreaView::SetFilterHoldStatus(bool holding) {
  _holding = holding;
  namespace colors = theme::colors;
  const auto white = colors::White;
  if (holdButtonIcon) {
    holdButtonIcon->SetText(holding ? "lock" : "lock_open");
    holdButtonIcon->SetColor(holding ? colors::Ground : white);
  }
  if (holdButtonBackground) {
    holdButtonBackground->SetColor(holding ? white : colors::Surface);
    holdButtonBackground->SetOutline(4, holding ? white : white.WithAlpha(0.3f));
  }
  if (cursor) {
    cursor->SetColor(white.WithAlpha(holding ? 0.55f : 0.18f));
    cursor->SetOutline(holding ? 8.f : 6.f, holding ? white : white.WithAlpha(0.85f));
  }
  if (cursorLock) cursorLock->GetNode().SetActive(holding);
  if (zoneBackground) zoneBackground->SetOutline(3, holding ? white.WithAlpha(0.7f) : colors::Edge);
}

void FxAreaView::SetFilterName(const std::string& name) {
  if (currentFxLabel) currentFxLabel->SetText(name);
}

// The cursor's position from the area's pivot (its bottom centre), as the effect formulas read it.
Vec2 FxAreaView::CursorLocal() const {
  const auto& c = cursorTransform->Rect();
  const host::Rect r = cursorArea->Rect().rect();
  return {r.x + c.anchorMin().x * r.width + c.anchoredPosition().x,
          r.y + c.anchorMin().y * r.height + c.anchoredPosition().y};
}

Vec2 FxAreaView::CursorEffectPosition() const {
  const host::Rect r = cursorArea->Rect().rect();
  if (r.width <= 0 || r.height <= 0) return {0.5f, 0.5f};
  const Vec2 p = CursorLocal();
  return {std::clamp((p.x + 0.5f * r.width) / r.width, 0.f, 1.f), std::clamp(1 - p.y / r.height, 0.f, 1.f)};
}

void FxAreaView::ResetEffectCursor(Vec2 audioPosition) {
  if (cursorArea && cursorArea->Rect().rect().width > 0)
    Place(audioPosition);
  else if (ActiveAndEnabled())
    StartRoutine(PlaceWhenSized(this, audioPosition), "PlaceCursor");
}

host::Routine FxAreaView::PlaceWhenSized(FxAreaView* self, Vec2 position) {
  co_await host::Until([self] { return self->cursorArea->Rect().rect().width > 0; });
  self->Place(position);
}

void FxAreaView::Place(Vec2 a) {
  const host::Rect r = cursorArea->Rect().rect();
  if (cursorTrail) cursorTrail->SetActive(false);
  _trail.clear();
  cursorTransform->Rect().SetAnchoredPosition({(a.x - 0.5f) * r.width, -(a.y - 0.5f) * r.height});
  if (cursorTrail) cursorTrail->SetActive(true);
}

// The effect's position grows rightwards and downwards, so each axis names its direction with its value.
void FxAreaView::ShowReadout() {
  if (!xReadout || !yReadout || !fxManager || !localizationManager) return;
  const FxFilter filter = fxManager->GetCurrentEffect();
  const Vec2 at = CursorEffectPosition();
  const auto percent = [](float v) { return static_cast<int>(std::lround(v * 100)); };
  if (_readoutFilter == filter && percent(at.x) == percent(_readoutAt.x) && percent(at.y) == percent(_readoutAt.y))
    return;
  _readoutFilter = filter;
  _readoutAt = at;
  const AxisKeys keys = AxisKeysOf(filter);
  xReadout->SetText(fmt::format("{} \u2192 {} %", localizationManager->GetLocalizedValue(keys.x), percent(at.x)));
  yReadout->SetText(fmt::format("{} \u2193 {} %", localizationManager->GetLocalizedValue(keys.y), percent(at.y)));
}

void FxAreaView::OnUpdate() {
  if (!cursorTransform || !cursorArea || !_presenter) return;
  ShowReadout();
  const Vec2 now = cursorTransform->Rect().anchoredPosition();
  if (now.x == _lastCursor.x && now.y == _lastCursor.y) {
    if (!_trail.empty()) _trail.pop_front();  // the trail catches up with a cursor at rest
  } else {
    _lastCursor = now;
    _trail.push_back(CursorLocal());
    if (_trail.size() > TrailLength) _trail.pop_front();
    _presenter->OnEffectCursorMove(CursorEffectPosition());
  }
  if (face) face->SetDirty();
  if (cursorTrail)
    if (auto* paint = cursorTrail->GetComponent<host::ui::CustomGraphic>()) paint->SetDirty();
}

namespace {

// A point of the field at (u, v), both 0 to 1 from its top left, in the painter's pixels.
host::render::Point At(const host::render::Rect& box, float u, float v) {
  return {box.x + u * box.width, box.y + v * box.height};
}

}  // namespace

// The trail fades from the cursor back to where the finger was a moment ago.
void FxAreaView::PaintTrail(const host::ui::PaintContext& context) const {
  if (_trail.size() < 2 || !cursorArea) return;
  const host::Rect r = cursorArea->Rect().rect();
  if (r.width <= 0 || r.height <= 0) return;
  std::vector<host::render::Point> points;
  std::vector<float> alphas;
  for (size_t i = 0; i < _trail.size(); ++i) {
    points.push_back(At(context.box, (_trail[i].x + 0.5f * r.width) / r.width, 1 - _trail[i].y / r.height));
    alphas.push_back(context.alpha * 0.6f * static_cast<float>(i + 1) / static_cast<float>(_trail.size()));
  }
  context.painter.StrokePolyline(points, 28 * context.scale, theme::colors::White, alphas);
}

// Each effect's face draws what it does to the sound at the cursor's values, quietly, under the cursor:
// the filter's response, the flanger's sweep, the reverb's room and the delay's echoes.
void FxAreaView::PaintFace(const host::ui::PaintContext& context) const {
  if (!fxManager || !cursorArea) return;
  const host::render::Rect& box = context.box;
  if (box.Empty()) return;
  const Vec2 at = CursorEffectPosition();
  const auto ink = context.Fade(theme::colors::Quiet.WithAlpha(0.5f));
  const float line = 3 * context.scale;
  std::vector<host::render::Point> points;
  constexpr int Steps = 96;
  switch (fxManager->GetCurrentEffect()) {
    case FxFilter::Filter: {
      // A resonant low pass whose knee follows x and whose peak rises with y.
      const float cutoff = 0.06f + 0.9f * at.x, q = 0.7f + 3.f * at.y;
      for (int i = 0; i <= Steps; ++i) {
        const float u = static_cast<float>(i) / Steps, w = u / cutoff;
        const float gain = 1 / std::sqrt((1 - w * w) * (1 - w * w) + (w / q) * (w / q));
        points.push_back(At(box, u, 1 - std::clamp(0.42f * std::pow(gain, 0.6f), 0.f, 0.96f)));
      }
      context.painter.StrokePolyline(points, line, ink);
      break;
    }
    case FxFilter::Flanger: {
      // The sweep: faster across x, wider down y, with its delayed copy beside it.
      const float cycles = 1 + 5 * at.x, depth = 0.08f + 0.38f * at.y;
      for (float shift : {0.f, 0.35f}) {
        points.clear();
        for (int i = 0; i <= Steps; ++i) {
          const float u = static_cast<float>(i) / Steps;
          const float s = std::sin(2 * std::numbers::pi_v<float> * (cycles * u + shift));
          points.push_back(At(box, u, 0.5f - depth * s));
        }
        context.painter.StrokePolyline(points, line, shift == 0 ? ink : ink.WithAlpha(ink.a * 0.45f));
      }
      break;
    }
    case FxFilter::Reverb: {
      // The room: walls that reach out with x and ring on, fading slower, with y.
      const float size = 0.25f + 0.75f * at.x, ring = 0.25f + 0.6f * at.y;
      float alpha = ink.a;
      for (int k = 0; k < 4 && alpha > 0.02f; ++k, alpha *= ring) {
        const float f = size * (0.4f + 0.2f * static_cast<float>(k));
        const host::render::Rect wall{box.x + box.width * (0.5f - f / 2), box.y + box.height * (0.5f - f / 2),
                                      box.width * f, box.height * f};
        context.painter.StrokeRoundedRect(wall, host::render::CornerRadii::All(12 * context.scale), line,
                                          ink.WithAlpha(alpha));
      }
      break;
    }
    case FxFilter::Delay: {
      // The echoes: further apart with x, each quieter than the last by the feedback y sets.
      const float gap = 0.08f + 0.3f * at.x, keep = 0.3f + 0.6f * at.y, bar = 8 * context.scale;
      float level = 0.9f;
      for (float u = 0.02f; u <= 0.99f && level > 0.04f; u += gap, level *= keep) {
        const host::render::Point top = At(box, u, 1 - level);
        context.painter.FillRoundedRect({top.x - bar / 2, top.y, bar, box.Bottom() - top.y},
                                        host::render::CornerRadii::All(bar / 2), ink.WithAlpha(ink.a * (0.4f + level)));
      }
      break;
    }
  }
}

void CursorTeleportation::OnUpdate() {
  if (!fxArea || !cursor || !worldLimitRectTransform) return;
  auto& events = host::ui::Ui::Get().Events();
  std::optional<host::ui::PointerEvent> pointer;
  if (_pressed) {
    pointer = events.Pointer(_pointer);
    if (!pointer) {
      fxArea->HandleCursorUp();
      _pressed = false;
      _pointer = -1;
      return;
    }
  } else {
    // The first pointer that lands on the touch zone takes the area; other fingers keep playing pads.
    for (const auto& p : events.Pointers()) {
      host::Node* hit = events.Raycast(p.position);
      if (hit && hit->Name() == TouchZoneName) {
        pointer = p;
        _pointer = p.pointerId;
        _pressed = true;
        fxArea->HandleCursorDown();
        break;
      }
    }
    if (!_pressed) return;
  }
  // In the area's own units, kept within the limits, then as an offset from the area's centre.
  const host::Vec2 local = host::ui::ScreenToLocal(worldLimitRectTransform->Rect(), pointer->position);
  const host::Rect limits = worldLimitRectTransform->Rect().rect();
  const host::Vec2 clamped = FxUtils::ClampVector3InRect(local, limits);
  cursor->Rect().SetAnchoredPosition(
      {clamped.x - (limits.x + 0.5f * limits.width), clamped.y - (limits.y + 0.5f * limits.height)});
}

}  // namespace GorrinScripts::Fx
