#include "host/core/Host.h"
#include "host/scene/Scene.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace host;

namespace {

struct Sim {
  SimulatedClock* clock = new SimulatedClock();
  Host host{std::unique_ptr<ClockSource>(clock)};
  SceneManager& scenes = SceneManager::Get();
  void Frame() {
    clock->Advance(1.0 / 60);
    host.RunFrame();
  }
};

// Records every hook it sees, prefixed with its label.
struct Recorder : Component {
  std::vector<std::string>* log;
  std::string label;
  Recorder(std::vector<std::string>* l, std::string name) : log(l), label(std::move(name)) {}
  void Add(const char* hook) { log->push_back(label + "." + hook); }
  void OnCreate() override { Add("create"); }
  void OnEnable() override { Add("enable"); }
  void OnStart() override { Add("start"); }
  void OnUpdate() override { Add("update"); }
  void OnDisable() override { Add("disable"); }
  void OnDestroy() override { Add("destroy"); }
  void OnFocus(bool f) override { Add(f ? "focus" : "blur"); }
};

// A button whose click handler destroys the screen it is on and starts another.
struct SelfDestroyingButton : Component {
  Node* screen = nullptr;
  Event<> clicked;
  Subscription sub;
  int* clicks;
  explicit SelfDestroyingButton(int* c) : clicks(c) {}
  void OnCreate() override {
    sub = clicked.Subscribe([this] {
      ++*clicks;
      screen->Destroy();
      GetNode().GetScene()->AddRoot("NextScreen");
    });
  }
};

Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame();
  }
}

struct Looper : Component {
  int ticks = 0;
  void OnEnable() override { StartRoutine(Forever(&ticks)); }
};

}  // namespace

TEST(Scene, LoadingRunsEveryCreateThenEveryStartInHierarchyOrder) {
  std::vector<std::string> log;  // outlives the host, whose shutdown still logs hooks
  Sim sim;
  sim.scenes.Register("Pad", [&](Scene& s) {
    auto& graph = s.AddRoot("Graph");
    graph.AddComponent<Recorder>(&log, "graph");
    auto& screen = s.AddRoot("Screen");
    screen.AddChild("Button").AddComponent<Recorder>(&log, "button");
    auto& hidden = screen.AddChild("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(&log, "hidden");
  });
  auto op = sim.scenes.LoadAdditive("Pad");
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(log.empty());
  sim.Frame();
  ASSERT_TRUE(op->isDone);
  EXPECT_EQ(log, (std::vector<std::string>{"graph.create", "graph.enable", "button.create", "button.enable",
                                           "graph.start", "button.start", "graph.update", "button.update"}));
  log.clear();
  op->scene->Root(1).Find("Hidden")->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"hidden.create", "hidden.enable"}));
  sim.Frame();
  EXPECT_EQ(log[2], "hidden.start");
}

TEST(Scene, DestroyFromOwnHandlerIsDeferredAndRefsReadNullAtOnce) {
  std::vector<std::string> log;  // outlives the host, whose shutdown still logs hooks
  Sim sim;
  int clicks = 0;
  Scene* scene = nullptr;
  sim.scenes.Register("Main", [&](Scene& s) {
    scene = &s;
    auto& screen = s.AddRoot("Screen");
    screen.AddComponent<Recorder>(&log, "screen");
    auto& button = screen.AddChild("Button").AddComponent<SelfDestroyingButton>(&clicks);
    button.screen = &screen;
  });
  sim.scenes.LoadNow("Main");
  Node* screen = scene->FindRoot("Screen");
  Ref<Node> screenRef = screen;
  auto* button = screen->Find("Button")->GetComponent<SelfDestroyingButton>();
  Ref<Component> buttonRef = button;
  log.clear();
  button->clicked.Raise();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(screenRef);
  EXPECT_FALSE(buttonRef);
  EXPECT_EQ(log, std::vector<std::string>{"screen.disable"});
  EXPECT_NE(scene->FindRoot("NextScreen"), nullptr);
  sim.Frame();
  EXPECT_EQ(log.back(), "screen.destroy");
  EXPECT_EQ(scene->RootCount(), 1u);
}

