/*
 * Keys, typed text and pointer positions edit a TextEditor here, and the result is shown in a
 * separate Text label with an overlay for caret, selection and composition line. The event
 * system's select and deselect calls switch _focused, without which keys, text, composition and
 * drags are ignored. Edits end in Refresh, directly or through Changed, which updates the label
 * and placeholder and restarts the blink. Text still being composed stays outside the editor until
 * OnText commits it, so the label can hold more characters than the editor.
 */
#include "host/ui/InputField.h"

#include "host/core/Host.h"
#include "host/render/Painter.h"
#include "host/render/TextLayout.h"
#include "host/scene/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/Clipboard.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "host/ui/detail/System.h"

#include <cmath>

namespace host::ui {

namespace {
double Now() { return Host::Current().Time().unscaledTime; }
}  // namespace

void InputField::SetTextComponent(Text* text) {
  _text = text;
  if (!text) return;
  // Markup the user types must show as typed, and label positions must match editor positions one
  // to one.
  text->SetRichText(false);
  text->SetRaycastTarget(false);
  // The caret, selection and composition line are drawn over the label, in its box.
  Node& overlay = text->GetNode().AddChild("Caret");
  overlay.Rect().Stretch();
  auto& g = overlay.AddComponent<CustomGraphic>(Guard(this, [this](const PaintContext& ctx) { DrawOverlay(ctx); }));
  g.SetRaycastTarget(false);
  _overlay = &g;
  Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  _placeholder = placeholder;
  Refresh();
}

void InputField::SetText(const std::string& text) {
  _editor.SetText(text);
  // Raised even if the text is the same as before, so a listener that writes back should use
  // SetTextWithoutNotify, or it triggers itself again.
  Changed(true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  _editor.SetText(text);
  Changed(false);
}

void InputField::SetContentType(ContentType type) {
  _type = type;
  _editor.SetContentType(type);
  // These types replace an earlier line type, so a SetLineType meant to differ has to come
  // afterwards.
  if (type == ContentType::Email || type == ContentType::IntegerNumber || type == ContentType::Password)
    SetLineType(LineType::SingleLine);
  Refresh();
}

void InputField::SetLineType(LineType type) {
  _lineType = type;
  _editor.SetMultiLine(type == LineType::MultiLine);
  if (auto* t = _text.Get()) t->SetWrap(type == LineType::MultiLine);
}

std::string InputField::DisplayedText() const {
  // Caret positions count code points, not bytes: a character of two UTF-8 bytes is one position.
  std::u32string shown = TextEditor::Decode(_editor.Text());
  // One bullet for each character keeps caret and hit positions valid.
  if (_type == ContentType::Password) shown.assign(shown.size(), U'\u2022');
  // Composed text appears at the caret: "abcd" with the caret at 2 and "x" in composition shows
  // "abxcd".
  if (!_composition.empty()) shown.insert(_editor.Caret(), TextEditor::Decode(_composition));
  return TextEditor::Encode(shown);
}

void InputField::Changed(bool notify) {
  Refresh();
  if (notify) _changed.Raise(_editor.Text());
}

void InputField::Refresh() {
  // Restarting the blink keeps the caret visible while the user types or moves it.
  _caretOn = true;
  if (_focused && Host::Running()) _blinkStart = Now();
  if (auto* t = _text.Get()) t->SetText(DisplayedText());
  if (auto* p = _placeholder.Get()) p->GetNode().SetActive(_editor.Length() == 0 && _composition.empty());
  if (auto* o = _overlay.Get()) o->SetDirty();
}

void InputField::ActivateInputField() {
  // _focused is not set here; the selection change leads to OnSelect, which sets it if the field
  // is interactable.
  if (auto* es = &ui::detail::Events(); es->Selected() != &GetNode()) es->SetSelected(&GetNode());
}

void InputField::DeactivateInputField() {
  // While the host tears down, the interface system may already be gone.
  auto* es = ui::detail::TryEvents();
  if (es && es->Selected() == &GetNode()) es->SetSelected(nullptr);
}

void InputField::OnSelect() {
  if (!IsInteractable()) return;
  _focused = true;
  Refresh();
}

void InputField::OnDeselect() {
  // A field that was selected while not interactable never gained focus, so it reports no end of
  // editing.
  if (!_focused) return;
  _focused = false;
  _composition.clear();
  // Setting the caret where it already is, without extending, drops the selection.
  _editor.SetCaret(_editor.Caret());
  Refresh();
  _endEdit.Raise(_editor.Text());
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (_focused) DeactivateInputField();
  // The event system skips disabled components, so OnDeselect may not arrive and the flag is
  // cleared here as well.
  _focused = false;
}

size_t InputField::IndexAt(Vec2 pixel) {
  Text* t = _text.Get();
  if (!t) return _editor.Length();
  const render::TextLayout& layout = t->LayoutNow();
  Vec2 local = ScreenToLocal(t->Rect(), pixel);
  host::Rect r = t->Rect().rect();
  float k = t->PixelScale();
  // Local y grows upwards, layout y downwards from the top edge, in scaled pixels. With r.x =
  // -100, yMax = 20 and k = 2, the local point (-90, 15) becomes (20, 10).
  size_t index = layout.IndexAt({(local.x - r.x) * k, (r.yMax() - local.y) * k});
  // The label may include composed text, so its index can exceed the editor's length.
  return std::min(index, _editor.Length());
}

host::Rect InputField::CaretScreenRect() {
  Text* t = _text.Get();
  if (!t) return ScreenBounds(Rect());
  render::Rect c = t->LayoutNow().CaretRect(_editor.Caret());
  float k = t->PixelScale();
  host::Rect r = t->Rect().rect();
  // The reverse of IndexAt: layout pixels are divided by k and measured down from the top edge.
  Vec2 top = LocalToScreen(t->Rect(), {r.x + c.x / k, r.yMax() - c.y / k});
  Vec2 bottom = LocalToScreen(t->Rect(), {r.x + c.x / k, r.yMax() - c.Bottom() / k});
  return {top.x, top.y, 1, bottom.y - top.y};
}

void InputField::OnPointerDown(PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  _editor.SetCaret(IndexAt(e.position));
  Refresh();
}

void InputField::OnDrag(PointerEvent& e) {
  if (!_focused) return;
  // Extending keeps the other end of the selection where the press put the caret.
  _editor.SetCaret(IndexAt(e.position), true);
  Refresh();
}

void InputField::MoveLine(int direction, bool extend) {
  Text* t = _text.Get();
  // With a single line, up goes to its start and down to its end.
  if (!t || _lineType == LineType::SingleLine) return direction < 0 ? _editor.Home(extend) : _editor.End(extend);
  const render::TextLayout& layout = t->LayoutNow();
  render::Rect caret = layout.CaretRect(_editor.Caret());
  // Half a caret height beyond the caret lands inside the neighbouring line: with y = 40 and
  // height 20, up probes 30 and down 70.
  float y = direction < 0 ? caret.y - caret.height / 2 : caret.Bottom() + caret.height / 2;
  _editor.SetCaret(std::min(layout.IndexAt({caret.x, y}), _editor.Length()), extend);
}

void InputField::OnKey(const KeyDown& k) {
  if (!_focused) return;
  bool password = _type == ContentType::Password;
  bool changed = false;
  switch (k.key) {
    case Key::Left:
      _editor.Left(k.shift);
      break;
    case Key::Right:
      _editor.Right(k.shift);
      break;
    case Key::Up:
      MoveLine(-1, k.shift);
      break;
    case Key::Down:
      MoveLine(1, k.shift);
      break;
    case Key::Home:
      _editor.Home(k.shift);
      break;
    case Key::End:
      _editor.End(k.shift);
      break;
    case Key::Backspace:
      changed = _editor.Backspace();
      break;
    case Key::Delete:
      changed = _editor.Delete();
      break;
    case Key::Enter:
      if (_lineType == LineType::MultiLine && !k.control) {
        changed = _editor.Insert("\n");
        break;
      } else {
        // A submit listener may destroy this field, so the text is copied, the Ref is checked
        // afterwards, and the return skips the Changed call below.
        Ref<InputField> self(this);
        std::string text = _editor.Text();
        _submit.Raise(text);
        if (self) DeactivateInputField();
        return;
      }
    case Key::A:
      if (k.control) _editor.SelectAll();
      break;
    case Key::C:
      // A password never leaves the field.
      if (k.control && !password && _editor.HasSelection()) CurrentClipboard().Set(_editor.SelectedText());
      break;
    case Key::X:
      if (k.control && !password && _editor.HasSelection()) {
        CurrentClipboard().Set(_editor.SelectedText());
        // Inserting nothing replaces the selection with nothing, which completes the cut.
        changed = _editor.Insert("");
      }
      break;
    case Key::V:
      if (k.control) changed = _editor.Insert(CurrentClipboard().Get());
      break;
    default:
      break;
  }
  // Runs for caret moves too, so they refresh the overlay, but only a changed text is announced.
  Changed(changed);
}

void InputField::OnText(const std::string& utf8) {
  if (!_focused) return;
  // Cleared before the refresh, or the committed text would be shown twice.
  _composition.clear();
  Changed(_editor.Insert(utf8));
}

void InputField::OnComposition(const std::string& utf8, int) {
  if (!_focused) return;
  // Composing over a selection replaces it as typing would; an empty composition leaves it alone.
  if (!utf8.empty() && _editor.HasSelection()) _editor.Insert("");
  _composition = utf8;
  Refresh();
}

void InputField::OnUpdate() {
  if (!_focused || _blink <= 0) return;
  // Visible in the first half of each period: with _blink = 1, an elapsed 1.7 leaves 0.7 and hides
  // the caret. The overlay is repainted only when this flips.
  bool on = std::fmod(Now() - _blinkStart, static_cast<double>(_blink)) < _blink / 2;
  if (on != _caretOn) {
    _caretOn = on;
    if (auto* o = _overlay.Get()) o->SetDirty();
  }
}

void InputField::DrawOverlay(const PaintContext& ctx) {
  Text* t = _text.Get();
  if (!_focused || !t) return;
  const render::TextLayout& layout = t->LayoutNow();
  auto& p = ctx.painter;
  render::Point o{ctx.box.x, ctx.box.y};
  // Layout rectangles start at the label's corner and are already in window pixels, so they need
  // only an offset.
  auto shift = [&](render::Rect r) { return render::Rect{r.x + o.x, r.y + o.y, r.width, r.height}; };
  size_t caret = _editor.Caret();
  if (_editor.HasSelection()) {
    auto [b, e] = _editor.Selection();
    for (auto& r : layout.SelectionRects(b, e)) p.FillRect(shift(r), ctx.Fade(_selectionColor));
  }
  if (!_composition.empty()) {
    size_t n = TextEditor::Decode(_composition).size();
    float thickness = std::max(1.f, 2 * ctx.scale);
    for (auto& r : layout.SelectionRects(caret, caret + n)) {
      render::Rect line = shift(r);
      p.FillRect({line.x, line.Bottom() - thickness, line.width, thickness}, ctx.Fade(t->EffectiveColor()));
    }
    // The caret is drawn behind the composed text: at 2 with three composed characters, it shows
    // at 5.
    caret += n;
  }
  if (_caretOn && !_editor.HasSelection()) {
    render::Rect c = shift(layout.CaretRect(caret));
    // At least one pixel wide, so it does not vanish at small scales, and centred on the gap
    // between characters.
    float w = std::max(1.f, 3 * ctx.scale);
    p.FillRect({c.x - w / 2, c.y, w, c.height}, ctx.Fade(_caretColor));
  }
}

}  // namespace host::ui
