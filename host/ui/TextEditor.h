#pragma once
// The editing model behind an input field: text, caret and selection counted in code points, with the
// field's character limit and content filter. It knows nothing of pixels. Any thread, one at a time.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace host::ui {

enum class ContentType { Standard, Email, IntegerNumber, Password };

class TextEditor {
 public:
  std::string Text() const;
  // Replaces everything; the caret goes to the end. The limit and filter apply.
  void SetText(std::string_view utf8);
  size_t Length() const { return _text.size(); }

  size_t Caret() const { return _caret; }
  size_t Anchor() const { return _anchor; }
  bool HasSelection() const { return _caret != _anchor; }
  std::pair<size_t, size_t> Selection() const;
  std::string SelectedText() const;
  // Moves the caret; with `extend` the selection grows from the anchor.
  void SetCaret(size_t index, bool extend = false);
  void SelectAll();

  // Replaces the selection; returns false when nothing was accepted.
  bool Insert(std::string_view utf8);
  bool Backspace();
  bool Delete();
  void Left(bool extend);
  void Right(bool extend);
  void Home(bool extend) { SetCaret(0, extend); }
  void End(bool extend) { SetCaret(_text.size(), extend); }

  void SetCharacterLimit(size_t limit) { _limit = limit; }  // 0 for none
  void SetContentType(ContentType type) { _type = type; }
  void SetMultiLine(bool multi) { _multi = multi; }

  // UTF-8 code points, for the field's display.
  static std::u32string Decode(std::string_view utf8);
  static std::string Encode(std::u32string_view text);

 private:
  bool Accepts(char32_t c, size_t at) const;
  std::u32string _text;
  size_t _caret = 0, _anchor = 0;
  size_t _limit = 0;
  ContentType _type = ContentType::Standard;
  bool _multi = false;
};

}  // namespace host::ui