TEST(Scene, RoutinesStopWithTheirOwnerAndUnloadFreesTheScene) {
  std::vector<std::string> log;  // outlives the host, whose shutdown still logs hooks
  Sim sim;
  Looper* looper = nullptr;
  sim.scenes.Register("A", [&](Scene& s) { looper = &s.AddRoot("Loop").AddComponent<Looper>(); });
  sim.scenes.Register("B", [&](Scene& s) { s.AddRoot("Other").AddComponent<Recorder>(&log, "b"); });
  sim.scenes.LoadNow("A");
  sim.scenes.LoadAdditive("B");
  sim.Frame();
  sim.Frame();
  EXPECT_EQ(looper->ticks, 3);
  looper->GetNode().SetActive(false);
  sim.Frame();
  EXPECT_EQ(looper->ticks, 3);
  EXPECT_EQ(sim.host.Routines().Count(), 0u);
  looper->GetNode().SetActive(true);  // OnEnable starts it again, first step at once
  EXPECT_EQ(looper->ticks, 4);

  auto op = sim.scenes.Unload("B");
  sim.Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(sim.scenes.Find("B"), nullptr);
  EXPECT_EQ(log.back(), "b.destroy");
  EXPECT_EQ(sim.scenes.ActiveScene(), sim.scenes.Find("A"));
}

TEST(Scene, SurvivingNodesOutliveTheirSceneAndHearFocus) {
  std::vector<std::string> log;  // outlives the host, whose shutdown still logs hooks
  Sim sim;
  sim.scenes.Register("Launch", [&](Scene& s) {
    s.AddRoot("Graph").AddComponent<Recorder>(&log, "graph");
    s.AddRoot("Loader").AddComponent<Recorder>(&log, "loader");
  });
  Scene& launch = sim.scenes.LoadNow("Launch");
  sim.scenes.DontDestroyOnLoad(*launch.FindRoot("Graph"));
  sim.scenes.Unload("Launch");
  sim.Frame();
  log.clear();
  sim.host.SetFocus(false);
  sim.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"graph.blur", "graph.update"}));
}

TEST(Scene, HandlersMayUnsubscribeOthersAndErrorsEndOnlyTheirCall) {
  Event<int> ev;
  std::vector<int> seen;
  Subscription second;
  auto first = ev.Subscribe([&](int v) {
    seen.push_back(v);
    second.Reset();
    throw std::runtime_error("handler failed");
  });
  second = ev.Subscribe([&](int v) { seen.push_back(v * 10); });
  auto third = ev.Subscribe([&](int v) { seen.push_back(v * 100); });
  ev.Raise(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 100}));
  rondix::test::ExpectEscapedErrors(1);
  first.Reset();
  ev.Raise(2);
  EXPECT_EQ(seen.back(), 200);
}

TEST(Scene, CloneCopiesTheLookAndRectangles) {
  Sim sim;
  struct Look : Component {
    int colour = 0;
    std::unique_ptr<Component> Clone() const override {
      auto c = std::make_unique<Look>();
      c->colour = colour;
      return c;
    }
  };
  Node root("Pad");
  root.Rect().SetSizeDelta({80, 40});
  root.AddComponent<Look>().colour = 7;
  root.AddChild("Label").AddComponent<Look>().colour = 3;
  NodePtr copy = root.Clone();
  EXPECT_EQ(copy->GetComponent<Look>()->colour, 7);
  EXPECT_EQ(copy->Find("Label")->GetComponent<Look>()->colour, 3);
  EXPECT_EQ(copy->Rect().sizeDelta(), (Vec2{80, 40}));
}

TEST(RectTransform, AnchorsPivotAndStretchGiveWorldCorners) {
  Node root("Canvas");
  root.Rect().SetRootRect({400, 800});
  Node& panel = root.AddChild("Panel");
  panel.Rect().Stretch(10, 20, 30, 40);
  EXPECT_EQ(panel.Rect().WorldRect(), (Rect{10, 20, 360, 740}));
  Node& corner = panel.AddChild("Corner");
  corner.Rect().SetAnchors({1, 1}, {1, 1});
  corner.Rect().SetPivot({1, 1});
  corner.Rect().SetSizeDelta({50, 60});
  EXPECT_EQ(corner.Rect().WorldRect(), (Rect{320, 700, 50, 60}));
  corner.Rect().SetLocalScale({2, 2});
  EXPECT_EQ(corner.Rect().WorldRect(), (Rect{270, 640, 100, 120}));
  EXPECT_TRUE(corner.Rect().ContainsWorldPoint({300, 700}));
  root.Rect().SetRootRect({800, 800});
  EXPECT_EQ(corner.Rect().WorldRect(), (Rect{670, 640, 100, 120}));
}

