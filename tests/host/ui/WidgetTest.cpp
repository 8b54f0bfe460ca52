/*
 * Presses toggles, a slider, buttons and a text link with simulated fingers, then checks both
 * their state and the events they raised. A test builds its widgets on the UiSim canvas,
 * subscribes a handler that logs or counts, and runs a frame before the first touch. Touches are
 * aimed with UiSim::At as fractions of a node's rectangle, so 0.8 is a point four fifths of the
 * way across. Tint changes are given several frames before they are read.
 */
#include "host/ui/Button.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/ui/Toggle.h"
#include "tests/host/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace host;
using namespace host::ui;
using rondix::test::UiSim;

namespace {

// The outer 300 x 100 box takes the taps, while the inner Check node is handed over as the
// toggle's graphic. The toggle shows its state by making that node active or inactive, which is
// what the test reads.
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
  // The handlers write to log by reference. It is declared before both subscriptions, so it is
  // destroyed after them.
  Subscription sa =
      a.OnValueChanged().Subscribe([&](bool on) { log.push_back(std::string("A ") + (on ? "on" : "off")); });
  Subscription sb =
      b.OnValueChanged().Subscribe([&](bool on) { log.push_back(std::string("B ") + (on ? "on" : "off")); });
  sim.Frame();
  // Joining a group does not switch a toggle on, so the mark starts hidden.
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
  // Turning B on makes the group turn A off, and A's event comes first. The second tap on B
  // changes nothing and so logs nothing.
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
  // With no size of its own, the fill spans just what its anchors span, and the slider moves
  // those.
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
  // The press at 0.32 of a range of 0 to 10 gives 3.2, which rounds to 3.
  EXPECT_EQ(values.front(), 3);
  // The drag ends at 1.5 times the width, outside the window too. The slider still follows it and
  // holds 15 at the maximum of 10.
  EXPECT_EQ(slider.value(), 10);
  EXPECT_FLOAT_EQ(fill.Rect().anchorMax().x, 1);
  slider.SetValue(2.4f);
  EXPECT_EQ(slider.value(), 2);
  // The handle is placed by its anchor at value / range: 2 / 10 = 0.2.
  EXPECT_FLOAT_EQ(handle.Rect().anchorMin().x, 0.2f);
  slider.SetInteractable(false);
  sim.Tap(UiSim::At(n, 0.9f));
  // A tap at 0.9 would have given 9 had the slider been interactable.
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
  // The button covers 50 to 200 px across and 980 to 1030 px down, so this point is far outside
  // it.
  sim.Up(0, {530, 10});
  EXPECT_EQ(clicks, 1);
  auto& group = n.AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  sim.Tap(UiSim::At(n));
  EXPECT_EQ(clicks, 1);
  // The group is opened again before the button's own switch goes off, so each of the two is shown
  // to block clicks alone.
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
  // Left alignment puts the link at the start of the line, under the tap at 0.05 (54 units in).
  // The tap at 0.95 falls well past its twelve characters.
  terms.SetAlignment(render::TextAlign::Left, render::VerticalAlign::Middle);
  terms.SetRichText(true);
  terms.SetText("<link=terms>Terms of use</link> and more words");
  std::vector<std::string> links;
  Subscription s = terms.LinkClicked().Subscribe([&](const std::string& id) { links.push_back(id); });
  sim.Frames(2);
  EXPECT_EQ(sim.ui.FindTarget("Rich")->text, "Terms of use and more words");
  sim.Tap(UiSim::At(rich, 0.05f));
  sim.Tap(UiSim::At(rich, 0.95f));
  // The event carries the id from the tag, not the visible words, and the second tap adds none.
  EXPECT_EQ(links, std::vector<std::string>{"terms"});
}

}  // namespace
