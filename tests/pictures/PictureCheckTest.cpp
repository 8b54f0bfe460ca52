// Key screens as a person meets them, rendered by rondix-drive at three shapes of window and checked as a
// designer checks them by eye: covers as bright as their pictures, type that reads on what lies under it, parts
// inside the part that holds them, and no label over another.
#include "host/render/Image.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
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
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int Height() const { return y1 - y0; }
  bool Overlaps(const Box& o, int slack) const {
    return x0 + slack < o.x1 && o.x0 + slack < x1 && y0 + slack < o.y1 && o.y0 + slack < y1;
  }
  bool Inside(const Box& o, int slack) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
};

struct Rgb {
  double r = 0, g = 0, b = 0;
};

double Linear(double c) {
  c /= 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
// The ratio of the web's accessibility guidelines, 1 to 21.
double Contrast(Rgb a, Rgb b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A picture on disk, opaque.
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
  // The commonest colour of the box, to a few levels: what a label stands on.
  Rgb Ground(Box b) const {
    std::map<uint32_t, std::pair<int, Rgb>> counts;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) {
        Rgb c = At(x, y);
        uint32_t key = (static_cast<uint32_t>(c.r) >> 3) << 10 | (static_cast<uint32_t>(c.g) >> 3) << 5 |
                       (static_cast<uint32_t>(c.b) >> 3);
        auto& [n, sum] = counts[key];
        ++n, sum.r += c.r, sum.g += c.g, sum.b += c.b;
      }
    auto best = std::ranges::max_element(counts, {}, [](const auto& e) { return e.second.first; });
    const auto& [n, sum] = best->second;
    return {sum.r / n, sum.g / n, sum.b / n};
  }
};

Picture Load(const fs::path& file) { return {host::render::Image::Load(file)}; }

struct Node {
  std::string name, text;
  Box rect;
};

std::vector<Node> Nodes(const fs::path& file) {
  std::ifstream in(file);
  json nodes = json::parse(in);
  std::vector<Node> out;
  for (const auto& n : nodes) {
    const auto& r = n["rect"];
    int x = r["x"], y = r["y"], w = r["width"], h = r["height"];
    out.push_back({n["name"], n["text"], {x, y, x + w, y + h}});
  }
  return out;
}

