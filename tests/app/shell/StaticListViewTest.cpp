#include "app/shell/listview/StaticListView.h"
#include "app/shell/listview/demo/ListViewDemo.h"
#include "app/shell/startup/RequiredResourceLoader.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace QUV::Labs::UI::ListView;
using Demo::ColorFooterView;
using Demo::ColorItemView;

struct StaticListViewTest : testing::Test {
  rondix::test::SimulatedHost sim;
  StaticListView* list = nullptr;
  host::Node* container = nullptr;
  // Rows made by the factory since the fixture was set up; it never goes down, so reuse shows as a
  // count that stays put.
  int made = 0;

  StaticListViewTest() {
    host::Node& root = sim.scene->AddRoot("List");
    root.SetActive(false);  // the list is created once it is wired
    root.AddComponent<host::ui::Canvas>();
    host::Node& viewport = root.AddChild("Viewport");
    viewport.Rect().Stretch();
    container = &viewport.AddChild("Container");
    container->AddComponent<host::ui::VerticalLayoutGroup>();
    auto& scroll = viewport.AddComponent<host::ui::ScrollRect>();
    scroll.SetContent(&container->Rect());
    list = &root.AddComponent<StaticListView>();
    list->InternalTransform = container;
    list->InternalScrollRect = &scroll;
    list->ViewPortRectTransform = &viewport.Rect();
    root.SetActive(true);
    sim.Frame();
  }

  // The factory writes to the fixture through the captured pointer, so it must not outlive the
  // fixture. It sets the view's image itself, since the row is built in code and nothing else in
  // it would connect the two.
  std::function<host::NodePtr()> Row() {
    return [this] {
      ++made;
      auto row = std::make_unique<host::Node>("Row");
      row->Rect().SetSizeDelta({100, 40});
      auto& view = row->AddComponent<ColorItemView>();
      view._image = &row->AddComponent<host::ui::Image>();
      return row;
    };
  }
  static std::function<host::NodePtr()> Edge(const char* name) {
    return [name] {
      auto node = std::make_unique<host::Node>(name);
      auto& view = node->AddComponent<ColorFooterView>();
      view._text = &node->AddComponent<host::ui::Text>();
      return node;
    };
  }
  // Names of the live children in display order. Nodes marked as destroyed but still attached are
  // passed over.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < container->ChildCount(); ++i)
      if (!container->Child(i).Destroyed()) out.push_back(container->Child(i).Name());
    return out;
  }
};

struct Header final : IHeaderBinder<ColorFooterView, std::string> {
  std::function<host::NodePtr()> make;
  host::NodePtr CreateView() override { return make(); }
  void Bind(ColorFooterView& view, const std::string& model) override { view.SetText(model); }
};

TEST_F(StaticListViewTest, FillingAgainReusesViewsAndKeepsTheHeaderFirstAndTheFooterLast) {
  Demo::ColorItemBinder rows(Row());
  Demo::ColorFooterBinder footer(Edge("Footer"));
  Header header;
  header.make = Edge("Header");
  // The footer goes in before the header and both before any row, so the expected order cannot
  // come from the order of the calls.
  list->AddFooter(footer, std::string("Footer"));
  list->AddFooter(footer, std::string("again"));  // a second footer changes nothing
  list->AddHeader(header, std::string("Header"));
  const std::vector<host::render::Color> five(5, host::render::colors::White);
  list->Populate(rows, five);
  EXPECT_EQ(made, 5);
  list->Populate(rows, std::vector<host::render::Color>(3, host::render::colors::White));
  sim.Frame();
  EXPECT_EQ(made, 5);  // three reused, two destroyed
  EXPECT_EQ(Names(), (std::vector<std::string>{"Header", "Row", "Row", "Row", "Footer"}));
  list->Populate(rows, std::vector<host::render::Color>(7, host::render::colors::White));
  EXPECT_EQ(made, 9);  // three reused, four made
  list->RemoveHeader();
  sim.Frame();
  EXPECT_EQ(Names().front(), "Row");
  EXPECT_EQ(Names().back(), "Footer");
  // Seven rows and the footer; the header is gone.
  EXPECT_EQ(Names().size(), 8u);
}

// A resource whose load takes a frame. With loads set to false it runs its load and still reports
// that it is needed, which is how a failure looks to the loader.
struct Resource final : QUV::Core::StartApplication::IRequiredResource {
  bool needed = true;
  bool loads = true;
  int loadsRun = 0;
  bool NeedToBeLoaded() override { return needed; }
  host::Routine Load(host::ui::Text*) override { return Run(this); }
  // The routine keeps a bare pointer across the wait, so the resource must live until the load has
  // finished.
  static host::Routine Run(Resource* self) {
    co_await host::NextFrame();
    ++self->loadsRun;
    if (self->loads) self->needed = false;
  }
};

TEST(RequiredResourceLoader, LoadsInOrderAndReportsWhetherEverythingIsThere) {
  rondix::test::SimulatedHost sim;
  host::Node& node = sim.scene->AddRoot("Loader");
  node.SetActive(false);
  auto& loader = node.AddComponent<QUV::Core::StartApplication::RequiredResourceLoader>();
  loader.InternalStatusText = &node.AddChild("Status").AddComponent<host::ui::Text>();
  node.SetActive(true);
  Resource done, stubborn, fine;
  done.needed = false;
  stubborn.loads = false;
  std::vector<bool> answers;
  // Each call of the callback adds an entry, so comparing with a list of one false also proves
  // that it was called exactly once.
  loader.Load({&done, &stubborn, &fine}, [&](bool ok) { answers.push_back(ok); });
  sim.RunFor(0.5);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(done.loadsRun, 0);
  // Still needed after its load, yet not tried a second time.
  EXPECT_EQ(stubborn.loadsRun, 1);
  EXPECT_EQ(fine.loadsRun, 1);  // loaded all the same
}

}  // namespace
