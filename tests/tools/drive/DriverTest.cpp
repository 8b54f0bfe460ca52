// Scripts run against a small stage of our own: a button that starts something, a label that follows it, a
// zone that records drags, and a button that breaks the frame loop.
#include "tools/drive/Driver.h"

#include "host/core/Host.h"
#include "host/io/Http.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "kits/localization-kit/LocalizationManager.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <sstream>

using namespace host;
using rondix::drive::DriveSettings;

namespace {

// Belongs to the fixture and not to the stage, so a test can read it once Drive has returned. Two
// runs in one test add to the same record.
struct Recorded {
  std::vector<Vec2> drag;
  int started = 0;
  std::vector<bool> reachable;  // each change the stage saw
  std::vector<bool> focused;
  // Negative until the first update. Watcher writes it only then, so a test that drives twice has
  // to put -1 back in between.
  int64_t firstWallMillis = -1;
};

// Notes what the host and the network report, as an application screen would react to them.
struct Watcher final : Component {
  Recorded* recorded = nullptr;
  void OnUpdate() override {
    bool net = io::NetworkReachable(), focus = Host::Current().Focused();
    if (recorded->firstWallMillis < 0) recorded->firstWallMillis = Host::Current().Time().wallMillis;
    // Comparing with the last entry keeps one entry per change instead of one per frame. The first
    // update finds the list empty and so notes the starting state.
    if (recorded->reachable.empty() || recorded->reachable.back() != net) recorded->reachable.push_back(net);
    if (recorded->focused.empty() || recorded->focused.back() != focus) recorded->focused.push_back(focus);
  }
};

// Shows a badge half a second after the play button was pressed.
struct Player final : Component {
  Ref<ui::Text> label;
  Ref<Node> badge;
  // Negative until the button is pressed, which keeps OnUpdate from showing the badge early.
  double startedAt = -1;
  void OnUpdate() override {
    if (startedAt >= 0 && Host::Current().Time().time - startedAt >= 0.5 && badge) badge->SetActive(true);
  }
};

// Throws from its update rather than from the click handler, so the error surfaces in a frame.
// Once broken it throws again at each further update.
struct Breaker final : Component {
  bool broken = false;
  void OnUpdate() override {
    if (broken) throw InvalidOperation("the stage fell over");
  }
};

struct DragZone final : Component, ui::DragHandler {
  Recorded* recorded = nullptr;
  // Without a threshold even the first small step counts as a drag; the drag test relies on this
  // to get one OnDrag for each of its 30 frames.
  void OnInitializePotentialDrag(ui::PointerEvent& e) override { e.useDragThreshold = false; }
  void OnDrag(ui::PointerEvent& e) override { recorded->drag.push_back(e.position); }
};

// Anchors and pivot sit at the lower left, so x and y are the box's offset from its parent's lower
// left corner, with y pointing up. Pointer positions and dumped rectangles count y from the top
// instead.
Node& Box(Node& parent, std::string name, float x, float y, float w, float h) {
  Node& n = parent.AddChild(std::move(name));
  n.Rect().SetAnchors({0, 0}, {0, 0});
  n.Rect().SetPivot({0, 0});
  n.Rect().SetAnchoredPosition({x, y});
  n.Rect().SetSizeDelta({w, h});
  n.AddComponent<ui::Image>().SetColor(render::Color::Rgba8(0x30, 0x10, 0x80));
  return n;
}

// Fills its parent, and is no raycast target, so that a tap in the middle of a button meets the
// button and not its text.
ui::Text& Label(Node& parent, std::string text) {
  Node& n = parent.AddChild("Label");
  n.Rect().SetAnchors({0, 0}, {1, 1});
  n.Rect().Stretch();
  auto& label = n.AddComponent<ui::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(40);
  label.SetRaycastTarget(false);
  return label;
}

// The returned function holds a reference to `recorded`, which must outlive the run. The reference
// resolution has the window's height, so the layout units below can be read as pixels in the
// expected figures.
host::device::BootFunction Stage(Recorded& recorded) {
  return [&recorded](const host::device::Options&) {
    auto& scenes = SceneManager::Get();
    scenes.Register("Stage", [&recorded](Scene& scene) {
      Node& root = scene.AddRoot("Stage");
      root.AddComponent<ui::Canvas>();
      root.AddComponent<ui::CanvasScaler>().SetReferenceResolution({540, 1080});
      auto& player = root.AddComponent<Player>();
      auto& breaker = root.AddComponent<Breaker>();
      root.AddComponent<Watcher>().recorded = &recorded;

      Node& play = Box(root, "PlayButton", 20, 900, 200, 100);
      player.label = &Label(play, "Play");
      auto& button = play.AddComponent<ui::Button>();
      // Ties the subscription's life to the button's node; as a local it would end with this
      // builder function.
      struct Keep final : Component {
        Subscription subscription;
      };
      // The label changes at once, inside the click, while the badge waits for Player to see half
      // a second pass. Scripts can thus test both a wait that is already met and one that takes
      // time.
      play.AddComponent<Keep>().subscription = button.OnClick().Subscribe([&player, &recorded] {
        ++recorded.started;
        player.label->SetText("Playing");
        player.startedAt = Host::Current().Time().time;
      });
      Node& badge = Box(root, "PlayingBadge", 240, 900, 100, 100);
      badge.SetActive(false);
      player.badge = &badge;

      Node& breakNode = Box(root, "BreakButton", 360, 900, 160, 100);
      // Only sets the flag; the throw follows in Breaker's own update.
      breakNode.AddComponent<Keep>().subscription =
          breakNode.AddComponent<ui::Button>().OnClick().Subscribe([&breaker] { breaker.broken = true; });

      Box(root, "Zone", 100, 100, 300, 400).AddComponent<DragZone>().recorded = &recorded;
    });
    scenes.LoadNow("Stage");
    // A steady quarter-scale signal, so the file shows what was rendered.
    Host::Current().SetAudioSource([](float* out, int frames) { std::fill(out, out + 2 * frames, 0.25f); });
  };
}

struct Outcome {
  int status;
  std::string out, err;
};

struct DriverTest : testing::Test {
  Recorded recorded;
  rondix::test::TempDir dir;

