#pragma once
// A plain list for short lists: one item view per entry inside a vertical layout container, reusing the views
// it already has when filled again, with an optional header and footer, and the content of items outside the
// visible area hidden. Long lists use the recycler instead. Main thread.
#include "app/shell/widgets/ScrollListVisibilityHandler.h"
#include "app/shell/widgets/VisibilityManageableItem.h"
#include "host/core/Errors.h"
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"

#include <map>
#include <memory>
#include <vector>

namespace host::ui {
class ContentSizeFitter;
class ScrollRect;
}  // namespace host::ui

namespace QUV::Labs::UI::ListView {

// Makes item views and fills them: a view is a component on the root of the subtree CreateView builds.
template <class View, class Model>
class IStaticBinder {
 public:
  virtual ~IStaticBinder() = default;
  virtual host::NodePtr CreateView() = 0;
  virtual void Bind(View& view, const Model& model, int position) = 0;
};

template <class View, class Model>
class IFooterBinder {
 public:
  virtual ~IFooterBinder() = default;
  virtual host::NodePtr CreateView() = 0;
  virtual void Bind(View& view, const Model& model) = 0;
};

template <class View, class Model>
class IHeaderBinder {
 public:
  virtual ~IHeaderBinder() = default;
  virtual host::NodePtr CreateView() = 0;
  virtual void Bind(View& view, const Model& model) = 0;
};

class StaticListView final : public host::Component {
 public:
  host::ui::ScrollRect* InternalScrollRect = nullptr;
  host::Node* InternalTransform = nullptr;  // the container with its vertical layout group
  host::ui::ContentSizeFitter* ContentSizeFitter = nullptr;
  host::RectTransform* ViewPortRectTransform = nullptr;

  template <class View, class Model>
  void Populate(IStaticBinder<View, Model>& staticBinder, const std::vector<Model>& dataEntries);

  template <class View, class Model>
  void AddFooter(IFooterBinder<View, Model>& footerBinder, const Model& data) {
    if (_footerRectTransform) return;
    host::Node& node = Park(footerBinder.CreateView());
    footerBinder.Bind(ViewOf<View>(node), data);
    _footerRectTransform = &node.Rect();
    Display(*_footerRectTransform, -1);
  }
  void RemoveFooter() { Remove(_footerRectTransform); }

  template <class View, class Model>
  void AddHeader(IHeaderBinder<View, Model>& headerBinder, const Model& data) {
    if (_headerRectTransform) return;
    host::Node& node = Park(headerBinder.CreateView());
    headerBinder.Bind(ViewOf<View>(node), data);
    _headerRectTransform = &node.Rect();
    Display(*_headerRectTransform, 0);
  }
  void RemoveHeader() { Remove(_headerRectTransform); }

  void OnScrollValueChanged(host::Vec2 position);

 protected:
  void OnCreate() override;

 private:
  // A new view waits under the list itself, inactive, until it is displayed.
  host::Node& Park(host::NodePtr view);
  template <class View>
  static View& ViewOf(host::Node& node) {
    View* view = node.GetComponent<View>();
    if (!view) throw host::ArgumentError("A list view's template must carry its view component");
    return *view;
  }
  // Takes the container's children off for reuse, ordered from the last item to the first; past `keep` of
  // them, the rest are destroyed. The header and the footer are put aside.
  std::vector<host::Node*> TakeItemsForReuse(size_t keep);
  void Display(host::RectTransform& rect, int index);
  void Remove(host::RectTransform*& element);
  void Finish();

  host::RectTransform* _footerRectTransform = nullptr;
  host::RectTransform* _headerRectTransform = nullptr;
  TreskScripts::Utils::ScrollListVisibilityHandler::Items _items;
  std::unique_ptr<TreskScripts::Utils::ScrollListVisibilityHandler> _itemVisibilityHandler;
  host::Subscription _scrolled;
};

template <class View, class Model>
void StaticListView::Populate(IStaticBinder<View, Model>& staticBinder, const std::vector<Model>& dataEntries) {
  std::vector<host::Node*> kept = TakeItemsForReuse(dataEntries.size());
  _items.clear();
  for (size_t i = 0; i < dataEntries.size(); ++i) {
    host::Node& node = i < kept.size() ? *kept[i] : Park(staticBinder.CreateView());
    staticBinder.Bind(ViewOf<View>(node), dataEntries[i], static_cast<int>(i));
    if (auto* item = dynamic_cast<TreskScripts::Catalogue::VisibilityManageableItem*>(&ViewOf<View>(node)))
      _items[item] = &node.Rect();
    Display(node.Rect(), -1);
  }
  Finish();
}

}  // namespace QUV::Labs::UI::ListView
