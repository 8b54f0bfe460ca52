/*
 * Shows a configured text and, if asked, draws one line beneath it. Setup fills the label and
 * records the wish for an underline; enabling the view starts a chain of two routines, the first
 * waiting for the page container, the second for that wish, before the line is drawn. The waits
 * let enabling and setup come in either order.
 */
#include "kits/dynamic-screens-kit/views/TextView.h"

#include "host/core/Log.h"
#include "host/render/TextLayout.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "kits/dynamic-screens-kit/contracts/IDynamicScreenKitCore.h"
#include "kits/dynamic-screens-kit/views/TextStyling.h"

namespace QUV::Kit::DynamicScreens {

// Parts given before setup are used as they are; SpecializedSetup makes those left null.
void TextView::SetTemplate(host::ui::Text* label, host::ui::Image* underline) {
  _label = label;
  _underline = underline;
}

bool TextView::SpecializedSetup(const AssetsGraph*) {
  const auto& parameters = Description.typeParameters;
  TextStyling::RequireKeys(parameters, false);
  if (!_label) {
    auto& labelNode = GetNode().AddChild("Label");
    labelNode.Rect().Stretch();
    _label = &labelNode.AddComponent<host::ui::Text>();
    _label->SetRaycastTarget(false);
  }
  if (!_underline) {
    auto& lineNode = GetNode().AddChild("Underline");
    _underline = &lineNode.AddComponent<host::ui::Image>();
    _underline->SetRaycastTarget(false);
    // Hidden until DrawUnderline has given it a size and a colour.
    lineNode.SetActive(false);
  }
  _baseText = parameters.text.value_or("");
  _capitalization = parameters.capitalization;
  UpdateText();
  TextStyling::ApplyTo(*_label, parameters, GetScaleFactor());
  ApplyCornerRadius(Description);
  if (ApplyBackgroundAsset(Description) && Background()) Background()->SetEnabled(true);
  // Setting the flag releases UnderlineRoutine, which goes on waiting while it is unset and the
  // view lives.
  if (parameters.isUnderlined) _shouldUnderline = parameters.isUnderlined;
  return true;
}

void TextView::UpdateText() {
  if (_label) _label->SetText(TextStyling::Capitalize(_baseText, _capitalization));
}

void TextView::OnEnable() {
  UiElement::OnEnable();
  // _waiting keeps a view that is switched off and on from starting a second wait for the
  // container.
  if (!_underlined && !_waiting) {
    _waiting = true;
    StartRoutine(WaitForManager(AliveToken(), this), "ds-text-underline");
  }
}

// Static, with its own share of the token, because it may outlast the view: the view is touched
// only after *alive has been checked.
host::Routine TextView::WaitForManager(std::shared_ptr<const bool> alive, TextView* view) {
  co_await host::Until([alive, view] { return !*alive || view->PageContainer; });
  if (!*alive) co_return;
  view->_waiting = false;
  // UiElement::Setup stores ReferencesGraph directly after PageContainer, so it is set by now.
  view->ReferencesGraph->RoutineHolder().StartRoutine(UnderlineRoutine(alive, view), "ds-text-underline");
}

host::Routine TextView::UnderlineRoutine(std::shared_ptr<const bool> alive, TextView* view) {
  co_await host::Until([alive, view] { return !*alive || view->_shouldUnderline.has_value(); });
  // Repeated enabling can leave several of these routines waiting; the first to draw sets
  // _underlined and the rest stop here.
  if (!*alive || !*view->_shouldUnderline || view->_underlined) co_return;
  view->DrawUnderline();
}

void TextView::DrawUnderline() {
  if (_label->LayoutNow().LineCount() > 1) {
    host::log::Error("Underline for multi-line text is not supported yet");
    return;
  }
  const host::Vec2 preferred = _label->PreferredSize(GetRectSize().x);
  auto& rect = _underline->GetNode().Rect();
  float x = 0;
  switch (_label->style().align) {
    case host::render::TextAlign::Left:
      rect.SetPivot({0, 1}), rect.SetAnchors({0, 0.5f}, {0, 0.5f}), x = -2;
      break;
    case host::render::TextAlign::Right:
      rect.SetPivot({1, 1}), rect.SetAnchors({1, 0.5f}, {1, 0.5f}), x = -2;
      break;
    default:
      break;
  }
  // The line is 4 units wider than the text and a tenth of the font size thick: text 100 wide at
  // size 20 gives 104 by 2.
  rect.SetSizeDelta({preferred.x + 4, _label->style().size * 0.1f});
  rect.SetAnchoredPosition({x, -preferred.y});
  _underline->SetColor(_label->color());
  _underline->GetNode().SetActive(true);
  _underlined = true;
}

}  // namespace QUV::Kit::DynamicScreens
