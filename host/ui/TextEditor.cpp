/*
 * Edits text held as one char32_t per code point, so caret and selection are plain indexes, and
 * UTF-8 appears only on the way in and out. Insert is where the limit and the filter apply;
 * SetText and the removal of a selection go through it too. Changing the limit or type leaves
 * existing text as it is until the next insertion. Both _caret and _anchor stay within 0 and the
 * text's length.
 */
#include "host/ui/TextEditor.h"

#include <algorithm>

namespace host::ui {

std::u32string TextEditor::Decode(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one.
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A bad byte yields one U+FFFD and decoding resumes at the very next byte, so E2 82 cut off at
    // the end gives two.
    if (n == 0 || i + n > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask strips the length bits, and each continuation byte then adds six. For E2 82 AC: 2,
    // then 0x82, then 0x20AC.
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    bool bad = false;
    for (int k = 1; k < n; ++k) {
      auto cont = static_cast<unsigned char>(s[i + k]);
      if ((cont & 0xC0) != 0x80) bad = true;
      c = (c << 6) | (cont & 0x3F);
    }
    if (bad) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += n;
  }
  return out;
}

std::string TextEditor::Encode(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string TextEditor::Text() const { return Encode(_text); }

void TextEditor::SetText(std::string_view utf8) {
  _text.clear();
  // Reset before inserting, since Insert would otherwise replace a range that no longer exists.
  _caret = _anchor = 0;
  Insert(utf8);
}

std::pair<size_t, size_t> TextEditor::Selection() const {
  // The caret lies before the anchor when selecting backwards, so the pair is put in order.
  return {std::min(_caret, _anchor), std::max(_caret, _anchor)};
}

std::string TextEditor::SelectedText() const {
  auto [b, e] = Selection();
  return Encode(std::u32string_view(_text).substr(b, e - b));
}

void TextEditor::SetCaret(size_t index, bool extend) {
  _caret = std::min(index, _text.size());
  if (!extend) _anchor = _caret;
}

void TextEditor::SelectAll() {
  _anchor = 0;
  _caret = _text.size();
}

bool TextEditor::Accepts(char32_t c, size_t at) const {
  // Line breaks are settled before the content type is looked at; other control characters, tab
  // included, are refused for every type.
  if (c == '\n' || c == '\r') return _multi && c == '\n';
  if (c < 0x20 || c == 0x7F) return false;
  switch (_type) {
    case ContentType::Standard:
    case ContentType::Password:
      return true;
    case ContentType::IntegerNumber:
      return (c >= '0' && c <= '9') || (c == '-' && at == 0);
    case ContentType::Email: {
      static constexpr std::u32string_view allowed = U"!#$%&'*+-/=?^_`{|}~.@";
      bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      return alnum || allowed.find(c) != std::u32string_view::npos;
    }
  }
  return false;
}

bool TextEditor::Insert(std::string_view utf8) {
  auto [b, e] = Selection();
  std::u32string incoming = Decode(utf8);
  std::u32string accepted;
  // The selection is about to go, so it does not count: limit 10, length 8 and 3 selected leave
  // room for 5. The inner min stops the unsigned subtraction wrapping when the text is already
  // over the limit.
  size_t room = _limit ? _limit - std::min(_limit, _text.size() - (e - b)) : incoming.size();
  for (char32_t c : incoming) {
    if (accepted.size() >= room) break;
    if (c == '\r') continue;
    // The position counts accepted characters only, so " -5" put at the start of an integer field
    // keeps its minus: the space is dropped and the minus still lands at 0.
    if (Accepts(c, b + accepted.size())) accepted.push_back(c);
  }
  // With a selection, empty input still erases it and returns true; Backspace and Delete rely on
  // this.
  if (accepted.empty() && b == e) return false;
  _text.replace(b, e - b, accepted);
  _caret = _anchor = b + accepted.size();
  return true;
}

bool TextEditor::Backspace() {
  if (HasSelection()) return Insert("");
  if (_caret == 0) return false;
  _text.erase(_caret - 1, 1);
  _anchor = --_caret;
  return true;
}

bool TextEditor::Delete() {
  if (HasSelection()) return Insert("");
  if (_caret >= _text.size()) return false;
  _text.erase(_caret, 1);
  return true;
}

void TextEditor::Left(bool extend) {
  // A plain arrow key first collapses the selection to its edge: with 2 to 5 selected, Left goes
  // to 2 and Right to 5.
  if (!extend && HasSelection()) return SetCaret(Selection().first);
  SetCaret(_caret > 0 ? _caret - 1 : 0, extend);
}

void TextEditor::Right(bool extend) {
  if (!extend && HasSelection()) return SetCaret(Selection().second);
  // May point one past the end; SetCaret pulls it back.
  SetCaret(_caret + 1, extend);
}

}  // namespace host::ui