// The update step keeps the components it ran between frames; each kind of change must still reach it.
TEST(Scene, UpdatesFollowEveryChangeOfTheTreeBetweenFrames) {
  std::vector<std::string> log;  // outlives the host, whose shutdown still logs hooks
  Sim sim;
  Scene* scene = nullptr;
  sim.scenes.Register("Main", [&](Scene& s) {
    scene = &s;
    auto& root = s.AddRoot("Root");
    root.AddChild("A").AddComponent<Recorder>(&log, "a");
    root.AddChild("B").AddComponent<Recorder>(&log, "b");
  });
  sim.scenes.LoadNow("Main");
  Node& root = scene->Root(0);
  Node& a = *root.Find("A");
  Node& b = *root.Find("B");
  auto frame = [&] {
    log.clear();
    sim.Frame();
    return log;
  };
  using Log = std::vector<std::string>;
  EXPECT_EQ(frame(), (Log{"a.update", "b.update"}));
  EXPECT_EQ(frame(), (Log{"a.update", "b.update"}));
  b.SetSiblingIndex(0);
  EXPECT_EQ(frame(), (Log{"b.update", "a.update"}));
  a.AddChild("C").AddComponent<Recorder>(&log, "c");
  EXPECT_EQ(frame(), (Log{"c.start", "b.update", "a.update", "c.update"}));
  a.SetActive(false);
  EXPECT_EQ(frame(), (Log{"b.update"}));
  a.SetActive(true);
  a.Find("C")->SetParent(b, 0);
  b.Destroy();
  log.clear();
  sim.Frame();  // b and the c moved under it go at the end of this frame
  EXPECT_EQ(frame(), (Log{"a.update"}));
}

namespace {

// A service kept in a slot of its own or by a composition root, and a screen that lets go of it on its way out.
struct Service {
  std::vector<std::string>* log = nullptr;
  std::vector<std::string> listeners{"screen"};
  ~Service() {
    if (log) log->push_back("service freed");
  }
};

struct ScreenUsing : Component {
  Service* service = nullptr;
  std::vector<std::string>* log = nullptr;
  void OnDestroy() override {
    std::erase(service->listeners, "screen");  // asan reports it if the service went first
    log->push_back("screen let go");
  }
};

// Builds the screens' services and frees the screens before them, as the pad scene's root does.
struct CompositionRoot : Component {
  std::unique_ptr<Service> service = std::make_unique<Service>();
  void OnDestroy() override { GetNode().GetScene()->FreeRootsExcept(GetNode()); }
};

}  // namespace

TEST(Scene, ScreensLetGoOfTheirServicesBeforeTheServicesGo) {
  std::vector<std::string> slotLog, rootLog;  // outlive the host
  {
    Sim sim;
    sim.scenes.Register("Pads", [&](Scene& s) {
      // A kit's slot, made after the scene manager's: the host frees it before the manager's.
      auto& kept = Host::Current().Slot<Service>();
      kept.log = &slotLog;
      auto& first = s.AddRoot("KitScreen").AddComponent<ScreenUsing>();
      first.service = &kept;
      first.log = &slotLog;
      // Screens before the root that owns their services: a scene frees its newest root first.
      auto& screen = s.AddRoot("Screen").AddComponent<ScreenUsing>();
      auto& root = s.AddRoot("Graph").AddComponent<CompositionRoot>();
      root.service->log = screen.log = &rootLog;
      screen.service = root.service.get();
    });
    sim.scenes.LoadNow("Pads");
    sim.Frame();
  }
  EXPECT_EQ(slotLog, (std::vector<std::string>{"screen let go", "service freed"}));
  EXPECT_EQ(rootLog, (std::vector<std::string>{"screen let go", "service freed"}));
}
