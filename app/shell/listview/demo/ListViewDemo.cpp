#include "app/shell/listview/demo/ListViewDemo.h"

#include "host/core/Log.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace QUV::Labs::UI::ListView::Demo {

void ColorItemView::SetColor(host::render::Color color) {
  if (_image) _image->SetColor(color);
}

// The row keeps its place in the layout; only what it shows comes and goes.
void ColorItemView::SetContentVisibility(bool visible) {
  if (_image) _image->SetEnabled(visible);
}

void ColorFooterView::SetText(const std::string& text) {
  if (_text) _text->SetText(text);
}

void ColorFooterView::OnPointerDown(host::ui::PointerEvent&) {
  if (_onClick) _onClick();
}

void ColorItemBinder::Bind(ColorItemView& view, const host::render::Color& model, int) { view.SetColor(model); }

void ColorFooterBinder::Bind(ColorFooterView& view, const std::string& model) {
  view.SetText(model);
  view.SetOnClick(_clickAction);
}

void ListViewDemoMainBehaviour::OnStart() {
  _itemBinder = std::make_unique<ColorItemBinder>(_itemTemplate);
  _footerBinder = std::make_unique<ColorFooterBinder>(_footerTemplate);
  _footerBinder->_clickAction = [] { host::log::Info("Footer has been clicked"); };
  _listView->AddFooter(*_footerBinder, std::string("Footer"));
  _listView->Populate(*_itemBinder, _colors);
}

}  // namespace QUV::Labs::UI::ListView::Demo
