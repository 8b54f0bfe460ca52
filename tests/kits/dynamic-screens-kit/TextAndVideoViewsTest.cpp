// Labels and fields styled from their description, and a remote video fetched over loopback, decoded on its
// worker and played with its loop count across a hide and a show.
#include "host/io/Files.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Graphic.h"
#include "host/ui/InputField.h"
#include "host/ui/Text.h"
#include "kits/dynamic-screens-kit/views/TextFieldView.h"
#include "kits/dynamic-screens-kit/views/TextStyling.h"
#include "kits/dynamic-screens-kit/views/TextView.h"
#include "kits/dynamic-screens-kit/views/VideoPlayer.h"
#include "kits/dynamic-screens-kit/views/VideoView.h"
#include "tests/kits/dynamic-screens-kit/ViewFixtures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <chrono>
#include <thread>

namespace QUV::Kit::DynamicScreens {
namespace {

// Make points node at the newest view's node and leaves earlier ones in the tree, so checks
// through node concern the last view made. As home is declared before sim, the temporary folders
// are removed only after the host has gone.
struct TextAndVideo : ::testing::Test {
  rondix::test::LoopbackServer server;  // outlives the host, whose connections it would wait for
  rondix::test::TempDir home;
  rondix::test::SimulatedHost sim;
  testing::FakeGraph graph{*sim.anchor};
  testing::FakeContainer container;
  host::Node* node = nullptr;
  bool setUp = false;

