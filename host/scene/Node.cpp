/*
 * Keeps the tree of nodes, decides which of them are active, and runs component hooks as that
 * changes. Adding, moving, switching and destroying end in Activate or Deactivate when a node's
 * effective activity changes, and those walk the subtree. Destroy only marks and disables;
 * FreeDestroyed later takes the marked nodes and components out of their lists, runs their last
 * hooks and frees them. Hooks may change the tree while it is being walked, hence the loops by
 * index and the repeated checks of flags.
 */
#include "host/scene/Node.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"

#include <algorithm>

namespace host {

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
  // A subtree dropped by its owner, or freed with its scene, still says goodbye to its components.
  if (_activeInHierarchy) Deactivate();
  MarkDead();
  for (auto& c : _components) c->MarkDead();
  // Runs for the whole subtree before anything is freed, so an OnDestroy can still reach
  // components and nodes beside or below it.
  RunDestroyHooks();
  _children.clear();
  _components.clear();
}

Scene* Node::GetScene() const { return _scene; }

Node& Node::AddChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node& Node::AddChild(NodePtr child, int index) {
  if (!child) throw ArgumentError("AddChild: no node");
  Node& ref = *child;
  child->_parent = this;
  child->SetSceneRecursive(_scene);
  // A negative index or one past the end appends.
  auto pos = index < 0 || index > static_cast<int>(_children.size()) ? _children.end() : _children.begin() + index;
  _children.insert(pos, std::move(child));
  SceneManager::NoteComponentsChanged();  // a moved subtree keeps its components enabled
  ref._rect.MarkDirty();
  if (ref._destroyed) _hasDestroyed = true;
  ref.UpdateActivity();
  return ref;
}

// The index counts after this node has left its old place: in A, B, C, moving A under the same
// parent to index 2 puts it last. Hooks run only if the move changes whether the node is active.
void Node::SetParent(Node& parent, int index) {
  for (const Node* p = &parent; p; p = p->_parent)
    if (p == this) throw ArgumentError("SetParent: a node cannot move into its own subtree");
  NodePtr self;
  if (_parent) {
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Ownership is taken out first, so the erase drops an empty pointer and not this node.
    self = std::move(*it);
    siblings.erase(it);
  } else if (_scene) {
    auto& roots = _scene->_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [this](auto& c) { return c.get() == this; });
    if (it == roots.end()) throw InvalidOperation("SetParent: node not found among its scene's roots");
    self = std::move(*it);
    roots.erase(it);
  } else {
    throw InvalidOperation("SetParent: a free subtree is added with AddChild");
  }
  parent.AddChild(std::move(self), index);
}

// The root of a free subtree has no siblings; it searches its own children, finds nothing and gets
// 0.
int Node::SiblingIndex() const {
  const auto& list = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!_parent && !_scene) return;
  auto& list = _parent ? _parent->_children : _scene->_roots;
  int from = SiblingIndex();
  // The target is the final position: in A, B, C, D, moving A to 2 leaves B, C, D, and inserting
  // at 2 gives B, C, A, D.
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto item = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(item));
  SceneManager::NoteComponentsChanged();  // updates run in tree order
  if (Host::Running()) Host::Current().RequestPaint();
}

// Goes down one name at a time and takes the first live match without backtracking, so of two
// siblings with the same name only the first is searched. An empty path gives this node.
Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    auto name = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& c : at->_children)
      if (c->_name == name && !c->_destroyed) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(at);
}

Node* Node::FindDeep(std::string_view name) const {
  for (auto& c : _children) {
    if (c->_destroyed) continue;
    if (c->_name == name) return c.get();
    if (Node* n = c->FindDeep(name)) return n;
  }
  return nullptr;
}

void Node::Visit(const std::function<bool(Node&)>& visitor) {
  if (!visitor(*this)) return;
  // The size is read anew each time, so children the visitor appends are visited too.
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->Visit(visitor);
}

void Node::SetActive(bool active) {
  if (_activeSelf == active) {
    // A parent still activating reaches this node later: switching it on now lets a sibling's hook use it.
    if (active) UpdateActivity();
    return;
  }
  _activeSelf = active;
  UpdateActivity();
  if (Host::Running()) Host::Current().RequestPaint();
}

// A root follows its scene's loaded flag. A free subtree has neither parent nor scene and stays
// inactive, so its hooks wait until it is added under an active parent.
bool Node::ParentActive() const {
  if (_parent) return _parent->_activeInHierarchy;
  return _scene && _scene->_loaded;
}

void Node::UpdateActivity() {
  bool should = _activeSelf && !_destroyed && ParentActive();
  if (should == _activeInHierarchy) return;
  if (should)
    Activate();
  else
    Deactivate();
}

