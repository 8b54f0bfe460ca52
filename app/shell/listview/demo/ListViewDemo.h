#pragma once
// The static list's own bench: a column of colours with a footer that answers a tap. Reached from no screen of
// the application; `rondix-demo list-view` opens it. Main thread.
#include "app/shell/listview/StaticListView.h"
#include "host/render/Color.h"
#include "host/ui/EventSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace host::ui {
class Image;
class Text;
}  // namespace host::ui

namespace QUV::Labs::UI::ListView::Demo {

class ColorItemView final : public host::Component, public TreskScripts::Catalogue::VisibilityManageableItem {
 public:
  host::ui::Image* _image = nullptr;
  void SetColor(host::render::Color color);
  void SetContentVisibility(bool visible) override;
};

class ColorFooterView final : public host::Component, public host::ui::PointerDownHandler {
 public:
  host::ui::Text* _text = nullptr;
  void SetText(const std::string& text);
  void SetOnClick(std::function<void()> action) { _onClick = std::move(action); }
  void OnPointerDown(host::ui::PointerEvent& event) override;

 private:
  std::function<void()> _onClick;
};

class ColorItemBinder final : public IStaticBinder<ColorItemView, host::render::Color> {
 public:
  explicit ColorItemBinder(std::function<host::NodePtr()> viewTemplate) : _template(std::move(viewTemplate)) {}
  host::NodePtr CreateView() override { return _template(); }
  void Bind(ColorItemView& view, const host::render::Color& model, int position) override;

 private:
  std::function<host::NodePtr()> _template;
};

class ColorFooterBinder final : public IFooterBinder<ColorFooterView, std::string> {
 public:
  explicit ColorFooterBinder(std::function<host::NodePtr()> viewTemplate) : _template(std::move(viewTemplate)) {}
  host::NodePtr CreateView() override { return _template(); }
  void Bind(ColorFooterView& view, const std::string& model) override;
  std::function<void()> _clickAction;

 private:
  std::function<host::NodePtr()> _template;
};

class ListViewDemoMainBehaviour final : public host::Component {
 public:
  StaticListView* _listView = nullptr;
  std::function<host::NodePtr()> _itemTemplate;
  std::function<host::NodePtr()> _footerTemplate;
  std::vector<host::render::Color> _colors;

 protected:
  void OnStart() override;

 private:
  std::unique_ptr<ColorItemBinder> _itemBinder;
  std::unique_ptr<ColorFooterBinder> _footerBinder;
};

}  // namespace QUV::Labs::UI::ListView::Demo
