#include "host/ui/Button.h"
#include "host/ui/Layout.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/ui/Toggle.h"
#include "tests/host/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace host;
using namespace host::ui;
using rondix::test::UiSim;

namespace {

Toggle& MakeToggle(Node& parent, std::string name, float y, ToggleGroup* group) {
  Node& n = UiSim::Box(parent, std::move(name), 100, y, 300, 100);
  UiSim::Solid(n);
  Node& check = UiSim::Box(n, "Check", 10, 10, 80, 80);
  auto& mark = UiSim::Solid(check, render::Color::Rgba8(0, 224, 176));
  auto& t = n.AddComponent<Toggle>();
  t.SetGraphic(&mark);
  t.SetGroup(group);
  return t;
}

TEST(Widgets, TogglesInAGroupKeepOneOnAndShowTheirMark) {
  UiSim sim;
  auto& group = sim.canvas->AddComponent<ToggleGroup>();
  Toggle& a = MakeToggle(*sim.canvas, "A", 100, &group);
  Toggle& b = MakeToggle(*sim.canvas, "B", 300, &group);
  std::vector<std::string> log;
  Subscription sa =
      a.OnValueChanged().Subscribe([&](bool on) { log.push_back(std::string("A ") + (on ? "on" : "off")); });
  Subscription sb =
      b.OnValueChanged().Subscribe([&](bool on) { log.push_back(std::string("B ") + (on ? "on" : "off")); });
  sim.Frame();
  EXPECT_FALSE(a.GetNode().Find("Check")->ActiveSelf());

  sim.Tap(UiSim::At(a.GetNode()));
  EXPECT_TRUE(a.isOn());
  EXPECT_TRUE(a.GetNode().Find("Check")->ActiveSelf());
  sim.Tap(UiSim::At(b.GetNode(), 0.8f));
  EXPECT_FALSE(a.isOn());
  EXPECT_FALSE(a.GetNode().Find("Check")->ActiveSelf());
  EXPECT_EQ(group.ActiveToggle(), &b);
  sim.Tap(UiSim::At(b.GetNode(), 0.8f));  // the one that is on stays on
  EXPECT_TRUE(b.isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"A on", "A off", "B on"}));
  group.SetAllowSwitchOff(true);
  sim.Tap(UiSim::At(b.GetNode(), 0.8f));
  EXPECT_FALSE(b.isOn());
  EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST(Widgets, SliderFollowsTheFingerInWholeSteps) {
  UiSim sim;
  Node& n = UiSim::Box(*sim.canvas, "Slider", 40, 1000, 1000, 100);
  UiSim::Solid(n);
  Node& fill = n.AddChild("Fill");
  fill.Rect().SetSizeDelta({0, 0});
  Node& handle = n.AddChild("Handle");
  handle.Rect().SetSizeDelta({60, 60});
  auto& slider = n.AddComponent<Slider>();
  slider.SetRange(0, 10);
  slider.SetWholeNumbers(true);
  slider.SetFillRect(&fill.Rect());
  slider.SetHandleRect(&handle.Rect());
  std::vector<float> values;
  Subscription s = slider.OnValueChanged().Subscribe([&](float v) { values.push_back(v); });
  sim.Frame();
  // Pressing jumps to the finger; dragging follows it; values are whole and clamped.
  sim.Drag(1, UiSim::At(n, 0.32f), UiSim::At(n, 1.5f), 4);
  EXPECT_EQ(values.front(), 3);
  EXPECT_EQ(slider.value(), 10);
  EXPECT_FLOAT_EQ(fill.Rect().anchorMax().x, 1);
  slider.SetValue(2.4f);
  EXPECT_EQ(slider.value(), 2);
  EXPECT_FLOAT_EQ(handle.Rect().anchorMin().x, 0.2f);
  slider.SetInteractable(false);
  sim.Tap(UiSim::At(n, 0.9f));
  EXPECT_EQ(slider.value(), 2);
}

