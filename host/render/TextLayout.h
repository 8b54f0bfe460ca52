#pragma once
// A piece of text set in a box: its measures, its drawing, and the queries an input field and a rich label
// make of it. Building one shapes the text; everything after that is cheap, and a TextLayoutCache keeps them
// between frames. Main thread.
//
// Character indices count code points of the text as shown: the text itself, or for rich text the text
// without its tags. In password mode each bullet stands for one code point, so indices match the real text.
// Positions are in pixels from the box's top left.
#include "host/render/Geometry.h"
#include "host/render/TextStyle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host::render {

class TextLayout {
 public:
  // A width or height of 0 or less leaves that direction unbounded. Text that is not valid UTF-8 has its
  // bad bytes replaced by U+FFFD.
  TextLayout(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  const TextStyle& Style() const { return _style; }
  Size Box() const { return {_boxWidth, _boxHeight}; }
  // The size the text is set at: the style's, or less when shrunk to fit.
  float FontSize() const { return _fontSize; }
  // The text's own extent (as far as it is shown) and where its top left lands in the box.
  Rect Bounds() const;
  int LineCount() const;
  // Some of the text did not fit: it is cut, ellipsized or drawn past the box.
  bool Overflows() const;

  // For layout fitters, at the style's size: the widest line without wrapping, and the height when wrapped
  // at the box's width.
  float PreferredWidth() const;
  float PreferredHeight() const;

  // The link under a point, if the point is on its characters.
  std::optional<std::string> LinkAt(Point p) const;
  // Where the caret stands before character `index` (up to Length()); its width is 0.
  Rect CaretRect(size_t index) const;
  // The caret position nearest to a point.
  size_t IndexAt(Point p) const;
  // One rectangle per line the range [begin, end) covers.
  std::vector<Rect> SelectionRects(size_t begin, size_t end) const;
  size_t Length() const { return _byteOfIndex.size() - 1; }
  // The characters shown (bullets in password mode, without tags for rich text).
  const std::string& Shown() const { return _shown; }

  struct Native;
  Native& Impl() const { return *_native; }

 private:
  size_t ByteOf(size_t index) const;
  size_t IndexOfByte(size_t byte) const;
  Point Offset() const { return {_offsetX, _offsetY}; }

  TextStyle _style;
  float _boxWidth, _boxHeight;
  float _fontSize;
  std::string _shown;
  std::vector<size_t> _byteOfIndex;  // one past the last code point too
  float _offsetX = 0, _offsetY = 0;
  std::unique_ptr<Native> _native;
};

}  // namespace host::render
