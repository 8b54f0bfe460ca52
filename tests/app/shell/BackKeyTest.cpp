/*
 * Sends Escape through a simulated host and checks who answers it: listeners by priority, then the
 * quit dialog, and finally the gate that holds a quit while a save is running. Listeners write
 * their names into a shared log, so the order of answers can be compared. A press is answered only
 * after a short settling time, which is why tests let about 0.3 s pass between pressing and
 * checking. The gate's tests skip the key and request the quit directly.
 */
#include "app/shell/backkey/GlobalInputManager.h"
#include "app/shell/backkey/QuitDialogManager.h"
#include "app/shell/backkey/QuitGate.h"
#include "host/core/Input.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "kits/localization-kit/ILocalizationManager.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using GlobalInput::GlobalInputManager;
using GlobalInput::GlobalInputManagerImpl;
using Priority = GlobalInputManager::Priority;

// Writes to the test's log by reference, so the log must outlive it. A test may change consumes
// between presses, and onPress runs in the middle of the answer, which allows a change of
// registrations during dispatch.
struct Listener : GlobalInput::OnBackPressedListener {
  Listener(std::string name, std::vector<std::string>& log, bool consumes)
      : name(std::move(name)), log(log), consumes(consumes) {}
  bool OnBackPressed() override {
    log.push_back(name);
    if (onPress) onPress();
    return consumes;
  }
  std::string name;
  std::vector<std::string>& log;
  bool consumes;
  std::function<void()> onPress;
};

struct BackKeyTest : ::testing::Test {
  BackKeyTest() { input = &host.scene->AddRoot("Input").AddComponent<GlobalInputManagerImpl>(); }
  void PressEscape() { host.host.Dispatch(host::KeyDown{host::Key::Escape}); }

  rondix::test::SimulatedHost host;
  GlobalInputManagerImpl* input = nullptr;
  std::vector<std::string> log;
};

TEST_F(BackKeyTest, APressSettlesAQuarterSecondAndAFurtherPressRestartsTheWait) {
  Listener quit("quit", log, true);
  input->AddOnBackPressedListeners(&quit, Priority::Quit);
  // With presses at 0 s and 0.2 s, the first alone would be answered at 0.25 s. The log is still
  // empty at 0.4 s because the second press moved the answer to 0.45 s, and the check at 0.5 s
  // finds exactly one.
  PressEscape();
  host.RunFor(0.2);
  EXPECT_TRUE(log.empty());
  PressEscape();  // 0.2 s after the first: the wait starts again
  host.RunFor(0.2);
  EXPECT_TRUE(log.empty()) << "the second press restarts the wait";
  host.RunFor(0.1);
  EXPECT_EQ(log, std::vector<std::string>{"quit"}) << "two presses in a burst answer once";
}

TEST_F(BackKeyTest, PauseThenTheNewestNavigationThenQuitUntilOneConsumes) {
  Listener quit("quit", log, true), older("older", log, false), newer("newer", log, false), pause("pause", log, false);
  // Quit is added first and pause last, yet pause answers first: priority decides, and only
  // listeners of equal priority go newest first.
  input->AddOnBackPressedListeners(&quit, Priority::Quit);
  input->AddOnBackPressedListeners(&older, Priority::NavigationBack);
  input->AddOnBackPressedListeners(&newer, Priority::NavigationBack);
  input->AddOnBackPressedListeners(&pause, Priority::Pause);
  EXPECT_FALSE(input->AddOnBackPressedListeners(&older, Priority::NavigationBack)) << "no double registration";
  PressEscape();
  host.RunFor(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"pause", "newer", "older", "quit"}));

  log.clear();
  // Pause still answers false, so the press travels on to newer and stops there.
  newer.consumes = true;
  PressEscape();
  host.RunFor(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"pause", "newer"})) << "a consumed press goes no further";
}

TEST_F(BackKeyTest, AListenerMayLeaveWhileItAnswers) {
  Listener first("first", log, false), second("second", log, false);
  // Added first so that it answers last: the listener that removes itself runs before it, and
  // second must still get that same press.
  input->AddOnBackPressedListeners(&second, Priority::NavigationBack);
  input->AddOnBackPressedListeners(&first, Priority::NavigationBack);
  first.onPress = [&] { input->RemoveOnBackPressedListeners(&first); };
  PressEscape();
  host.RunFor(0.3);
  PressEscape();
  host.RunFor(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "second"}));
  // A listener that has already left is reported with false.
  EXPECT_FALSE(input->RemoveOnBackPressedListeners(&first));
}

