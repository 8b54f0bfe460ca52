#include "host/scene/Scene.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"

#include <algorithm>
#include <utility>

namespace host {

namespace {
constexpr const char* SurvivingSceneName = "DontDestroyOnLoad";
}

Scene::~Scene() {
  // Deactivate everything first, so that no OnDisable sees a half-freed scene.
  _loaded = false;
  for (auto& r : _roots) r->UpdateActivity();
  // Newest first: what was built from a composition root's services goes before the root that owns them.
  // Each root leaves the list before it goes, so that what its hooks ask of the scene finds only live roots.
  while (!_roots.empty()) {
    NodePtr last = std::move(_roots.back());
    _roots.pop_back();
    last.reset();
  }
}

void Scene::FreeRootsExcept(const Node& keep) {
  std::vector<NodePtr> gone;
  for (auto& r : _roots)
    if (r.get() != &keep) gone.push_back(std::move(r));
  std::erase(_roots, nullptr);
  while (!gone.empty()) gone.pop_back();
}

Node& Scene::AddRoot(std::string name) { return AddRoot(std::make_unique<Node>(std::move(name))); }

Node& Scene::AddRoot(NodePtr root) {
  if (!root) throw ArgumentError("AddRoot: no node");
  Node& ref = *root;
  root->_parent = nullptr;
  root->SetSceneRecursive(this);
  _roots.push_back(std::move(root));
  ref.UpdateActivity();
  return ref;
}

Node* Scene::FindRoot(std::string_view name) const {
  for (auto& r : _roots)
    if (r->Name() == name && !r->Destroyed()) return r.get();
  return nullptr;
}

SceneManager& SceneManager::Get() { return Host::Current().Slot<SceneManager>(); }

namespace {
struct ComponentChanges {
  bool unstarted = true;
  bool any = true;
};
}  // namespace

void SceneManager::NoteUnstarted() {
  if (Host::Running()) Host::Current().Slot<ComponentChanges>().unstarted = true;
}

void SceneManager::NoteComponentsChanged() {
  if (Host::Running()) Host::Current().Slot<ComponentChanges>().any = true;
}

SceneManager::SceneManager() {
  Host& host = Host::Current();
  _subscriptions.push_back(host.AddPhase(Phase::Start, [this] { RunStarts(); }));
  _subscriptions.push_back(host.AddPhase(Phase::Update, [this] { RunUpdates(); }));
  _subscriptions.push_back(host.AddPhase(Phase::Free, [this] { FreeDestroyed(); }));
  _subscriptions.push_back(host.FocusChanged().Subscribe(
      [this](bool focused) { Broadcast([focused](Component& c) { c.OnFocus(focused); }); }));
  _subscriptions.push_back(
      host.PauseChanged().Subscribe([this](bool paused) { Broadcast([paused](Component& c) { c.OnPause(paused); }); }));
  // The scenes hold what was built from the host's other slots (services kept by a kit or a registry), so
  // they go while those still stand, whichever slot was made first.
  _subscriptions.push_back(host.WindingDown().Subscribe([this] { FreeScenes(); }));
}

SceneManager::~SceneManager() {
  _subscriptions.clear();
  FreeScenes();
}

void SceneManager::FreeScenes() {
  // Newest first, the surviving scene last; each leaves the list before it goes.
  while (!_scenes.empty()) {
    std::unique_ptr<Scene> last = std::move(_scenes.back());
    _scenes.pop_back();
    if (_active == last.get()) _active = nullptr;
    last.reset();
  }
}

void SceneManager::Register(std::string name, Builder builder) {
  _builders.emplace_back(std::move(name), std::move(builder));
}

Scene& SceneManager::Build(const std::string& name) {
  auto it = std::find_if(_builders.begin(), _builders.end(), [&](auto& b) { return b.first == name; });
  if (it == _builders.end()) throw ArgumentError("No scene is registered as '" + name + "'");
  auto scene = std::make_unique<Scene>(name);
  Scene& ref = *scene;
  _scenes.push_back(std::move(scene));
  it->second(ref);  // builds the roots while the scene is not yet loaded: no hook runs
  ref._loaded = true;
  for (size_t i = 0; i < ref._roots.size(); ++i) ref._roots[i]->UpdateActivity();
  if (!_active) _active = &ref;
  // Every OnStart of the scene, in the same order as the OnCreates.
  std::vector<Component*> starts;
  for (size_t i = 0; i < ref._roots.size(); ++i)
    ref._roots[i]->Visit([&](Node& n) {
      if (!n.ActiveInHierarchy()) return false;
      for (size_t c = 0; c < n.ComponentCount(); ++c) starts.push_back(&n.ComponentAt(c));
      return true;
    });
  for (Component* c : starts)
    if (!c->_started && c->ActiveAndEnabled()) c->RunStart();
  _sceneLoaded.Raise(ref);
  Host::Current().RequestPaint();
  return ref;
}

std::shared_ptr<SceneOperation> SceneManager::LoadAdditive(const std::string& name) {
  auto op = std::make_shared<SceneOperation>();
  _toLoad.emplace_back(name, op);
  return op;
}

Scene& SceneManager::LoadNow(const std::string& name) { return Build(name); }

std::shared_ptr<SceneOperation> SceneManager::Unload(const std::string& name) {
  auto op = std::make_shared<SceneOperation>();
  op->scene = Find(name);
  if (!op->scene) throw ArgumentError("Scene '" + name + "' is not loaded");
  _toUnload.emplace_back(name, op);
  _needsFree = true;
  return op;
}

Scene* SceneManager::Find(std::string_view name) const {
  for (auto& s : _scenes)
    if (s->Name() == name) return s.get();
  return nullptr;
}

void SceneManager::DontDestroyOnLoad(Node& node) {
  if (node.Parent()) throw ArgumentError("Only a root node can survive scene changes");
  Scene* surviving = Find(SurvivingSceneName);
  if (!surviving) {
    _scenes.insert(_scenes.begin(), std::make_unique<Scene>(SurvivingSceneName));
    surviving = _scenes.front().get();
    surviving->_loaded = true;
  }
  Scene* from = node.GetScene();
  if (from == surviving) return;
  NodePtr owned;
  if (from) {
    auto& roots = from->_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &node; });
    if (it == roots.end()) throw InvalidOperation("DontDestroyOnLoad: node not found among its scene's roots");
    owned = std::move(*it);
    roots.erase(it);
  }
  if (!owned) throw InvalidOperation("DontDestroyOnLoad: the node belongs to no scene");
  owned->SetSceneRecursive(surviving);
  surviving->_roots.push_back(std::move(owned));
  NoteComponentsChanged();
}