  TextAndVideo() {
    sim.host.SetScreen({1000, 2000, 160, 0, 0, 1000, 2000});
    // Sends the host's files into the temporary folder, which is how the video test can inspect
    // the download cache.
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
  }
  template <class T>
  T& Make(const UiElementDescription& description) {
    node = &sim.anchor->GetNode().AddChild(description.type);
    // The width of 600 is the one the underline check later passes to PreferredSize.
    node->Rect().SetSizeDelta({600, 100});
    auto& view = node->AddComponent<T>();
    // The result is stored rather than asserted because some descriptions are meant to be refused.
    setUp = view.Setup(container, graph, description, nullptr);
    return view;
  }
  static UiElementDescription Described(std::string type) {
    UiElementDescription d;
    d.id = type + "-1";
    d.name = type;
    // Moved last: id and name are both made from type, and would come out wrong after the move.
    d.type = std::move(type);
    d.viewParameters.alpha = 1;
    // One rule with no conditions that says to display, so visibility does not depend on any flag.
    d.viewParameters.conditionalDisplayRules = std::vector<ConditionalDisplayRule>{{true, {}}};
    return d;
  }
  // The decoder runs on a real thread: frames go on, with a real deadline, until the condition holds.
  bool FramesUntil(const std::function<bool()>& condition) {
    // Measured on the real clock, since simulated time says nothing about how far the decoder
    // thread has got.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // While a download is under way, waits up to a sixtieth of a second for it instead of racing
      // through frames.
      if (host::io::HttpRequestsUnderWay() > 0) host::io::WaitForHttpResult(1.0 / 60);
      sim.Frame();
      std::this_thread::yield();
    }
    return true;
  }
};

TEST_F(TextAndVideo, FontsSizesAndCapitalisationFollowTheDescription) {
  struct Case {
    const char* fontType;
    std::optional<std::string> style, weight, other;
    int expectedWeight;
    bool expectedItalic;
    const char* expectedFamily;
  };
  // A style takes precedence over a weight: "italic" with "black" gives 400, not a heavy face. For
  // other fonts the part after the hyphen carries the variant, so "DejaVu Sans-BoldOblique"
  // becomes family "DejaVu Sans", weight 700, italic. Without a hyphen the whole name is the
  // family, at 400 and upright.
  const Case cases[] = {
      {"system", std::nullopt, "ultralight", std::nullopt, 200, false, "Inter"},
      {"system", std::nullopt, "heavy", std::nullopt, 800, false, "Inter"},
      {"system", std::nullopt, "semibold", std::nullopt, 600, false, "Inter"},
      {"system", "italic", "black", std::nullopt, 400, true, "Inter"},
      {"system", "bold", std::nullopt, std::nullopt, 700, false, "Inter"},
      {"other", std::nullopt, std::nullopt, "DejaVu Sans-BoldOblique", 700, true, "DejaVu Sans"},
      {"other", std::nullopt, std::nullopt, "DejaVu Serif", 400, false, "DejaVu Serif"},
  };
  for (const auto& c : cases) {
    TypeParameters p;
    p.fontType = c.fontType;
    p.systemFontStyle = c.style;
    p.systemFontWeight = c.weight;
    p.otherFontName = c.other;
    p.fontSize = 17;
    const auto style = TextStyling::Apply({}, p, 1.5f);
    EXPECT_EQ(style.weight, c.expectedWeight) << c.fontType << " " << c.weight.value_or(c.other.value_or(""));
    EXPECT_EQ(style.italic, c.expectedItalic) << c.other.value_or("");
    EXPECT_EQ(style.family, c.expectedFamily);
    EXPECT_FLOAT_EQ(style.size, 26);  // 25.5 rounded up
  }
  EXPECT_EQ(TextStyling::Capitalize("hello wOrld", "uppercase"), "HELLO WORLD");
  // "capitalized" also lowers the rest of each word: "wOrld" becomes "World". An unknown mode, as
  // below, returns the text untouched.
  EXPECT_EQ(TextStyling::Capitalize("hello wOrld", "capitalized"), "Hello World");
  EXPECT_EQ(TextStyling::Capitalize("Hello", "shout"), "Hello");

  auto label = Described("label");
  label.typeParameters.text = "join us";
  label.typeParameters.capitalization = "uppercase";
  label.typeParameters.fontSize = 20;
  label.typeParameters.alignment = "right";
  label.typeParameters.fontType = "system";
  // Deliberately unreadable: the label must fall back to black rather than fail its set-up.
  label.typeParameters.fontColor = "not a colour";
  label.typeParameters.isUnderlined = true;
  auto& text = Make<TextView>(label);
  ASSERT_TRUE(setUp);
  EXPECT_EQ(text.Label()->text(), "JOIN US");
  // The graphic's colour is what paints a label.
  EXPECT_EQ(text.Label()->color(), host::render::colors::Black);
  // Lets frames run before the underline is looked for and measured.
  sim.RunFor(0.1);
  ASSERT_TRUE(text.Underlined());
  auto* line = node->FindDeep("Underline");
  const float width = text.Label()->PreferredSize(600).x;
  // The bar is 4 units wider than the measured text. With right alignment its pivot is the right
  // edge, and x = -2 sets that edge 2 units left of the anchor.
  EXPECT_FLOAT_EQ(line->Rect().sizeDelta().x, width + 4);
  EXPECT_FLOAT_EQ(line->Rect().anchoredPosition().x, -2);
  EXPECT_EQ(line->Rect().pivot(), (host::Vec2{1, 1}));
  EXPECT_EQ(line->GetComponent<host::ui::Image>()->color(), host::render::colors::Black);

  auto field = Described("textfield");
  field.typeParameters.text = "e-mail";
  field.typeParameters.capitalization = "none";
  field.typeParameters.fontSize = 16;
  field.typeParameters.fontType = "system";
  field.typeParameters.fontColor = "#336699";
  // The style name is matched with regard to case: "Password" is not recognised and yields a plain
  // text field, which would show what is typed.
  for (const char* style : {"password", "Password"}) {
    field.typeParameters.textfield_style = style;
    auto& input = Make<TextFieldView>(field);
    const bool password = std::string_view(style) == "password";
    EXPECT_EQ(input.fieldStyle, password ? TextFieldView::Style::Password : TextFieldView::Style::PlainText);
    // The plain text style does not settle the content type: this field, whose placeholder is
    // "e-mail", gets Email.
    EXPECT_EQ(node->GetComponent<host::ui::InputField>()->contentType(),
              password ? host::ui::ContentType::Password : host::ui::ContentType::Email);
    EXPECT_EQ(input.placeholderComponent->text(), "e-mail");
    EXPECT_EQ(input.textComponent->color(), *host::render::Color::ParseHex("#336699"));
    // The placeholder shares the text's colour at half opacity, so one description value drives
    // both.
    EXPECT_EQ(input.placeholderComponent->color(), host::render::Color::ParseHex("#336699")->WithAlpha(0.5f));
  }
}

TEST_F(TextAndVideo, EveryColourNotationOfTheFormatColoursAText) {
  // Short notations double each digit: "#36C" reads as 33 66 CC, and the fourth digit of "#36C8"
  // gives an alpha of 88. In the eight-digit form the last pair is the alpha. Colour names are
  // accepted with a capital, as "White" shows.
  const std::pair<const char*, host::render::Color> cases[] = {
      {"#3366CC", host::render::Color::Rgba8(0x33, 0x66, 0xCC)},
      {"#3366CC80", host::render::Color::Rgba8(0x33, 0x66, 0xCC, 0x80)},
      {"#36C", host::render::Color::Rgba8(0x33, 0x66, 0xCC)},
      {"#36C8", host::render::Color::Rgba8(0x33, 0x66, 0xCC, 0x88)},
      {"White", host::render::colors::White},
      {"teal", host::render::Color::Rgba8(0, 128, 128)},
  };
  for (const auto& [notation, expected] : cases) {
    auto label = Described("label");
    label.typeParameters.text = "colour";
    label.typeParameters.capitalization = "none";
    label.typeParameters.fontSize = 12;
    label.typeParameters.fontType = "system";
    label.typeParameters.fontColor = notation;
    auto& text = Make<TextView>(label);
    EXPECT_EQ(text.Label()->color(), expected) << notation;
  }
}

TEST_F(TextAndVideo, VideoPlaysItsLoopsThenStopsAndPlaysThemAgainAfterAHide) {
  const std::string video = host::io::ReadFile(rondix::test::SourceDir() / "tests/fixtures/media/red-blue.mp4");
  // The handler captures the local video string by reference, so requests for the clip must be
  // over before the test body returns.
  server.server.Get("/clip.mp4", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(video, "video/mp4");
  });
  auto d = Described("video");
  d.typeParameters.videoURL = server.Url("/clip.mp4");
  d.typeParameters.loop = 2.7;  // truncated: two runs
  auto& view = Make<VideoView>(d);
  ASSERT_TRUE(setUp);
  view.CheckIfConditionallyVisible();
  EXPECT_FALSE(view.Screen()->Enabled());  // nothing shows before the first frame
  // Counts over the whole test and is not reset at the hide, so the later total includes the first
  // showing.
  int loops = 0;
  auto sub = view.Player()->LoopPointReached.Subscribe([&] { ++loops; });
  view.OnViewDidShow();
  // A texture appears only once a frame has been downloaded and decoded, hence the wait on real
  // time.
  ASSERT_TRUE(FramesUntil([&] { return view.Screen()->texture() != nullptr; }));
  EXPECT_TRUE(view.Screen()->Enabled());
  EXPECT_EQ(view.Screen()->texture()->Width(), 32);
  EXPECT_EQ(graph.tracker.log.back(), "success " + *d.typeParameters.videoURL + " attempt1");
  ASSERT_TRUE(FramesUntil([&] { return !view.Player()->IsPlaying(); }));
  // The loop point is raised at the end of every run, the last one included: 2.7 is cut to 2, so
  // it fires twice.
  EXPECT_EQ(loops, 2);

  view.OnViewDidHide();
  view.OnViewDidShow();
  ASSERT_TRUE(FramesUntil([&] { return !view.Player()->IsPlaying(); }));
  // Two from the first showing and two more: a new show starts again with the full loop count
  // instead of finding it used up.
  EXPECT_EQ(loops, 4);

  // The player and its file go with the view.
  node->Destroy();
  // Gives the destruction a frame to complete before the folder is inspected.
  sim.Frame();
  EXPECT_TRUE(std::filesystem::is_empty(home / "cache/dynamic-screens/videos"));

  d.typeParameters.videoURL = "";
  Make<VideoView>(d);
  // An empty address is refused at set-up, before anything could be fetched.
  EXPECT_FALSE(setUp);
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