void Node::Activate() {
  // Set before the hooks, since StartRoutine refuses to run on an inactive node and OnCreate may
  // call it.
  _activeInHierarchy = true;
  // Hooks may add components or children, or deactivate this node again: walk by index and re-check.
  for (size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
    Component& c = *_components[i];
    if (c._destroyed) continue;
    // A component added by an earlier hook already went through Attach on an active node; the
    // flags keep its hooks from running twice.
    if (!c._created) c.RunCreate();
    if (c._enabled && !c._enabledNow && _activeInHierarchy && !c._destroyed) c.RunEnable();
  }
  for (size_t i = 0; i < _children.size() && _activeInHierarchy; ++i) {
    Node& child = *_children[i];
    if (child._activeSelf && !child._destroyed && !child._activeInHierarchy) child.Activate();
  }
}

void Node::Deactivate() {
  // Cleared first, so an OnDisable hook can no longer start a routine.
  _activeInHierarchy = false;
  for (size_t i = 0; i < _components.size(); ++i) {
    Component& c = *_components[i];
    if (c._enabledNow)
      c.RunDisable();
    else
      c.StopAllRoutines();
  }
  for (size_t i = 0; i < _children.size(); ++i)
    if (_children[i]->_activeInHierarchy) _children[i]->Deactivate();
}

void Node::Destroy() {
  if (_destroyed) return;
  // Marks the whole subtree before Deactivate, so lookups made from OnDisable hooks already skip
  // it.
  MarkDestroyed();
  if (_activeInHierarchy) Deactivate();
  // Leaves a trail from the parent up, by which FreeDestroyed finds this node and passes over
  // branches with nothing to free.
  for (Node* p = _parent; p; p = p->_parent) p->_hasDestroyed = true;
  if (_scene && Host::Running()) SceneManager::Get().MarkNeedsFree();
  if (Host::Running()) Host::Current().RequestPaint();
}

void Node::MarkDestroyed() {
  _destroyed = true;
  MarkDead();
  for (auto& c : _components) {
    c->_destroyed = true;
    c->MarkDead();
  }
  for (auto& child : _children) child->MarkDestroyed();
}

void Node::DestroyComponent(Component& component) {
  if (component._destroyed || component._node != this) return;
  // Unlike in Destroy, OnDisable runs before the mark, so the component still counts as alive in
  // its own hook.
  if (component._enabledNow) component.RunDisable();
  component._destroyed = true;
  component.MarkDead();
  for (Node* p = this; p; p = p->_parent) p->_hasDestroyed = true;
  if (_scene && Host::Running()) SceneManager::Get().MarkNeedsFree();
}

void Node::RunDestroyHooks() {
  for (auto& c : _components) c->RunDestroy();
  for (auto& child : _children) child->RunDestroyHooks();
}

void Node::FreeDestroyed() {
  if (!_hasDestroyed) return;
  // Cleared before any hook runs, so that a hook destroying something below here sets it again.
  _hasDestroyed = false;
  std::vector<NodePtr> dead;
  for (auto& c : _children)
    if (c->_destroyed) dead.push_back(std::move(c));
  // The moves above left null pointers behind. Dropping them before the hooks run means that no
  // hook meets a hole in the lists.
  std::erase(_children, nullptr);
  std::vector<std::unique_ptr<Component>> deadComponents;
  for (auto& c : _components)
    if (c->_destroyed) deadComponents.push_back(std::move(c));
  std::erase(_components, nullptr);
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->FreeDestroyed();
  for (auto& c : deadComponents) c->RunDestroy();
  for (auto& n : dead) n->RunDestroyHooks();
  // Freed here, after every hook has run.
}

// Components whose Clone returns null are left out. The copy is inactive while it is built, so no
// activation hook runs.
NodePtr Node::Clone() const {
  auto copy = std::make_unique<Node>(_name);
  copy->_activeSelf = _activeSelf;
  copy->_rect.CopyFrom(_rect);
  for (auto& c : _components)
    if (!c->_destroyed)
      if (auto cloned = c->Clone()) copy->Attach(std::move(cloned));
  for (auto& child : _children)
    if (!child->_destroyed) copy->AddChild(child->Clone());
  return copy;
}

void Node::Attach(std::unique_ptr<Component> component) {
  // The component stays where it is on the heap, so this reference outlives the move and any
  // growth of the vector.
  Component& c = *component;
  c._node = this;
  _components.push_back(std::move(component));
  if (_activeInHierarchy) {
    c.RunCreate();
    // OnCreate may have disabled or destroyed the component, or switched the node off.
    if (c._enabled && _activeInHierarchy && !c._destroyed) c.RunEnable();
  }
}

void Node::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& c : _children) c->SetSceneRecursive(scene);
}

void Node::NotifyRectChanged() {
  for (size_t i = 0; i < _components.size(); ++i) {
    Component& c = *_components[i];
    // Components never activated are passed over, and an exception from one does not keep the
    // others from being told.
    if (!c._created || c._destroyed) continue;
    try {
      c.OnRectChanged();
    } catch (...) {
      log::EscapedError("OnRectChanged on '" + _name + "'", std::current_exception());
    }
  }
}

}  // namespace host