// Runs every frame over the whole tree, so it recurses directly rather than through a visitor.
void SceneManager::CollectComponents(Node& node, std::vector<Component*>& out, bool started) {
  if (!node.ActiveInHierarchy()) return;
  for (size_t c = 0; c < node.ComponentCount(); ++c) {
    Component& comp = node.ComponentAt(c);
    if (comp._enabledNow && comp._started == started) out.push_back(&comp);
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) CollectComponents(node.Child(i), out, started);
}

void SceneManager::CollectComponents(std::vector<Component*>& out, bool started) {
  out.clear();
  for (auto& scene : _scenes) {
    if (!scene->_loaded) continue;
    for (size_t i = 0; i < scene->_roots.size(); ++i) CollectComponents(*scene->_roots[i], out, started);
  }
}

void SceneManager::RunStarts() {
  auto loads = std::move(_toLoad);
  _toLoad.clear();
  for (auto& [name, op] : loads) {
    try {
      op->scene = &Build(name);
    } catch (...) {
      log::EscapedError("loading scene " + name, std::current_exception());
    }
    op->isDone = true;
  }
  // A component enabled by one of these starts is noted again, and started in the next frame.
  if (!std::exchange(Host::Current().Slot<ComponentChanges>().unstarted, false)) return;
  // Nodes are only freed in the last phase, so the snapshot's pointers stay valid through this one.
  CollectComponents(_snapshot, false);
  auto snapshot = _snapshot;
  for (Component* c : snapshot)
    if (!c->_started && c->ActiveAndEnabled()) c->RunStart();
}

void SceneManager::RunUpdates() {
  // Nothing is freed before the last phase, and what is freed was disabled first, so the kept pointers
  // are valid whenever no change was noted.
  if (std::exchange(Host::Current().Slot<ComponentChanges>().any, false)) CollectComponents(_updated, true);
  auto snapshot = _updated;
  for (Component* c : snapshot) {
    if (!c->ActiveAndEnabled()) continue;
    try {
      c->OnUpdate();
    } catch (...) {
      log::EscapedError("OnUpdate on '" + c->GetNode().Name() + "'", std::current_exception());
    }
  }
}

void SceneManager::Broadcast(const std::function<void(Component&)>& hook) {
  std::vector<Component*> all;
  CollectComponents(all, true);
  std::vector<Component*> unstarted;
  CollectComponents(unstarted, false);
  all.insert(all.end(), unstarted.begin(), unstarted.end());
  for (Component* c : all) {
    if (!c->ActiveAndEnabled()) continue;
    try {
      hook(*c);
    } catch (...) {
      log::EscapedError("focus or pause hook", std::current_exception());
    }
  }
}

void SceneManager::FreeDestroyed() {
  auto unloads = std::move(_toUnload);
  _toUnload.clear();
  for (auto& [name, op] : unloads) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == op->scene; });
    if (it != _scenes.end()) {
      std::unique_ptr<Scene> dying = std::move(*it);
      _scenes.erase(it);
      if (_active == dying.get()) _active = nullptr;
      for (auto& s : _scenes)
        if (!_active && s->Name() != SurvivingSceneName) _active = s.get();
      dying.reset();
    }
    op->isDone = true;
  }
  // Hooks of freed nodes may destroy more; a few passes settle it, the rest waits for the next frame.
  for (int pass = 0; pass < 4 && _needsFree; ++pass) {
    _needsFree = false;
    for (size_t s = 0; s < _scenes.size(); ++s) {
      Scene& scene = *_scenes[s];
      std::vector<NodePtr> dead;
      for (auto& r : scene._roots)
        if (r->Destroyed()) dead.push_back(std::move(r));
      std::erase(scene._roots, nullptr);
      for (auto& r : scene._roots) r->FreeDestroyed();
      for (auto& n : dead) n->RunDestroyHooks();
    }
  }
}

}  // namespace host
