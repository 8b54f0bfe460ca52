/*
 * Sends taps, keys and text to an input field the way the host window would, then checks the
 * stored text, the caret, the events and what is shown on screen. Field builds the node tree and
 * wires the label and placeholder to the InputField. A test normally taps the field first, because
 * typed text goes nowhere without focus. Stored text and shown text are checked apart, since
 * passwords and unfinished compositions make them differ. The last test uses TextEditor directly,
 * without any UI.
 */
#include "host/ui/Clipboard.h"
#include "host/ui/EventSystem.h"
#include "host/ui/InputField.h"
#include "host/ui/Text.h"
#include "tests/host/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace host;
using namespace host::ui;
using rondix::test::UiSim;

namespace {

// Holds a reference to the UiSim and plain pointers into its scene, so it must not be used after
// the sim or the nodes are gone.
struct Field {
  UiSim& sim;
  InputField* field;
  Text* label;
  Node* placeholder;
  explicit Field(UiSim& s) : sim(s) {
    Node& n = UiSim::Box(*sim.canvas, "Field", 100, 1000, 880, 140);
    UiSim::Solid(n, render::Color::Rgba8(22, 0, 65));
    field = &n.AddComponent<InputField>();
    Node& t = UiSim::Box(n, "Text", 20, 0, 840, 140);
    label = &t.AddComponent<Text>();
    Node& p = UiSim::Box(n, "Placeholder", 20, 0, 840, 140);
    p.AddComponent<Text>().SetText("E-mail");
    placeholder = &p;
    field->SetTextComponent(label);
    field->SetPlaceholder(p.GetComponent<Text>());
    // One frame before a test starts, so that the new nodes are in place when the first tap looks
    // for its target.
    sim.Frame();
  }
  // The parameter type is written host::Key because inside this struct the plain name Key means
  // this method.
  void Key(host::Key k, bool shift = false, bool control = false) { sim.host.Dispatch(KeyDown{k, shift, control}); }
  void Type(const std::string& s) { sim.host.Dispatch(TextInput{s}); }
  // Reads the text from the UI's visible targets, not from the Text component, and gives an empty
  // string when the label is not on screen.
  std::string Shown() const {
    auto v = sim.ui.FindTarget("Text");
    return v ? v->text : "";
  }
};

TEST(InputField, TypingMovingTheCaretAndReplacingASelection) {
  UiSim sim;
  Field f(sim);
  std::vector<std::string> changes;
  Subscription sub = f.field->OnValueChanged().Subscribe([&](const std::string& s) { changes.push_back(s); });
  f.Type("ignored before focus");
  EXPECT_EQ(f.field->text(), "");
  EXPECT_TRUE(f.placeholder->ActiveSelf());

  sim.Tap(UiSim::At(f.field->GetNode()));
  ASSERT_TRUE(f.field->isFocused());
  f.Type("Hello");
  EXPECT_FALSE(f.placeholder->ActiveSelf());
  f.Key(Key::Left), f.Key(Key::Left);
  // The caret went from 5 to 3 with the plain presses. With shift held it moves on to 1 while the
  // other end stays at 3, which selects "el".
  f.Key(Key::Left, true), f.Key(Key::Left, true);
  EXPECT_EQ(f.field->editor().SelectedText(), "el");
  f.Type("a");
  EXPECT_EQ(f.field->text(), "Halo");
  // The replacement goes in at 1, where the selection began, and leaves the caret after the new
  // letter.
  EXPECT_EQ(f.field->editor().Caret(), 2u);
  f.Key(Key::End), f.Key(Key::Backspace), f.Key(Key::Home), f.Key(Key::Delete);
  EXPECT_EQ(f.field->text(), "al");
  // Moving the caret or selecting raises no change, and replacing a selection counts as one
  // change, not as a deletion and an insertion.
  EXPECT_EQ(changes, (std::vector<std::string>{"Hello", "Halo", "Hal", "al"}));
  sim.Frame();
  EXPECT_EQ(f.Shown(), "al");

  // A press at the label's left edge puts the caret before the first character.
  sim.Tap(UiSim::At(*f.label->GetNode().Parent(), 0.03f, 0.5f));
  EXPECT_EQ(f.field->editor().Caret(), 0u);
}

TEST(InputField, ClipboardLimitSubmitAndEndEdit) {
  UiSim sim;
  Field f(sim);
  std::vector<std::string> events;
  Subscription a = f.field->OnSubmit().Subscribe([&](const std::string& s) { events.push_back("submit " + s); });
  Subscription b = f.field->OnEndEdit().Subscribe([&](const std::string& s) { events.push_back("end " + s); });
  f.field->SetCharacterLimit(10);
  sim.Tap(UiSim::At(f.field->GetNode()));
  f.Type("abc");
  f.Key(Key::A, false, true), f.Key(Key::C, false, true);
  EXPECT_EQ(CurrentClipboard().Get(), "abc");
  // Drops the selection left by select-all; otherwise the first paste would replace "abc" instead
  // of adding to it.
  f.Key(Key::End);
  // The length goes 3, 6, 9 and then 10: the third paste fits one letter and the fourth none.
  for (int i = 0; i < 4; ++i) f.Key(Key::V, false, true);
  EXPECT_EQ(f.field->text(), "abcabcabca");  // cut at the limit
  f.Key(Key::A, false, true), f.Key(Key::X, false, true);
  EXPECT_EQ(f.field->text(), "");
  EXPECT_EQ(CurrentClipboard().Get(), "abcabcabca");
  SetClipboard(std::make_shared<MemoryClipboard>());
  CurrentClipboard().Set("line\none");
  f.Key(Key::V, false, true);
  EXPECT_EQ(f.field->text(), "lineone");  // a single line takes no line break
  f.Key(Key::Enter);
  // Enter submits first and then ends the edit, which also takes the focus away. Handlers may rely
  // on that order.
  EXPECT_EQ(events, (std::vector<std::string>{"submit lineone", "end lineone"}));
  EXPECT_FALSE(f.field->isFocused());
}

TEST(InputField, PasswordNeverShownAndTypedMarkupStaysLiteral) {
  UiSim sim;
  Field f(sim);
  f.field->SetContentType(ContentType::Password);
  sim.Tap(UiSim::At(f.field->GetNode()));
  f.Type("s3cret");
  sim.Frame();
  EXPECT_EQ(f.field->text(), "s3cret");
  // One bullet for each of the six characters.
  EXPECT_EQ(f.Shown(), "\u2022\u2022\u2022\u2022\u2022\u2022");
  EXPECT_EQ(f.label->text().find("s3cret"), std::string::npos);
  // Goes through every visible node, so the plain password may not turn up in any other text on
  // screen either.
  for (auto& v : sim.ui.VisibleNodes()) EXPECT_EQ(v.text.find("s3cret"), std::string::npos);
  // A known value shows whether copy or cut wrote to the clipboard. Cut must also leave the text
  // alone, or the user would lose it with no copy kept.
  CurrentClipboard().Set("before");
  f.Key(Key::A, false, true), f.Key(Key::C, false, true), f.Key(Key::X, false, true);
  EXPECT_EQ(CurrentClipboard().Get(), "before");
  EXPECT_EQ(f.field->text(), "s3cret");

  f.field->SetContentType(ContentType::Standard);
  f.field->SetText("");
  f.Type("<b>bold</b> <color=#FF0000>red</color>");
  sim.Frame();
  EXPECT_EQ(f.Shown(), "<b>bold</b> <color=#FF0000>red</color>");
  // With rich text off on the label, typed tags are drawn as plain characters instead of changing
  // the style.
  EXPECT_FALSE(f.label->style().richText);
}

TEST(InputField, CompositionShowsAtTheCaretUntilCommitted) {
  UiSim sim;
  Field f(sim);
  sim.Tap(UiSim::At(f.field->GetNode()));
  f.Type("ab");
  f.Key(Key::Left);
  // A composition is text the input method has not settled yet. It is shown at the caret, here
  // between a and b, but stays out of text().
  sim.host.Dispatch(TextEditing{"\u304B", 1});
  EXPECT_EQ(f.field->text(), "ab");
  EXPECT_EQ(f.field->DisplayedText(), "a\u304Bb");
  // Uncommitted text must hide the placeholder too, or the two would be drawn over each other.
  EXPECT_FALSE(f.placeholder->ActiveSelf());
  // The committed text takes the place of the composition instead of joining it, so the earlier
  // character is gone from both strings.
  f.Type("\u706B");
  EXPECT_EQ(f.field->text(), "a\u706Bb");
  EXPECT_EQ(f.field->DisplayedText(), "a\u706Bb");
}

TEST(InputField, EscapeLeavesTheFieldFirstThenIsTheBackKey) {
  UiSim sim;
  Field f(sim);
  int backs = 0, ends = 0;
  Subscription s = sim.ui.Events().Back().Subscribe([&] { ++backs; });
  Subscription e = f.field->OnEndEdit().Subscribe([&](const std::string&) { ++ends; });
  sim.Tap(UiSim::At(f.field->GetNode()));
  f.Key(Key::Escape);
  EXPECT_FALSE(f.field->isFocused());
  // The focused field uses up the first Escape, so the edit ends once and no back event is raised
  // until the second press.
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(backs, 0);
  f.Key(Key::Escape);
  EXPECT_EQ(backs, 1);
}

TEST(InputField, ABackTrapTakesTheBackKeyWhileItsOwnerLives) {
  UiSim sim;
  Field f(sim);
  int backs = 0, trapped = 0;
  Subscription s = sim.ui.Events().Back().Subscribe([&] { ++backs; });
  Node& page = UiSim::Box(*sim.canvas, "Page", 0, 0, 100, 100);
  // The field is not focused in this test, so Escape goes straight to back handling, where the
  // trap comes before the subscribers.
  sim.ui.Events().TrapBack(page, [&] { ++trapped; });
  f.Key(Key::Escape);
  EXPECT_EQ(trapped, 1);
  EXPECT_EQ(backs, 0);
  page.Destroy();
  // The trap is tied to the page node. Once that is destroyed, the next Escape must reach the
  // normal subscriber again.
  sim.Frame();
  f.Key(Key::Escape);
  EXPECT_EQ(trapped, 1);
  EXPECT_EQ(backs, 1);
}

TEST(InputField, MultiLineTakesLineBreaksAndMovesBetweenLines) {
  UiSim sim;
  Field f(sim);
  f.field->SetLineType(InputField::LineType::MultiLine);
  f.field->GetNode().Rect().SetSizeDelta({880, 400});
  f.label->GetNode().Rect().SetSizeDelta({840, 400});
  // With the text at the top of the taller box, the lines run down from the upper edge.
  f.label->SetAlignment(render::TextAlign::Left, render::VerticalAlign::Top);
  sim.Tap(UiSim::At(f.field->GetNode()));
  f.Type("first");
  f.Key(Key::Enter);
  f.Type("second");
  EXPECT_TRUE(f.field->isFocused());
  EXPECT_EQ(f.field->text(), "first\nsecond");
  f.Key(Key::Up);
  // Offsets 0 to 5 are the first line, with the break at 5, and "second" starts at 6. Where
  // exactly the caret lands depends on glyph widths, so the checks name the line and not the
  // column.
  EXPECT_LE(f.field->editor().Caret(), 5u);
  f.Key(Key::Down, true);
  EXPECT_GT(f.field->editor().Caret(), 6u);
  EXPECT_TRUE(f.field->editor().HasSelection());
}

TEST(InputField, EmailFilterKeepsOnlyAddressCharacters) {
  TextEditor e;
  e.SetContentType(ContentType::Email);
  e.Insert("jo e+1@exa mple.com\t");
  // Spaces and the tab are dropped one by one while the rest of the insertion is kept; the text is
  // not refused as a whole.
  EXPECT_EQ(e.Text(), "joe+1@example.com");
  TextEditor n;
  n.SetContentType(ContentType::IntegerNumber);
  n.Insert("-12a3-");
  // A minus sign is kept at the front only, so the last one is dropped along with the letter.
  EXPECT_EQ(n.Text(), "-123");
}

}  // namespace