TEST_F(BackKeyTest, ADisabledManagerIgnoresTheKey) {
  Listener quit("quit", log, true);
  input->AddOnBackPressedListeners(&quit, Priority::Quit);
  PressEscape();
  input->GetNode().SetActive(false);  // a press waiting to settle goes with it
  host.RunFor(0.5);
  PressEscape();
  host.RunFor(0.5);
  EXPECT_TRUE(log.empty());
}

// Puts the key in angle brackets, so the dialog's label proves that it went through the lookup.
struct Texts : QUV::Kit::LocalizationKit::ILocalizationManager {
  void LoadLanguageFile(QUV::Kit::LocalizationKit::SystemLanguage, bool) override {}
  std::string GetLocalizedValue(std::string_view key) const override { return "<" + std::string(key) + ">"; }
  void AddElement(QUV::Kit::LocalizationKit::TranslatableElement*) override {}
  void RemoveElement(QUV::Kit::LocalizationKit::TranslatableElement*) override {}
  void ChangeLanguage(QUV::Kit::LocalizationKit::SystemLanguage, bool) override {}
};

// Searches the roots of every loaded scene, so the caller need not know where the dialog was put.
// Only the first match under a root is looked at; if that one is destroyed, the search goes on
// with the next root. Gives null when nothing is found.
host::Node* FindDialogButton(const char* name) {
  for (const auto& scene : host::SceneManager::Get().Scenes())
    for (size_t i = 0; i < scene->RootCount(); ++i)
      if (host::Node* found = scene->Root(i).FindDeep(name); found && !found->Destroyed()) return found;
  return nullptr;
}

TEST_F(BackKeyTest, TheQuitDialogAsksOnceInTranslatedWordsAndOnlyQuitEndsTheApplication) {
  Texts texts;
  // No listener is added here: the dialog manager gets the input manager and answers the key by
  // itself.
  QuitDialog::QuitDialogManagerImpl dialog(input, &texts);
  PressEscape();
  host.RunFor(0.3);
  ASSERT_TRUE(dialog.DialogOpen());
  host::Node* confirm = FindDialogButton("DialogConfirm");
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->GetComponentInChildren<host::ui::Text>()->text(), "<quit_dialog_quit>");

  PressEscape();  // the dialog takes Escape as its cancel button
  host.RunFor(0.3);
  EXPECT_FALSE(dialog.DialogOpen());
  EXPECT_FALSE(host.host.QuitRequested());

  PressEscape();
  host.RunFor(0.3);
  ASSERT_TRUE(dialog.DialogOpen());
  // Looked up again because the earlier pointer belonged to the dialog that has since closed.
  FindDialogButton("DialogConfirm")->GetComponent<host::ui::Button>()->Press();
  host.Frame();
  EXPECT_TRUE(host.host.QuitRequested());
}

TEST_F(BackKeyTest, AQuitWaitsForABusySaverAndNoLongerThanTheLimit) {
  bool saving = false, finished = false;
  // The saver is a name, a callback that tells it to finish and a check whether it is still busy.
  // Here the finish callback itself starts the save, so the quit must be held from then until
  // saving turns false.
  auto saver = QuitDialog::QuitGate::AddSaver({"take", [&] { finished = saving = true; }, [&] { return saving; }});
  QuitDialog::QuitGate::RequestQuit();
  host.Frame();
  EXPECT_TRUE(finished);
  EXPECT_TRUE(host.host.QuitHeld()) << "the save is still under way";
  host.RunFor(1);
  EXPECT_TRUE(host.host.QuitHeld());
  saving = false;
  host.Frame();
  EXPECT_FALSE(host.host.QuitHeld());
}

TEST_F(BackKeyTest, AStuckSaverHoldsTheQuitForTheLimitOnly) {
  // The finish callback may be empty. This saver reports busy forever, so only the time limit can
  // release the quit.
  auto saver = QuitDialog::QuitGate::AddSaver({"take", {}, [] { return true; }});
  QuitDialog::QuitGate::RequestQuit();
  host.Frame();
  ASSERT_TRUE(host.host.QuitHeld());
  // The extra 0.1 s carries the clock past the limit, so the check does not depend on the exact
  // frame.
  host.RunFor(QuitDialog::QuitGate::MaxWaitSeconds + 0.1);
  EXPECT_FALSE(host.host.QuitHeld());
}

}  // namespace
