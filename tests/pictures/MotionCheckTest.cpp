// The screens in motion, rendered by rondix-drive at three shapes of window: frames taken a few apart while a
// screen arrives or leaves, the pads at two moments of a loop, and a house ad with where its button leads.
// Checked as a designer watches them: no frame of a transition shows an empty band, a lesson's result rises into
// place, a playing loop shows how far it is through its bar, the deck switch tells that the deck out of sight
// plays, and a house ad is a real one for another pack.
#include "host/render/Image.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using rondix::test::SourceDir;
using rondix::test::TempDir;

struct Shape {
  int width, height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1 and y1 excluded
  bool Inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

struct Rgb {
  double r = 0, g = 0, b = 0;
};

double Linear(double c) {
  c /= 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Contrast(Rgb a, Rgb b) {
  auto l = [](Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); };
  const double la = l(a), lb = l(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
double Distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

struct Picture {
  std::shared_ptr<const host::render::Image> image;
  int Width() const { return image->Width(); }
  int Height() const { return image->Height(); }
  Rgb At(int x, int y) const {
    uint32_t p = image->RawPixel(x, y);
    return {static_cast<double>((p >> 16) & 0xFF), static_cast<double>((p >> 8) & 0xFF), static_cast<double>(p & 0xFF)};
  }
  Rgb Mean(Box b) const {
    Rgb sum;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) {
        Rgb c = At(x, y);
        sum.r += c.r, sum.g += c.g, sum.b += c.b;
      }
    double n = std::max(1, (b.x1 - b.x0) * (b.y1 - b.y0));
    return {sum.r / n, sum.g / n, sum.b / n};
  }
};

struct Node {
  std::string name, text;
  Box rect;
};

// One moment of the walk: its picture and, where the script dumped it, its visible nodes.
struct Frame {
  Picture shot;
  std::vector<Node> nodes;
  std::optional<Node> Find(const std::string& name) const {
    for (const auto& n : nodes)
      if (n.name == name) return n;
    return std::nullopt;
  }
  // The first node of the name after the first of `after`: a part that only its holder names.
  std::optional<Node> FindAfter(const std::string& after, const std::string& name) const {
    auto it = std::ranges::find(nodes, after, &Node::name);
    if (it == nodes.end()) return std::nullopt;
    auto found = std::find_if(it, nodes.end(), [&](const Node& n) { return n.name == name; });
    if (found == nodes.end()) return std::nullopt;
    return *found;
  }
};

// The window's own backdrop, top to bottom, and the black under every screen.
const Rgb GroundTop{0x0B, 0x00, 0x24}, GroundBottom{0x16, 0x00, 0x41}, Black{0, 0, 0};

bool Plain(Rgb c) {
  if (Distance(c, Black) <= 6) return true;
  for (int k = 0; k <= 20; ++k) {
    const double t = k / 20.0;
    const Rgb ramp{GroundTop.r + (GroundBottom.r - GroundTop.r) * t, GroundTop.g + (GroundBottom.g - GroundTop.g) * t,
                   GroundTop.b + (GroundBottom.b - GroundTop.b) * t};
    if (Distance(c, ramp) <= 6) return true;
  }
  return false;
}

// The tallest band of whole rows, or widest band of whole columns, with nothing on them but the backdrop or
// black, as a share of the window's height or width.
double EmptiestBand(const Picture& p) {
  auto band = [&](int lines, int across, bool rows) {
    int best = 0, run = 0;
    for (int i = 0; i < lines; ++i) {
      bool empty = true;
      for (int j = 0; j < across && empty; j += 3) empty = Plain(rows ? p.At(j, i) : p.At(i, j));
      run = empty ? run + 1 : 0;
      best = std::max(best, run);
    }
    return static_cast<double>(best) / lines;
  };
  return std::max(band(p.Height(), p.Width(), true), band(p.Width(), p.Height(), false));
}

// A tenth of the window at most may stand empty in any frame: the gap between two rows of a list, never a
// screen gone before the next is there.
constexpr double EmptyBandLimit = 0.1;

// How much of a pad's edge is lit white, going round it: the ring that follows the loop.
double LitEdge(const Picture& p, Box pad) {
  const int inset = 2;
  int lit = 0, all = 0;
  auto look = [&](int x, int y) {
    const Rgb c = p.At(x, y);
    ++all;
    if (std::min({c.r, c.g, c.b}) >= 220) ++lit;
  };
  // The straight parts of the four sides; the rounded corners are left out.
  const int cut = (pad.x1 - pad.x0) / 6;
  for (int x = pad.x0 + cut; x < pad.x1 - cut; ++x) look(x, pad.y0 + inset), look(x, pad.y1 - 1 - inset);
  for (int y = pad.y0 + cut; y < pad.y1 - cut; ++y) look(pad.x0 + inset, y), look(pad.x1 - 1 - inset, y);
  return all ? static_cast<double>(lit) / all : 0;
}

class Motion : public testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    // A walk takes minutes under a sanitizer and draws the same pixels; the journeys take these screens
    // through the sanitizers.
    if (rondix::test::Sanitized) GTEST_SKIP() << "pictures are checked in the release build";
  }
  const Frame& Get(const std::string& name) {
    auto& frames = Walks()[GetParam().Name()];
    if (frames.empty()) frames = Walk(GetParam());
    auto it = frames.find(name);
    if (it == frames.end()) throw std::runtime_error("no frame " + name);
    return it->second;
  }