  // Runs a script in this process over a newly built stage and returns the status with both output
  // streams. Settings are made anew at each call, but `recorded` carries over.
  Outcome Drive(const std::string& script, std::optional<std::filesystem::path> audio = std::nullopt,
                host::device::Options options = {}, std::optional<int64_t> wallClockStart = std::nullopt) {
    std::ostringstream out, err;
    DriveSettings settings;
    settings.wallClockStart = wallClockStart;
    settings.options = std::move(options);
    settings.boot = Stage(recorded);
    settings.audioOut = std::move(audio);
    settings.out = &out;
    settings.err = &err;
    int status = rondix::drive::Drive(script, settings);
    return {status, out.str(), err.str()};
  }
};

TEST_F(DriverTest, TapReachesTheButtonAndUntilWaitsForWhatItStarted) {
  // Stamps count audio sample frames: 48000 / 60 = 800 per frame. The tap starts at 800 and takes
  // two frames, so the next line starts at 2400, and so does the one after it, because its text is
  // already there.
  auto run = Drive("# start playing\ntap PlayButton\nuntil \"Playing\" 1\nuntil PlayingBadge 2\ngone PlayButton 0\n");
  EXPECT_EQ(run.status, 1) << run.err;  // the button stays: the last line fails at once
  EXPECT_EQ(recorded.started, 1);
  // One frame paints the first picture; a tap is two frames; the label changed inside the tap.
  EXPECT_NE(run.out.find("@800 tap PlayButton\n@2400 until \"Playing\" 1\n@2400 until PlayingBadge 2\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.err.find("line 5: PlayButton is still on screen after 0 s"), std::string::npos) << run.err;
}

// Runs differ in their wall clock as a person's launches do, unless the caller fixes where it starts.
TEST_F(DriverTest, TheWallClockStartsNowOrWhereTheCallerSetsIt) {
  // Read before the run, so it is a sure lower bound for whatever the first update sees.
  const int64_t before = host::SystemClock().WallMillis();
  ASSERT_EQ(Drive("wait 1\n").status, 0);
  EXPECT_GE(recorded.firstWallMillis, before);
  EXPECT_LE(recorded.firstWallMillis, host::SystemClock().WallMillis() + 1000);
  recorded.firstWallMillis = -1;
  // Thirteen hours ahead is far beyond the second of slack, so a run that ignored the setting
  // could not pass.
  const int64_t later = before + 13LL * 3600 * 1000;
  ASSERT_EQ(Drive("wait 1\n", std::nullopt, {}, later).status, 0);
  EXPECT_GE(recorded.firstWallMillis, later);
  EXPECT_LT(recorded.firstWallMillis, later + 1000);
}

TEST_F(DriverTest, AFailedCommandStopsTheScriptWithItsLine) {
  auto run = Drive("wait 0.5\nuntil NoSuchThing 1\ntap PlayButton\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("line 2: NoSuchThing did not appear after 1 s"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("tap PlayButton"), std::string::npos);
  EXPECT_EQ(recorded.started, 0);

  // A quoted target is looked up by its text, and the message repeats it with its quotes.
  run = Drive("tap \"Stop\"");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("line 1: \"Stop\" is not on screen"), std::string::npos) << run.err;
}

// The whole script is parsed before anything runs: the valid first line neither prints nor presses
// the button.
TEST_F(DriverTest, AScriptThatDoesNotParseRunsNothing) {
  auto run = Drive("tap PlayButton\ntapp PlayButton\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("line 2: unknown command 'tapp'"), std::string::npos) << run.err;
  EXPECT_EQ(recorded.started, 0);
}

TEST_F(DriverTest, AnErrorThatEscapesIntoTheFrameLoopFailsTheLineItHappenedOn) {
  // Breaker throws at every update after the tap, so the number of errors depends on how many
  // frames still run. Without this allowance the listener in TestMain.cpp would fail the test.
  rondix::test::ExpectEscapedErrors(1000);
  auto run = Drive("wait 0.1\ntap BreakButton\nwait 1\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("line 2: an error escaped into the frame loop: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the stage fell over"), std::string::npos) << run.err;
  // The tap itself is the failing line, so the last command is never echoed. The search cannot
  // match the first line, which reads "wait 0.1".
  EXPECT_EQ(run.out.find("wait 1"), std::string::npos);
}

TEST_F(DriverTest, ARunThatAskedForATextNoLanguageHasFailsWithItsKeys) {
  using QUV::Kit::LocalizationKit::LocalizationManager;
  auto stage = Stage(recorded);
  // Goes round the fixture's Drive because it needs requireTexts and a boot function that looks up
  // keys before building the stage. That function captures by reference, which holds because Drive
  // calls it before this lambda returns.
  auto run = [&](std::vector<std::string> keys) {
    std::ostringstream out, err;
    DriveSettings settings;
    settings.options.locale = "fr-FR";
    settings.requireTexts = true;
    settings.boot = [&](const host::device::Options& options) {
      auto& manager = LocalizationManager::InitInstance(false);
      for (auto& key : keys) manager.GetLocalizedValue(key);
      stage(options);
    };
    settings.out = &out;
    settings.err = &err;
    int status = rondix::drive::Drive("tap PlayButton\n", settings);
    return Outcome{status, out.str(), err.str()};
  };
  auto known = run({"tab_records", "common_cancel"});
  EXPECT_EQ(known.status, 0) << known.err;
  auto unknown = run({"tab_records", "zz_no_such_text", "aa_nor_this"});
  EXPECT_EQ(unknown.status, 1);
  // The missing keys are listed in alphabetical order, not in the order asked for, and the known
  // key is left out. The prefix is "end:" because no single line is to blame.
  EXPECT_NE(unknown.err.find("end: texts without a value in any language file: aa_nor_this, zz_no_such_text"),
            std::string::npos)
      << unknown.err;
  EXPECT_EQ(recorded.started, 2);  // the script still ran to its end
}

TEST_F(DriverTest, TheWavFileHoldsEveryRenderedFrame) {
  auto path = dir / "take.wav";
  auto run = Drive("wait 1\ntap PlayButton\n", path);
  ASSERT_EQ(run.status, 0) << run.err;
  // The first picture, a second, a tap and the frames of the quit.
  const int64_t frames = 800 * (1 + 60 + 2 + host::device::QuitFrames);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // A 44-byte header, then 4 bytes per sample frame: two channels of 16 bits.
  ASSERT_EQ(bytes.size(), static_cast<size_t>(44 + frames * 4));
  auto le32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
  EXPECT_EQ(le32(40), frames * 4);
  EXPECT_EQ(le32(24), 48000);
  // The source's 0.25 at 16 bits: 0.25 x 32767 = 8191.75, rounded to 8192. The line below checks
  // the very last sample, so a tail of silence would be noticed.
  EXPECT_EQ(static_cast<int16_t>(bytes[44] | bytes[45] << 8), 8192);
  EXPECT_EQ(static_cast<int16_t>(bytes.back() << 8 | bytes[bytes.size() - 2]), 8192);
}

TEST_F(DriverTest, DragMovesOncePerFrameAcrossTheTarget) {
  // The four numbers are shares of the target's rectangle, from its top left (0 0) to its lower
  // right (1 1). Half a second is 30 frames.
  auto run = Drive("drag Zone 0 0 1 1 0.5\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // Zone: 300 x 400 pixels with its lower left at (100, 100) in a window 1080 pixels high.
  ASSERT_EQ(recorded.drag.size(), 30u);
  // The right edge is 100 + 300 = 400. The lower edge, counted from the top, is 1080 - 100 = 980.
  EXPECT_FLOAT_EQ(recorded.drag.back().x, 400);
  EXPECT_FLOAT_EQ(recorded.drag.back().y, 980);
  // Index 14 is the 15th of 30 steps, exactly half way: 100 + 150 = 250, and 200 below the zone's
  // top edge at 1080 - 500 = 580.
  EXPECT_FLOAT_EQ(recorded.drag[14].x, 250);
  EXPECT_FLOAT_EQ(recorded.drag[14].y, 580 + 200);
}

TEST_F(DriverTest, NetworkAndFocusSwitchAsTheScriptSays) {
  host::device::Options offline;
  offline.offline = true;
  // The wait gives Watcher updates between the switches; it notes only what holds during an
  // update. The run starts offline and focused, hence the first entry of each list.
  auto run = Drive("network on\nfocus off\nwait 0.1\nnetwork off\nfocus on\n", std::nullopt, offline);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(recorded.reachable, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(recorded.focused, (std::vector<bool>{true, false, true}));
}

TEST_F(DriverTest, ShotAndDumpWriteTheScreenAndItsNodes) {
  auto png = dir / "screen.png", json = dir / "nodes.json";
  // The last shot goes to a folder that does not exist, so one run shows both the files written
  // and the failure reported.
  auto run = Drive("shot " + png.string() + "\ndump " + json.string() + "\nshot /nonexistent/x.png\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("line 3: "), std::string::npos) << run.err;
  std::ifstream pngIn(png, std::ios::binary);
  std::string signature(8, '\0');
  pngIn.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
  auto nodes = nlohmann::json::parse(std::ifstream(json));
  auto play = std::find_if(nodes.begin(), nodes.end(), [](auto& n) { return n["name"] == "PlayButton"; });
  ASSERT_NE(play, nodes.end()) << nodes.dump();
  // Counted from the top: 1080 - 900 - 100 = 80.
  EXPECT_EQ((*play)["rect"], (nlohmann::json{{"x", 20}, {"y", 80}, {"width", 200}, {"height", 100}}));
  auto label = std::find_if(nodes.begin(), nodes.end(), [](auto& n) { return n["text"] == "Play"; });
  EXPECT_NE(label, nodes.end());
  // Play was never tapped, so the badge is still inactive, and the dump leaves such nodes out.
  EXPECT_FALSE(std::any_of(nodes.begin(), nodes.end(), [](auto& n) { return n["name"] == "PlayingBadge"; }));
}

TEST_F(DriverTest, MemoryPrintsTheResidentSizeAfterTheCommandLine) {
  auto run = Drive("memory\n");
  ASSERT_EQ(run.status, 0) << run.err;
  long kilobytes = 0;
  ASSERT_EQ(std::sscanf(run.out.c_str(), "@800 memory\nmemory %ld kB\n", &kilobytes), 1) << run.out;
  EXPECT_GT(kilobytes, 1000);  // a host with its fonts is megabytes, never a stray small number
}

}  // namespace
