#pragma once
// Node: one element of a scene. A parent owns its children and components. Destroy marks a node dead at
// once (its Refs read null, its components are disabled) and frees it in the frame's last phase, so code
// running inside the node's own handlers stays valid until it returns. A node in a scene is never freed at
// any other moment; a subtree that belongs to no scene (a template being built) is an ordinary object.
#include "host/scene/Component.h"
#include "host/scene/RectTransform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Scene;
class Node;
using NodePtr = std::unique_ptr<Node>;

class Node final : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // --- hierarchy
  Node* Parent() const { return _parent; }
  Scene* GetScene() const;
  size_t ChildCount() const { return _children.size(); }
  Node& Child(size_t index) const { return *_children.at(index); }
  Node& AddChild(std::string name);
  // Adopts a subtree (a template's result). Activation hooks run if it becomes active.
  Node& AddChild(NodePtr child, int index = -1);
  // Moves this node under another parent (not into its own subtree).
  void SetParent(Node& parent, int index = -1);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // A descendant by a path of names ("Footer/Record"), or nullptr.
  Node* Find(std::string_view path) const;
  // The first descendant of that name, depth first, or nullptr.
  Node* FindDeep(std::string_view name) const;
  // Visits this node and its descendants, depth first; return false from the visitor to skip a subtree.
  void Visit(const std::function<bool(Node&)>& visitor);

  // --- activity
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // --- lifetime
  void Destroy();
  bool Destroyed() const { return _destroyed; }
  // A copy of this subtree with its look: components that can clone themselves, names, rectangles and
  // activity. The copy belongs to no scene until it is added somewhere.
  NodePtr Clone() const;

  // --- components
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : _children)
      if ((includeInactive || child->_activeSelf) && !child->_destroyed)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    for (auto& child : _children)
      if ((includeInactive || child->_activeSelf) && !child->_destroyed)
        child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->_parent)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  size_t ComponentCount() const { return _components.size(); }
  Component& ComponentAt(size_t index) const { return *_components.at(index); }
  // Disables the component now and frees it at the end of the frame.
  void DestroyComponent(Component& component);

  RectTransform& Rect() { return _rect; }
  const RectTransform& Rect() const { return _rect; }
  // Tells every component that the rectangle changed (called by the layout pass).
  void NotifyRectChanged();

 private:
  friend class Scene;
  friend class SceneManager;
  void Attach(std::unique_ptr<Component> component);
  void UpdateActivity();
  void Activate();
  void Deactivate();
  void MarkDestroyed();
  void SetSceneRecursive(Scene* scene);
  bool ParentActive() const;
  void FreeDestroyed();  // frees destroyed children and components, running OnDestroy
  void RunDestroyHooks();

  std::string _name;
  Node* _parent = nullptr;
  Scene* _scene = nullptr;
  std::vector<NodePtr> _children;
  std::vector<std::unique_ptr<Component>> _components;
  RectTransform _rect{*this};
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroyed = false;
  bool _hasDestroyed = false;  // something below is waiting to be freed
};

}  // namespace host