 private:
  static std::map<std::string, std::map<std::string, Frame>>& Walks() {
    static std::map<std::string, std::map<std::string, Frame>> walks;
    return walks;
  }

  static std::map<std::string, Frame> Walk(const Shape& shape) {
    static TempDir root;
    const fs::path out = root / shape.Name();
    fs::create_directories(out);
    std::ostringstream command;
    command << "cd '" << out.string() << "' && '" << RONDIX_DRIVE << "' --require-texts --home home --screen "
            << shape.Name() << " '" << (SourceDir() / "tests/pictures/motion.drive").string() << "' > drive.log 2>&1";
    const int status = std::system(command.str().c_str());
    std::ifstream log(out / "drive.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    if (status != 0) throw std::runtime_error("rondix-drive failed:\n" + text);
    if (const char* keep = std::getenv("RONDIX_PICTURES_KEEP")) {
      fs::create_directories(keep);
      fs::copy(out, fs::path(keep) / ("motion-" + shape.Name()),
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    std::map<std::string, Frame> frames;
    for (const auto& entry : fs::directory_iterator(out)) {
      if (entry.path().extension() != ".png") continue;
      Frame frame{{host::render::Image::Load(entry.path())}, {}};
      const fs::path dump = fs::path(entry.path()).replace_extension(".json");
      if (fs::exists(dump)) {
        std::ifstream in(dump);
        for (const auto& n : json::parse(in)) {
          const auto& r = n["rect"];
          int x = r["x"], y = r["y"], w = r["width"], h = r["height"];
          frame.nodes.push_back({n["name"], n["text"], {x, y, x + w, y + h}});
        }
      }
      frames[entry.path().stem().string()] = std::move(frame);
    }
    return frames;
  }
};

// Leaving the pads for the catalogue, every frame shows one screen or the other: the pads go down over the
// catalogue, which is already there under them.
TEST_P(Motion, TheWayToTheCatalogueShowsNoEmptyFrame) {
  for (int k = 0; k < 10; ++k) {
    const std::string name = "leave-" + std::to_string(k);
    EXPECT_LT(EmptiestBand(Get(name).shot), EmptyBandLimit) << name;
  }
}

// The share of the window where nothing at all is drawn.
double Unpainted(const Picture& p) {
  int black = 0, all = 0;
  for (int y = 0; y < p.Height(); y += 3)
    for (int x = 0; x < p.Width(); x += 3, ++all) black += Distance(p.At(x, y), Black) <= 4;
  return static_cast<double>(black) / all;
}

// Across the rows of the box, the middle of what stands off the ground at the window's left edge.
double InkMiddle(const Picture& p, Box rows) {
  double sum = 0;
  int n = 0;
  for (int y = std::max(rows.y0, 0); y < std::min(rows.y1, p.Height()); ++y) {
    const Rgb ground = p.At(1, y);
    for (int x = 0; x < p.Width(); ++x)
      if (Contrast(p.At(x, y), ground) >= 3) sum += x, ++n;
  }
  return n ? sum / n : -1;
}

// A lesson's result rises into the place of the pads over its own ground: no frame of its arrival leaves the
// window unpainted, a tenth of a second in it is on its way, neither absent nor settled, and it comes up where
// it stays rather than from a side.
TEST_P(Motion, ALessonsResultRisesIntoPlace) {
  for (const char* name : {"result-0", "result-1", "result-2"}) EXPECT_LT(Unpainted(Get(name).shot), 0.01) << name;
  auto next = Get("result-2").Find("NextButton");
  ASSERT_TRUE(next) << "the result shows no next button";
  const Rgb first = Get("result-0").shot.Mean(next->rect), between = Get("result-1").shot.Mean(next->rect),
            settled = Get("result-2").shot.Mean(next->rect);
  EXPECT_GT(Distance(between, settled), 3) << "the result was already in place";
  EXPECT_LT(Distance(between, settled), Distance(first, settled)) << "the result had not moved on";
  const int rise = next->rect.y1 - next->rect.y0;
  const Box rows{0, next->rect.y0 - rise, 0, next->rect.y1 + rise};
  EXPECT_NEAR(InkMiddle(Get("result-1").shot, rows), InkMiddle(Get("result-2").shot, rows), GetParam().width * 0.02)
      << "the result came in from a side";
}

// A playing loop's ring goes on round its pad between two moments half a second apart (a seventh of a bar at
// 140 BPM); resting pads have none.
TEST_P(Motion, APlayingLoopShowsHowFarItIsThroughItsBar) {
  const Frame &early = Get("loop-early"), &later = Get("loop-later");
  auto playing = early.Find("Pad36");
  auto resting = early.Find("Pad37");
  ASSERT_TRUE(playing && resting);
  const double a = LitEdge(early.shot, playing->rect), b = LitEdge(later.shot, playing->rect);
  EXPECT_GT(a, 0.02) << "no ring on the playing pad";
  const double advance = std::fmod(b - a + 1, 1);
  EXPECT_GT(advance, 0.04) << a << " then " << b;
  EXPECT_LT(advance, 0.4) << a << " then " << b;
  EXPECT_LT(LitEdge(early.shot, resting->rect), 0.01);
}

// The beat dots of a resting loop read at 3:1 on their pad, in every group's hue.
TEST_P(Motion, RestingBeatDotsReadOnTheirPad) {
  const Frame& f = Get("loop-early");
  int checked = 0;
  for (const auto& pad : f.nodes) {
    if (!pad.name.starts_with("Pad") || pad.name == "Pad36" || pad.name.size() != 5) continue;
    for (const auto& dot : f.nodes) {
      if (dot.name != "Beat3" || !dot.rect.Inside(pad.rect)) continue;
      const Rgb ink = f.shot.At((dot.rect.x0 + dot.rect.x1) / 2, (dot.rect.y0 + dot.rect.y1) / 2);
      const Rgb ground = f.shot.At(pad.rect.x0 + (pad.rect.x1 - pad.rect.x0) / 2, dot.rect.y0 - 4);
      EXPECT_GE(Contrast(ink, ground), 3) << pad.name;
      ++checked;
    }
  }
  EXPECT_GE(checked, 12);
}

// Deck B on screen while a loop of deck A plays: a dot beside the A of the deck switch says so; while the deck
// out of sight is silent it shows none.
TEST_P(Motion, TheDeckSwitchTellsThatTheOtherDeckPlays) {
  const Frame &b = Get("deck-b"), &a = Get("loop-early");
  auto shownOnB = b.FindAfter("DeckAPlays", "Dot");
  auto shownOnA = a.FindAfter("DeckBPlays", "Dot");
  auto button = b.Find("DeckButton");
  ASSERT_TRUE(shownOnB && shownOnA && button) << "the deck switch has no dot for a playing deck";
  EXPECT_TRUE(shownOnB->rect.Inside(button->rect));
  auto strongest = [](const Picture& p, Box box, Rgb ground) {
    double best = 1;
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x) best = std::max(best, Contrast(p.At(x, y), ground));
    return best;
  };
  const Rgb groundB = b.shot.At(shownOnB->rect.x0 - 2, button->rect.y0 + (button->rect.y1 - button->rect.y0) / 5);
  EXPECT_GE(strongest(b.shot, shownOnB->rect, groundB), 3);
  const Rgb groundA = a.shot.At(shownOnA->rect.x0 - 2, button->rect.y0 + (button->rect.y1 - button->rect.y0) / 5);
  EXPECT_LT(strongest(a.shot, shownOnA->rect, groundA), 1.5);
}

// The middle of the square a picture fitted into the box fills, clear of its edges.
Box MiddleOfFitted(Box b) {
  const int side = std::min(b.x1 - b.x0, b.y1 - b.y0);
  const int x = (b.x0 + b.x1 - side) / 2, y = (b.y0 + b.y1 - side) / 2;
  return {x + side * 3 / 10, y + side * 3 / 10, x + side * 6 / 10, y + side * 6 / 10};
}

// Every cover the content build made, whatever its pack and size.
std::vector<Picture> ShippedCovers() {
  const fs::path content = RONDIX_CONTENT_DIR;
  std::ifstream in(content / "manifest.json");
  const json manifest = json::parse(in);
  std::vector<Picture> covers;
  for (const auto& f : manifest["files"])
    if (f["kind"] == "cover")
      covers.push_back({host::render::Image::Load(content / "files" / f["file_id"].get<std::string>())});
  return covers;
}

// The house ad met in the catalogue is a real one for another of our packs: its cover as bright as the
// picture, its title, and a button that reads; its button opens that pack on the pads.
TEST_P(Motion, AHouseAdShowsAnotherPackAndOpensIt) {
  const Frame &ad = Get("house-ad"), &playing = Get("loop-early"), &opened = Get("opened");
  // The banner under the page shows an ad of its own.
  auto cover = ad.FindAfter("AdInterstitial", "AdCover");
  auto title = ad.Find("AdTitle");
  auto action = ad.Find("AdAction");
  ASSERT_TRUE(cover && title && action);
  const auto covers = ShippedCovers();
  ASSERT_FALSE(covers.empty());
  const Rgb drawn = ad.shot.Mean(MiddleOfFitted(cover->rect));
  double nearest = 1e9;
  for (const auto& c : covers)
    nearest = std::min(nearest, Distance(drawn, c.Mean(MiddleOfFitted({0, 0, c.Width(), c.Height()}))));
  EXPECT_LE(nearest, 12) << "the ad's cover is not as bright as any of our covers";

  // The button stands off the page and its words off the button.
  const Box face = action->rect;
  const Rgb fill = ad.shot.At((face.x0 + face.x1) / 2, face.y0 + 3);
  const Rgb page = ad.shot.At(face.x0 / 2, (face.y0 + face.y1) / 2);
  EXPECT_GE(Contrast(fill, page), 3);
  auto words = ad.FindAfter("AdAction", "Label");
  ASSERT_TRUE(words && !words->text.empty());
  double ink = 1;
  for (int y = words->rect.y0; y < words->rect.y1; ++y)
    for (int x = words->rect.x0; x < words->rect.x1; ++x) ink = std::max(ink, Contrast(ad.shot.At(x, y), fill));
  EXPECT_GE(ink, 4.5);

  auto before = playing.Find("PackTitle");
  auto after = opened.Find("PackTitle");
  ASSERT_TRUE(before && after);
  EXPECT_NE(title->text, before->text) << "the ad promotes the pack being played";
  EXPECT_EQ(after->text, title->text) << "the ad's button did not open its pack";
}

INSTANTIATE_TEST_SUITE_P(Shapes, Motion, testing::Values(Shape{540, 1080}, Shape{608, 1080}, Shape{768, 1024}),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
