#pragma once
// Scenes and their manager. A scene is a list of root nodes built by a registered C++ function. Loading
// is additive and completes on a later frame (its operation's isDone turns true); loading runs every
// OnCreate in hierarchy order, then every OnStart in the same order. Unloading frees the scene's nodes.
// Nodes marked to survive move to a scene that is never unloaded.
#include "host/core/Event.h"
#include "host/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

class Scene {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  bool Loaded() const { return _loaded; }
  Node& AddRoot(std::string name);
  Node& AddRoot(NodePtr root);
  size_t RootCount() const { return _roots.size(); }
  Node& Root(size_t index) const { return *_roots.at(index); }
  // The first root of that name, or nullptr.
  Node* FindRoot(std::string_view name) const;
  // Frees every other root at once, newest first: a composition root lets go of what was built from its
  // services before they go with it.
  void FreeRootsExcept(const Node& keep);

 private:
  friend class Node;
  friend class SceneManager;
  std::string _name;
  std::vector<NodePtr> _roots;
  bool _loaded = false;
};

struct SceneOperation {
  bool isDone = false;
  Scene* scene = nullptr;
};

class SceneManager {
 public:
  // The running host's manager.
  static SceneManager& Get();
  SceneManager();
  ~SceneManager();

  using Builder = std::function<void(Scene&)>;
  void Register(std::string name, Builder builder);

  // Builds the scene on the next frame, before any OnStart of that frame.
  std::shared_ptr<SceneOperation> LoadAdditive(const std::string& name);
  // Builds and activates the scene inside the call (the first scene of the program, tests).
  Scene& LoadNow(const std::string& name);
  // Frees the scene's nodes at the end of the frame.
  std::shared_ptr<SceneOperation> Unload(const std::string& name);

  Scene* Find(std::string_view name) const;
  Scene* ActiveScene() const { return _active; }
  void SetActiveScene(Scene& scene) { _active = &scene; }
  // Moves a root node into the scene that survives every unload.
  void DontDestroyOnLoad(Node& node);
  // Loaded scenes in load order, the surviving scene first once it exists.
  const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }

  // Frame steps; the manager registers them with the host.
  void RunStarts();
  // The steps keep the components they run between frames, so an idle frame does not walk every node.
  // A component was enabled before its first OnStart: the next start step looks for it.
  static void NoteUnstarted();
  // Components were enabled, disabled or started, or nodes moved: the next update step collects afresh.
  static void NoteComponentsChanged();
  void RunUpdates();
  void FreeDestroyed();
  void MarkNeedsFree() { _needsFree = true; }

 private:
  Scene& Build(const std::string& name);
  void FreeScenes();
  void CollectComponents(std::vector<Component*>& out, bool started);
  static void CollectComponents(Node& node, std::vector<Component*>& out, bool started);
  void Broadcast(const std::function<void(Component&)>& hook);

  std::vector<std::pair<std::string, Builder>> _builders;
  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _active = nullptr;
  std::vector<std::pair<std::string, std::shared_ptr<SceneOperation>>> _toLoad, _toUnload;
  std::vector<Component*> _snapshot;
  std::vector<Component*> _updated;  // the started components, in tree order, as last collected
  bool _needsFree = false;
  Event<Scene&> _sceneLoaded;
  std::vector<Subscription> _subscriptions;
};

}  // namespace host