TEST(Widgets, ButtonsObeyInteractableAndCanvasGroupsAndTintWhilePressed) {
  UiSim sim;
  Node& n = UiSim::Box(*sim.canvas, "Button", 100, 100, 300, 100);
  auto& img = UiSim::Solid(n, render::Color::Rgba8(255, 61, 127));
  auto& button = n.AddComponent<Button>();
  int clicks = 0;
  Subscription s = button.OnClick().Subscribe([&] { ++clicks; });
  sim.Frame();
  sim.Down(0, UiSim::At(n));
  sim.Frames(10);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_LT(img.tint().r, 1);
  EXPECT_EQ(img.color(), render::Color::Rgba8(255, 61, 127));  // its own colour is kept
  sim.Up(0, UiSim::At(n));
  sim.Frames(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(img.tint().r, 1);
  // Released elsewhere, a press is no click.
  sim.Down(0, UiSim::At(n));
  sim.Up(0, {530, 10});
  EXPECT_EQ(clicks, 1);
  auto& group = n.AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  sim.Tap(UiSim::At(n));
  EXPECT_EQ(clicks, 1);
  group.SetInteractable(true);
  button.SetInteractable(false);
  sim.Tap(UiSim::At(n));
  EXPECT_EQ(clicks, 1);
}

TEST(Widgets, LabelsShowMarkupLiterallyUnlessTheProgramAsksAndLinksRaiseTheirId) {
  UiSim sim;
  Node& plain = UiSim::Box(*sim.canvas, "Plain", 0, 1000, 1080, 120);
  auto& fromServer = plain.AddComponent<Text>();
  fromServer.SetText("<b>Hi</b> <link=x>there</link>");
  EXPECT_FALSE(fromServer.style().richText);
  EXPECT_EQ(fromServer.ShownText(), "<b>Hi</b> <link=x>there</link>");

  Node& rich = UiSim::Box(*sim.canvas, "Rich", 0, 600, 1080, 120);
  auto& terms = rich.AddComponent<Text>();
  terms.SetFontSize(60);
  terms.SetAlignment(render::TextAlign::Left, render::VerticalAlign::Middle);
  terms.SetRichText(true);
  terms.SetText("<link=terms>Terms of use</link> and more words");
  std::vector<std::string> links;
  Subscription s = terms.LinkClicked().Subscribe([&](const std::string& id) { links.push_back(id); });
  sim.Frames(2);
  EXPECT_EQ(sim.ui.FindTarget("Rich")->text, "Terms of use and more words");
  sim.Tap(UiSim::At(rich, 0.05f));
  sim.Tap(UiSim::At(rich, 0.95f));
  EXPECT_EQ(links, std::vector<std::string>{"terms"});

  // A rich caption on a button leaves the click to the button.
  Node& b = UiSim::Box(*sim.canvas, "Button", 0, 200, 600, 150);
  UiSim::Solid(b);
  int clicks = 0;
  Subscription c = b.AddComponent<Button>().OnClick().Subscribe([&] { ++clicks; });
  Node& caption = UiSim::Box(b, "Caption", 0, 0, 600, 150);
  auto& t = caption.AddComponent<Text>();
  t.SetRichText(true);
  t.SetText("<b>Play</b>");
  sim.Frame();
  sim.Tap(UiSim::At(caption));
  EXPECT_EQ(clicks, 1);
}

TEST(Widgets, ACopyOfASubtreeKeepsItsLook) {
  UiSim sim;
  Node& card = UiSim::Box(*sim.canvas, "Card", 0, 1800, 500, 300);
  auto& bg = UiSim::Solid(card, render::Color::Rgba8(255, 179, 0));
  bg.SetRadius(40);
  bg.SetOutline(6, render::colors::White);
  auto& v = card.AddComponent<VerticalLayoutGroup>();
  v.SetPadding({20, 20, 20, 20});
  v.SetControlChildSize(true, true);
  card.AddComponent<CanvasGroup>().SetAlpha(0.999f);
  card.AddChild("Caption").AddComponent<Text>().SetText("Tap here");
  sim.Frame();

  NodePtr copy = card.Clone();
  copy->Rect().SetAnchoredPosition({0, 200});
  Node& placed = sim.canvas->AddChild(std::move(copy));
  sim.Frames(2);
  auto* img = placed.GetComponent<Image>();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->color(), bg.color());
  EXPECT_EQ(img->corners(), bg.corners());
  EXPECT_TRUE(placed.GetComponent<VerticalLayoutGroup>());
  EXPECT_EQ(placed.Find("Caption")->Rect().rect().width, 460);
  // Both show, each at its own place.
  int shown = 0;
  for (auto& n : sim.ui.VisibleNodes()) shown += n.text == "Tap here";
  EXPECT_EQ(shown, 2);
  FrameView f = sim.ui.Frame();
  auto px = [&](const Node& n) {
    Vec2 c = UiSim::At(const_cast<Node&>(n), 0.2f, 0.2f);
    return f.pixels[static_cast<size_t>(c.y) * f.stride + static_cast<size_t>(c.x)];
  };
  EXPECT_EQ(px(placed), px(card));
}

}  // namespace
