#pragma once
// A label. Its text is shown exactly as written unless rich text is switched on, so text that comes from a
// user or a server can never smuggle markup in; only labels the program writes itself turn it on. Sizes are
// in local units and scale with the canvas. Main thread.
#include "host/render/TextStyle.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"

#include <memory>
#include <string>

namespace host::render {
class TextLayout;
}

namespace host::ui {

class Text : public Graphic, public PointerClickHandler {
 public:
  Text();
  ~Text() override;

  const std::string& text() const { return _text; }
  void SetText(std::string text);
  // The style's colour is ignored: the graphic's colour paints the text.
  const render::TextStyle& style() const { return _style; }
  void SetStyle(const render::TextStyle& style);
  void SetFontSize(float size);
  void SetWeight(int weight);
  void SetAlignment(render::TextAlign align, render::VerticalAlign vertical = render::VerticalAlign::Middle);
  void SetRichText(bool on);
  void SetShrinkToFit(bool on, float minSize = 8);
  void SetOverflow(render::Overflow overflow);
  void SetWrap(bool wrap);

  // A link of rich text was clicked; carries its id.
  Event<const std::string&>& LinkClicked() { return _linkClicked; }

  // What a reader sees: the text without its tags.
  std::string ShownText() const;

  // The layout as last painted, in pixels from the box's top left, and how many pixels a local unit is; for
  // an input field's caret. Null before the first paint.
  const render::TextLayout* Layout() const { return _layout.get(); }
  float PixelScale() const { return _pixelScale; }
  // The layout for the current rectangle, built now if it is out of date.
  const render::TextLayout& LayoutNow();

  Vec2 PreferredSize(float width) const override;
  void Paint(const PaintContext& context) override;
  void OnPointerClick(PointerEvent& e) override;
  std::unique_ptr<Component> Clone() const override;

 private:
  const render::TextLayout& Build(float pixelScale);

  std::string _text;
  render::TextStyle _style;
  std::shared_ptr<const render::TextLayout> _layout;
  float _pixelScale = 1;
  Event<const std::string&> _linkClicked;
};

}  // namespace host::ui
