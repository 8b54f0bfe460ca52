#pragma once
// A field the user types into: single or multi line, caret that blinks, selection by dragging or with shift
// and the arrows, select-all, copy, cut and paste through the clipboard, a password mode whose text is never
// shown, a character limit, content filters, a placeholder, and an input method's composition shown
// underlined at the caret. What is typed is always shown literally. Main thread.
#include "host/core/Event.h"
#include "host/render/Color.h"
#include "host/ui/Selectable.h"
#include "host/ui/TextEditor.h"

#include <string>

namespace host::ui {

class Text;
class Graphic;
class CustomGraphic;

class InputField final : public Selectable, public SelectHandler, public DragHandler, public PointerClickHandler {
 public:
  enum class LineType { SingleLine, MultiLine };

  // The label that shows the text; its rich text is switched off for good.
  void SetTextComponent(Text* text);
  Text* textComponent() const { return _text.Get(); }
  // Shown while the field is empty.
  void SetPlaceholder(Graphic* placeholder);

  std::string text() const { return _editor.Text(); }
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  void SetContentType(ContentType type);
  ContentType contentType() const { return _type; }
  void SetLineType(LineType type);
  void SetCharacterLimit(size_t limit) { _editor.SetCharacterLimit(limit); }
  void SetCaretColor(render::Color c) { _caretColor = c; }
  void SetSelectionColor(render::Color c) { _selectionColor = c; }
  // Seconds per blink (on and off).
  void SetCaretBlinkRate(float seconds) { _blink = seconds; }

  bool isFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();
  const TextEditor& editor() const { return _editor; }
  const std::string& composition() const { return _composition; }
  // Where the caret stands in window pixels, for placing an input method's candidates.
  host::Rect CaretScreenRect();
  // What the label shows now: bullets for a password, the composition spliced in at the caret.
  std::string DisplayedText() const;

  Event<const std::string&>& OnValueChanged() { return _changed; }
  Event<const std::string&>& OnEndEdit() { return _endEdit; }
  Event<const std::string&>& OnSubmit() { return _submit; }

  void OnPointerDown(PointerEvent& e) override;
  void OnPointerClick(PointerEvent& e) override {}
  void OnInitializePotentialDrag(PointerEvent& e) override { e.useDragThreshold = false; }
  void OnDrag(PointerEvent& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnKey(const KeyDown& key) override;
  void OnText(const std::string& utf8) override;
  void OnComposition(const std::string& utf8, int cursor) override;

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Changed(bool notify);
  void Refresh();
  size_t IndexAt(Vec2 pixel);
  void MoveLine(int direction, bool extend);
  void DrawOverlay(const struct PaintContext& ctx);

  TextEditor _editor;
  ContentType _type = ContentType::Standard;
  LineType _lineType = LineType::SingleLine;
  Ref<Text> _text;
  Ref<Graphic> _placeholder;
  Ref<CustomGraphic> _overlay;
  std::string _composition;
  bool _focused = false;
  bool _caretOn = true;
  double _blinkStart = 0;
  float _blink = 1.0f;
  render::Color _caretColor = render::colors::White;
  render::Color _selectionColor = render::Color::Rgba8(150, 149, 255, 110);
  Event<const std::string&> _changed, _endEdit, _submit;
};

}  // namespace host::ui