// Icons are ligatures of the icon font: one lower-case word.
bool IsIcon(const std::string& text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

// What a label paints: the pixels that stand off its ground, their bounds and the one that stands off most.
struct Ink {
  Box box;
  Rgb ground, strongest;
  double contrast = 1;
};

Ink InkOf(const Picture& shot, Box rect) {
  rect.x0 = std::max(rect.x0, 0), rect.y0 = std::max(rect.y0, 0);
  rect.x1 = std::min(rect.x1, shot.Width()), rect.y1 = std::min(rect.y1, shot.Height());
  Ink ink;
  if (rect.Empty()) return ink;
  ink.ground = shot.Ground(rect);
  ink.box = {rect.x1, rect.y1, rect.x0, rect.y0};
  for (int y = rect.y0; y < rect.y1; ++y)
    for (int x = rect.x0; x < rect.x1; ++x) {
      Rgb c = shot.At(x, y);
      double k = Contrast(c, ink.ground);
      if (k > ink.contrast) ink.contrast = k, ink.strongest = c;
      // Clearly off the ground: a glyph's body, not the soft edge of its neighbour.
      if (k >= 1.6)
        ink.box = {std::min(ink.box.x0, x), std::min(ink.box.y0, y), std::max(ink.box.x1, x + 1),
                   std::max(ink.box.y1, y + 1)};
    }
  return ink;
}

// Type whose letters stand this high on screen counts as large: three quarters of an em, at the size from
// which the guidelines call bold type large (14 points, 18.7 pixels).
constexpr int LargeInkHeight = 14;

struct Screen {
  std::string name;
  Picture shot;
  std::vector<Node> nodes;
  std::optional<Node> Find(const std::string& name) const {
    for (const auto& n : nodes)
      if (n.name == name) return n;
    return std::nullopt;
  }
};

// The pack covers the content build made, by pack id: one picture at each size the screens ask for.
std::map<std::string, std::vector<Picture>> ShippedCovers() {
  const fs::path content = RONDIX_CONTENT_DIR;
  std::ifstream in(content / "manifest.json");
  json manifest = json::parse(in);
  std::map<std::string, std::vector<Picture>> covers;
  for (const auto& f : manifest["files"])
    if (f["kind"] == "cover") covers[f["pack"]].push_back(Load(content / "files" / f["file_id"].get<std::string>()));
  return covers;
}

// The middle of a square cover, clear of the buttons and marks in its corners.
Box Middle(Box b) {
  auto at = [](int lo, int hi, double t) { return lo + static_cast<int>((hi - lo) * t); };
  return {at(b.x0, b.x1, 0.3), at(b.y0, b.y1, 0.3), at(b.x0, b.x1, 0.6), at(b.y0, b.y1, 0.6)};
}

double Distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// How far a cover drawn in the box is from the nearest of the pictures, channel by channel.
double Nearest(const Picture& shot, Box box, const std::vector<Picture>& pictures) {
  const Rgb drawn = shot.Mean(Middle(box));
  double nearest = 1e9;
  for (const auto& p : pictures)
    nearest = std::min(nearest, Distance(drawn, p.Mean(Middle({0, 0, p.Width(), p.Height()}))));
  return nearest;
}

// A cover on screen is as bright as its own picture: each channel of its middle within a few levels.
constexpr double CoverTolerance = 12;

class Pictures : public testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    // A walk takes minutes under a sanitizer and draws the same pixels; the journeys take these screens
    // through the sanitizers.
    if (rondix::test::Sanitized) GTEST_SKIP() << "pictures are checked in the release build";
  }
  // The walk through the screens runs once per shape, in its own home; the tests read what it left.
  const Screen& Get(const std::string& name) {
    auto& runs = Runs();
    const std::string key = GetParam().Name();
    if (!runs.contains(key)) runs[key] = Walk(GetParam());
    auto& screens = runs[key];
    auto it = std::ranges::find(screens, name, &Screen::name);
    if (it == screens.end()) throw std::runtime_error("no picture of " + name);
    return *it;
  }

 private:
  static std::map<std::string, std::vector<Screen>>& Runs() {
    static std::map<std::string, std::vector<Screen>> runs;
    return runs;
  }

  static std::vector<Screen> Walk(const Shape& shape) {
    static TempDir root;
    const fs::path out = root / shape.Name();
    fs::create_directories(out);
    // The walk, then a take's screens and the introduction in German, each in a home of its own.
    for (auto [script, options] :
         {std::pair{"screens.drive", "--home home"}, std::pair{"takes.drive", "--home home-takes"},
          std::pair{"onboarding-de.drive", "--home home-de --locale de-DE"}}) {
      std::ostringstream command;
      command << "cd '" << out.string() << "' && '" << RONDIX_DRIVE << "' --require-texts " << options << " --screen "
              << shape.Name() << " '" << (SourceDir() / "tests/pictures" / script).string() << "' > drive.log 2>&1";
      const int status = std::system(command.str().c_str());
      std::ifstream log(out / "drive.log");
      std::string text((std::istreambuf_iterator<char>(log)), {});
      if (status != 0) throw std::runtime_error(std::string(script) + ": rondix-drive failed:\n" + text);
    }
    // The pictures are kept for a person to look at when RONDIX_PICTURES_KEEP names a folder.
    if (const char* keep = std::getenv("RONDIX_PICTURES_KEEP")) {
      fs::create_directories(keep);
      fs::copy(out, fs::path(keep) / shape.Name(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    std::vector<Screen> screens;
    for (const char* name :
         {"onboarding", "invitation", "pads", "effects", "effects-drag", "effects-locked", "lesson-list", "lesson-pad",
          "quit", "catalogue", "more", "saved", "rename", "records", "onboarding-de"})
      screens.push_back({name, Load(out / (std::string(name) + ".png")), Nodes(out / (std::string(name) + ".json"))});
    // The pads as they first stand, before the bottom banner has come: a layout without a picture.
    screens.push_back({"pads-arrival", {}, Nodes(out / "pads-arrival.json")});
    return screens;
  }
};

// Every label, icon included, reads on what lies under it: 4.5:1 for body text, 3:1 for large type and icons.
// A lesson out of reach is drawn at three tenths of its strength, on purpose: the faded row, lock and all, is
// the sign that it is locked.
bool FadedOnPurpose(const Screen& screen, const Node& n) {
  if (screen.name != "lesson-list") return false;
  for (const auto& lock : screen.nodes)
    if (lock.name == "Lock" && lock.rect.y0 < n.rect.y1 && n.rect.y0 < lock.rect.y1) return true;
  return false;
}

// Under a pop-up the screen is dimmed on purpose: only the pop-up's own card is read there.
std::optional<Box> CardOnTop(const Screen& screen) {
  const char* card = screen.name == "quit" ? "DialogCard" : screen.name == "invitation" ? "Dialog" : nullptr;
  if (!card) return std::nullopt;
  auto node = screen.Find(card);
  if (!node) throw std::runtime_error("no " + std::string(card) + " on " + screen.name);
  return node->rect;
}

TEST_P(Pictures, TypeReadsOnItsGround) {
  for (const char* name :
       {"invitation", "pads", "effects", "effects-locked", "lesson-list", "lesson-pad", "quit", "catalogue", "more"}) {
    const Screen& screen = Get(name);
    const auto card = CardOnTop(screen);
    for (const auto& n : screen.nodes) {
      if (n.text.empty() || FadedOnPurpose(screen, n) || (card && !n.rect.Inside(*card, 0))) continue;
      Ink ink = InkOf(screen.shot, n.rect);
      if (ink.box.Empty()) continue;
      const bool large = IsIcon(n.text) || ink.box.Height() >= LargeInkHeight;
      EXPECT_GE(ink.contrast, large ? 3.0 : 4.5)
          << name << ": " << n.name << " \"" << n.text << "\" at " << n.rect.x0 << "," << n.rect.y0 << " ink ("
          << ink.strongest.r << "," << ink.strongest.g << "," << ink.strongest.b << ") on (" << ink.ground.r << ","
          << ink.ground.g << "," << ink.ground.b << ")";
    }
  }
}

// No label's letters run into another's.
TEST_P(Pictures, NoLabelOverAnother) {
  for (const char* name : {"pads", "effects", "lesson-list", "lesson-pad", "catalogue"}) {
    const Screen& screen = Get(name);
    std::vector<std::pair<const Node*, Box>> inks;
    for (const auto& n : screen.nodes)
      if (!n.text.empty())
        if (Ink ink = InkOf(screen.shot, n.rect); !ink.box.Empty()) inks.emplace_back(&n, ink.box);
    for (size_t i = 0; i < inks.size(); ++i)
      for (size_t j = i + 1; j < inks.size(); ++j)
        EXPECT_FALSE(inks[i].second.Overlaps(inks[j].second, 1))
            << name << ": " << inks[i].first->name << " \"" << inks[i].first->text << "\" and " << inks[j].first->name
            << " \"" << inks[j].first->text << "\"";
  }
}

// Parts that belong to a part stay within it, and nothing is cut by the window's edge.
TEST_P(Pictures, PartsStayInsideTheirHolder) {
  struct Held {
    const char* screen;
    const char* part;
    const char* holder;
  };
  static constexpr Held Table[] = {
      {"effects", "FxCursor", "FxTouchZone"},          {"effects", "FxAxisX", "FxTouchZone"},
      {"effects", "FxAxisY", "FxTouchZone"},           {"effects", "FxName", "FxHeader"},
      {"pads", "Pad36", "GridDecksContainer"},         {"pads", "Pad59", "GridDecksContainer"},
      {"lesson-pad", "LessonName", "NavBarTopLesson"}, {"lesson-pad", "LessonHint", "NavBarBottomLesson"},
  };
  for (const auto& held : Table) {
    const Screen& screen = Get(held.screen);
    auto part = screen.Find(held.part), holder = screen.Find(held.holder);
    ASSERT_TRUE(part && holder) << held.screen << ": " << held.part << " in " << held.holder;
    EXPECT_TRUE(part->rect.Inside(holder->rect, 1)) << held.screen << ": " << held.part << " leaves " << held.holder;
  }
  const Box window{0, 0, GetParam().width, GetParam().height};
  for (const char* name : {"pads", "effects", "lesson-list", "lesson-pad", "catalogue"})
    for (const auto& n : Get(name).nodes)
      if (!n.text.empty()) EXPECT_TRUE(n.rect.Inside(window, 0)) << name << ": " << n.name << " leaves the window";
}

// The bars above and below the pads keep to the pads' column, so that on a tablet, where the height limits the
// pads to the middle of the screen, the header, the pads and the buttons line up.
TEST_P(Pictures, TheBarsKeepToThePadsColumn) {
  const Screen& screen = Get("pads");
  Box column{GetParam().width, 0, 0, GetParam().height};
  for (const auto& n : screen.nodes)
    if (n.name.starts_with("Pad") && n.name.size() == 5 && std::isdigit(static_cast<unsigned char>(n.name[3])))
      column.x0 = std::min(column.x0, n.rect.x0), column.x1 = std::max(column.x1, n.rect.x1);
  ASSERT_FALSE(column.Empty());
  // What a button paints (a bar button's cell is clear: its icon and caption) lines up with the pads.
  const int slack = GetParam().width / 40;
  for (const char* part : {"DeckButton", "CatalogueButton", "StopAllButton"}) {
    auto n = screen.Find(part);
    ASSERT_TRUE(n) << part;
    Ink ink = InkOf(screen.shot, n->rect);
    ASSERT_FALSE(ink.box.Empty()) << part;
    EXPECT_TRUE(ink.box.x0 >= column.x0 - slack && ink.box.x1 <= column.x1 + slack)
        << part << " spans " << ink.box.x0 << ".." << ink.box.x1 << ", the pads " << column.x0 << ".." << column.x1;
  }
  auto title = screen.Find("PackTitle");
  ASSERT_TRUE(title);
  Ink ink = InkOf(screen.shot, title->rect);
  ASSERT_FALSE(ink.box.Empty());
  EXPECT_GE(ink.box.x0, column.x0 - slack) << "the pack's title starts at " << ink.box.x0;
}

// The pads stand where they first stood once the bottom banner has come under them: its place is kept.
TEST_P(Pictures, ThePadsDoNotMoveWhenTheBannerComes) {
  const Screen &first = Get("pads-arrival"), &later = Get("pads");
  ASSERT_FALSE(first.Find("AdBanner")) << "the banner is there already";
  ASSERT_TRUE(later.Find("AdBanner")) << "the banner has not come";
  for (const char* pad : {"Pad36", "Pad47", "Pad59"}) {
    auto before = first.Find(pad), after = later.Find(pad);
    ASSERT_TRUE(before && after) << pad;
    EXPECT_TRUE(before->rect.Inside(after->rect, 0) && after->rect.Inside(before->rect, 0))
        << pad << " at " << before->rect.x0 << ".." << before->rect.x1 << " x " << before->rect.y0 << ".."
        << before->rect.y1 << ", then " << after->rect.x0 << ".." << after->rect.x1 << " x " << after->rect.y0 << ".."
        << after->rect.y1;
  }
}

// A pad a lesson marks still shows its name beside the mark, so a newcomer learns which sound to tap.
TEST_P(Pictures, AMarkedPadKeepsItsName) {
  const Screen& screen = Get("lesson-pad");
  auto start = screen.Find("LoaderText");
  ASSERT_TRUE(start && !start->text.empty());
  std::optional<Node> pad;
  for (const auto& n : screen.nodes)
    if (n.name.starts_with("Pad") && n.name.size() == 5 && start->rect.Inside(n.rect, 0)) pad = n;
  ASSERT_TRUE(pad) << "the mark is on no pad";
  int named = 0;
  for (const auto& n : screen.nodes)
    if (!n.text.empty() && n.name != "LoaderText" && n.rect.Inside(pad->rect, 0) &&
        !InkOf(screen.shot, n.rect).box.Overlaps(InkOf(screen.shot, start->rect).box, 0))
      ++named;
  EXPECT_GE(named, 1) << pad->name << " shows \"" << start->text << "\" and no name";
}

// A lesson says on screen what to do, in letters that are seen.
TEST_P(Pictures, ALessonSaysWhatToDo) {
  const Screen& screen = Get("lesson-pad");
  auto hint = screen.Find("LessonHint");
  ASSERT_TRUE(hint);
  std::optional<Node> text;
  for (const auto& n : screen.nodes)
    if (!n.text.empty() && n.rect.Inside(hint->rect, 0)) text = n;
  ASSERT_TRUE(text) << "the hint has no text";
  EXPECT_FALSE(InkOf(screen.shot, text->rect).box.Empty()) << "\"" << text->text << "\" is not drawn";
}

// A picture keeps its proportions at every shape: the product's icon on the More tab is square.
TEST_P(Pictures, TheProductIconKeepsItsShape) {
  auto icon = Get("more").Find("ProductIcon");
  ASSERT_TRUE(icon);
  const int w = icon->rect.x1 - icon->rect.x0, h = icon->rect.y1 - icon->rect.y0;
  EXPECT_GT(w, 0);
  EXPECT_LE(std::abs(w - h), 1) << w << "x" << h;
}

// Every whole cover in the catalogue, and the current pack's thumbnail in its bar, is drawn as bright as the
// picture it shows.
TEST_P(Pictures, CoversAreAsBrightAsTheirPictures) {
  const auto covers = ShippedCovers();
  ASSERT_FALSE(covers.empty());
  const Screen& screen = Get("catalogue");
  const Box window{0, 0, GetParam().width, GetParam().height};
  int checked = 0;
  for (const auto& n : screen.nodes) {
    // Only whole covers: a list's mask cuts those at its edges, and a cut cover shows another part.
    const bool whole = std::abs((n.rect.x1 - n.rect.x0) - (n.rect.y1 - n.rect.y0)) <= 2;
    if (!n.name.starts_with("Pack:") || !whole || !n.rect.Inside(window, 0)) continue;
    auto cover = covers.find(n.name.substr(5));
    ASSERT_NE(cover, covers.end()) << n.name;
    EXPECT_LE(Nearest(screen.shot, n.rect, cover->second), CoverTolerance)
        << n.name << " at " << n.rect.x0 << "," << n.rect.y0;
    ++checked;
  }
  EXPECT_GE(checked, 2);
  auto bar = screen.Find("PadPlayer");
  ASSERT_TRUE(bar);
  std::optional<Node> thumb;
  for (const auto& n : screen.nodes)
    if (n.name == "Cover" && n.rect.Inside(bar->rect, 0)) thumb = n;
  ASSERT_TRUE(thumb) << "the bar shows no cover";
  // The bar shows the pack being played, whichever it is: its thumbnail is one of the shipped pictures.
  double nearest = 1e9;
  for (const auto& [id, pictures] : covers) nearest = std::min(nearest, Nearest(screen.shot, thumb->rect, pictures));
  EXPECT_LE(nearest, CoverTolerance) << "the bar's cover";
}

// The quit dialog is one of the application's pop-ups to the eye: its two buttons have the fill, the ink and
// the height of the lesson invitation's.
TEST_P(Pictures, TheQuitDialogsButtonsAreThoseOfThePopUps) {
  const Screen& quit = Get("quit");
  const Screen& invitation = Get("invitation");
  for (auto [ours, theirs] :
       {std::pair{"DialogConfirm", "LetsDoItButton"}, std::pair{"DialogCancel", "NotNowButton"}}) {
    auto mine = quit.Find(ours);
    auto model = invitation.Find(theirs);
    ASSERT_TRUE(mine && model) << ours << " or " << theirs << " is not on screen";
    const Ink a = InkOf(quit.shot, mine->rect), b = InkOf(invitation.shot, model->rect);
    EXPECT_LE(Distance(a.ground, b.ground), 6)
        << ours << " fill (" << a.ground.r << "," << a.ground.g << "," << a.ground.b << ") against (" << b.ground.r
        << "," << b.ground.g << "," << b.ground.b << ")";
    EXPECT_LE(Distance(a.strongest, b.strongest), 24)
        << ours << " ink (" << a.strongest.r << "," << a.strongest.g << "," << a.strongest.b << ") against ("
        << b.strongest.r << "," << b.strongest.g << "," << b.strongest.b << ")";
    // A tablet scales the application's pop-ups by its own rule, which the system's dialog does not know.
    if (GetParam().width * 4 != GetParam().height * 3)
      EXPECT_NEAR(mine->rect.Height(), model->rect.Height(), 2) << ours;
  }
}

// Each row of covers reaches across the list: past its last cover no more than half a cover's width is left
// empty, or the last cover runs on past the list's edge. On a tablet too, where a phone's row would stop
// short in the left half.
TEST_P(Pictures, CatalogueRowsFillTheirWidth) {
  const Screen& screen = Get("catalogue");
  auto list = screen.Find("CatalogueList");
  ASSERT_TRUE(list);
  std::map<int, std::vector<Box>> rows;  // by top edge
  for (const auto& n : screen.nodes)
    if (n.name.starts_with("Pack:") && n.rect.Inside(list->rect, 0) && n.rect.Height() > 0)
      rows[n.rect.y0].push_back(n.rect);
  ASSERT_FALSE(rows.empty()) << "no whole row of covers";
  for (const auto& [top, covers] : rows) {
    const Box last = *std::ranges::max_element(covers, {}, &Box::x1);
    const int width = last.x1 - last.x0, left = list->rect.x1 - last.x1;
    EXPECT_LE(left, width / 2) << "the row at " << top << " ends at " << last.x1 << " of " << list->rect.x1;
  }
}

// A take's name of sixteen letters is shown whole in its row of My music: its letters end clear of the end of
// their box, where a name that is cut runs into its ellipsis.
TEST_P(Pictures, ATakesNameOfSixteenLettersIsShownWhole) {
  const Screen& screen = Get("records");
  std::optional<Node> title;
  for (const auto& n : screen.nodes)
    if (n.name == "Title" && n.text == "Night bus groove") title = n;
  ASSERT_TRUE(title) << "the renamed take is not listed";
  const Ink ink = InkOf(screen.shot, title->rect);
  ASSERT_FALSE(ink.box.Empty());
  EXPECT_GE(title->rect.x1 - ink.box.x1, ink.box.Height() / 2)
      << "the name's letters run to " << ink.box.x1 << ", its box ends at " << title->rect.x1;
}

// The More tab is titled by the tab's own name, in the large type of the other tabs' titles.
TEST_P(Pictures, TheMoreTabHasItsTitle) {
  const Screen& more = Get("more");
  auto tab = more.Find("SettingsTab");
  ASSERT_TRUE(tab);
  std::optional<Node> label, title;
  for (const auto& n : more.nodes) {
    if (!n.text.empty() && !IsIcon(n.text) && n.rect.Inside(tab->rect, 0)) label = n;
    if (n.name == "HeaderTitle") title = n;
  }
  ASSERT_TRUE(label && title) << "no tab label or no title";
  EXPECT_EQ(title->text, label->text);
  const Ink ink = InkOf(more.shot, title->rect);
  EXPECT_GE(ink.box.Height(), LargeInkHeight) << "the title is not drawn large";
  // Where the catalogue's title stands, and with its letters' tops on the same line: the same type.
  auto model = Get("catalogue").Find("HeaderTitle");
  ASSERT_TRUE(model);
  EXPECT_TRUE(title->rect.Inside(model->rect, 1) && model->rect.Inside(title->rect, 1)) << "not where the others are";
  EXPECT_NEAR(ink.box.y0, InkOf(Get("catalogue").shot, model->rect).box.y0, 2) << "not in the others' type";
  // The links under it are rows of a list, set smaller than the page's title at every shape (measured on a
  // label whose letters, like the title's, do not reach below the line).
  for (const auto& n : more.nodes)
    if (n.name == "Label" && n.text == "Terms of service")
      EXPECT_LT(InkOf(more.shot, n.rect).box.Height(), ink.box.Height()) << "\"" << n.text << "\" outgrows the title";
}

// The banner names the pack it offers, and the name reads on the picture under it: at least 4.5:1 against the
// lighter part of what lies behind the letters (the ground nine tenths of it stand on, or darker).
TEST_P(Pictures, TheBannerNamesItsPackReadably) {
  const Screen& screen = Get("catalogue");
  auto name = screen.Find("BannerPackName");
  ASSERT_TRUE(name && !name->text.empty()) << "the banner names no pack";
  Box box = name->rect;
  box.x1 = std::min(box.x1, screen.shot.Width());
  const Ink ink = InkOf(screen.shot, box);
  ASSERT_FALSE(ink.box.Empty()) << "\"" << name->text << "\" is not drawn";
  // What lies behind the letters, seen just above and below them, across the name's width.
  std::vector<double> lights;
  for (int y = std::max(box.y0, ink.box.y0 - 6); y < std::min(box.y1 + 6, screen.shot.Height()); ++y)
    if (y < ink.box.y0 - 1 || y > ink.box.y1)
      for (int x = ink.box.x0; x < ink.box.x1; ++x) lights.push_back(Luminance(screen.shot.At(x, y)));
  ASSERT_FALSE(lights.empty());
  std::ranges::sort(lights);
  const double ground = lights[lights.size() * 9 / 10], letters = Luminance(ink.strongest);
  EXPECT_GE((std::max(ground, letters) + 0.05) / (std::min(ground, letters) + 0.05), 4.5) << name->text;
}

// On a German device the introduction's every text is German: none is left as it reads in English.
TEST_P(Pictures, TheIntroductionSpeaksGerman) {
  const Screen &english = Get("onboarding"), &german = Get("onboarding-de");
  int compared = 0;
  // A configured label's text is on a child of the view that bears its name, over the same rectangle.
  auto textOf = [](const Screen& screen, const char* part) -> std::optional<Node> {
    auto view = screen.Find(part);
    if (!view) return std::nullopt;
    for (const auto& n : screen.nodes)
      if (!n.text.empty() && n.rect.Inside(view->rect, 0) && view->rect.Inside(n.rect, 0)) return n;
    return std::nullopt;
  };
  for (const char* part : {"OnboardingTitle", "OnboardingBody", "OnboardingContinueLabel"}) {
    auto en = textOf(english, part), de = textOf(german, part);
    ASSERT_TRUE(en && de) << part;
    EXPECT_FALSE(de->text.empty()) << part;
    EXPECT_NE(de->text, en->text) << part << " is still in English";
    EXPECT_FALSE(InkOf(german.shot, de->rect).box.Empty()) << part << " is not drawn";
    ++compared;
  }
  EXPECT_EQ(compared, 3);
}

// The take's dialogs stand whole in the window at every shape, their parts on their card.
TEST_P(Pictures, TheTakesDialogsStandInTheWindow) {
  const Box window{0, 0, GetParam().width, GetParam().height};
  for (auto [shot, part] :
       {std::pair{"rename", "NameField"}, std::pair{"rename", "SaveButton"}, std::pair{"rename", "PreviewButton"},
        std::pair{"saved", "CloseButton"}, std::pair{"saved", "Name"}}) {
    const Screen& screen = Get(shot);
    // The dialog's own, over any of the same name on the screen under it: the topmost, drawn last.
    std::optional<Node> card, n;
    for (const auto& node : screen.nodes) {
      if (node.name == "Dialog") card = node;
      if (node.name == part) n = node;
    }
    ASSERT_TRUE(card && n) << shot << ": " << part;
    EXPECT_TRUE(card->rect.Inside(window, 0)) << shot << ": the card leaves the window";
    EXPECT_TRUE(n->rect.Inside(card->rect, 1)) << shot << ": " << part << " leaves the card";
  }
}

// The effects area takes the height it has: between its foot and the bottom bar no more than a small margin is
// left empty, on a tall phone that raises the footer too.
TEST_P(Pictures, TheEffectsAreaFillsItsRoom) {
  const Screen& screen = Get("effects");
  auto zone = screen.Find("FxTouchZone"), bar = screen.Find("NavBarBottom");
  ASSERT_TRUE(zone && bar);
  const int band = bar->rect.y0 - zone->rect.y1;
  EXPECT_GE(band, 0) << "the area runs under the bar";
  EXPECT_LE(band, GetParam().height / 60)
      << "the area ends at " << zone->rect.y1 << ", the bar starts at " << bar->rect.y0;
}

// The cursor, standing where the walk leaves it at the bottom right, covers none of the letters that say what
// it sets: each readout's ink keeps clear of the cursor.
TEST_P(Pictures, TheCursorLeavesTheReadoutsClear) {
  for (const char* name : {"effects", "effects-drag"}) {
    const Screen& screen = Get(name);
    auto cursor = screen.Find("FxCursor");
    ASSERT_TRUE(cursor) << name;
    for (const char* axis : {"FxAxisX", "FxAxisY"}) {
      auto readout = screen.Find(axis);
      ASSERT_TRUE(readout && !readout->text.empty()) << name << ": " << axis;
      const Ink ink = InkOf(screen.shot, readout->rect);
      ASSERT_FALSE(ink.box.Empty()) << name << ": " << axis << " is not drawn";
      EXPECT_FALSE(ink.box.Overlaps(cursor->rect, 0))
          << name << ": \"" << readout->text << "\" ink " << ink.box.x0 << ".." << ink.box.x1 << " x " << ink.box.y0
          << ".." << ink.box.y1 << " under the cursor at " << cursor->rect.x0 << "," << cursor->rect.y0;
    }
  }
}

// While a finger drags, a trail follows it: the moment it stops, the area differs from the same area half a
// second later, when the trail has caught up, along the way the finger came (to the left of the cursor).
TEST_P(Pictures, ATrailFollowsTheFinger) {
  const Screen &moving = Get("effects-drag"), &resting = Get("effects");
  auto field = resting.Find("FxField"), cursor = resting.Find("FxCursor"), cursorThen = moving.Find("FxCursor");
  ASSERT_TRUE(field && cursor && cursorThen);
  ASSERT_TRUE(cursor->rect.Inside(cursorThen->rect, 0) && cursorThen->rect.Inside(cursor->rect, 0))
      << "the cursor moved after the drag";
  long changed = 0;
  double sumX = 0;
  for (int y = field->rect.y0; y < field->rect.y1; ++y)
    for (int x = field->rect.x0; x < field->rect.x1; ++x) {
      if (x >= cursor->rect.x0 && x < cursor->rect.x1 && y >= cursor->rect.y0 && y < cursor->rect.y1) continue;
      if (Distance(moving.shot.At(x, y), resting.shot.At(x, y)) < 24) continue;
      ++changed, sumX += x;
    }
  const int d = cursor->rect.x1 - cursor->rect.x0;
  // Clear of the cursor, a stroke a quarter of the cursor wide and two thirds of it long at least.
  EXPECT_GE(changed, d * d / 6) << "no trail behind the cursor";
  if (changed == 0) return;
  EXPECT_LT(sumX / changed, cursor->rect.x0 + d / 2.0) << "the trail is not where the finger came from";
}

// A held effect looks held: its switch and the cursor change to the eye, and the cursor stays where it was.
TEST_P(Pictures, ALockedAreaLooksLocked) {
  const Screen &free = Get("effects"), &held = Get("effects-locked");
  for (const char* part : {"FxHoldButton", "FxCursor"}) {
    auto before = free.Find(part), after = held.Find(part);
    ASSERT_TRUE(before && after) << part;
    EXPECT_TRUE(before->rect.Inside(after->rect, 0) && after->rect.Inside(before->rect, 0)) << part << " moved";
    const Rgb a = free.shot.Mean(before->rect), b = held.shot.Mean(after->rect);
    EXPECT_GE(Distance(a, b), 40) << part << " (" << a.r << "," << a.g << "," << a.b << ") and (" << b.r << "," << b.g
                                  << "," << b.b << ") when held";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Pictures, testing::Values(Shape{540, 1080}, Shape{608, 1080}, Shape{768, 1024}),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
