// Screen configurations written from the format alone, each served by the local services as the configuration
// service would serve it and driven through the whole application by `rondix-drive`, as a person would: the
// pictures are checked in pixels, the taps go through hit-testing, and the events are read where they land, at
// the backend.
#include "host/render/Image.h"
#include "services/Server.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Pixel {
  const char* shot;
  int x, y;      // in the picture, 540 x 1080 unless the journey asks for another screen
  uint32_t rgb;  // 0xRRGGBB, opaque
};

struct Journey {
  const char* name;  // the folder beside this file: screens/ and journey.drive
  std::vector<Pixel> pixels;
  std::vector<std::string> events;  // the "ds3_" events, in order; others may come between them
  bool archiveKept;
  // A later start on the same home, served what later/ holds (screens/ and journey.drive), and the events it
  // must bring. Its pixels are listed with the others.
  std::vector<std::string> laterEvents = {};
  // The links the last start handed to the host's opener, in order; a "*" stands for any text.
  std::vector<std::string> opened = {};
  std::string options = {};  // for rondix-drive, such as another screen or locale
};

// The tracking query of a link, for a container whose uuid is `container`: the installation id varies.
std::string Tracked(const std::string& link, const std::string& container) {
  return link +
         "?pid=cross_promo&af_adset=dynamic_view&af_adset_id=dynamic_view&af_c_id=*&c=*&af_sub1=*&af_ad=" + container;
}

// Positions are those of the views in the configurations: x and width are fractions of 540 pixels, y and
// height of 1080.
const std::vector<Journey> Journeys = {
    {"single_form",
     {{"form.png", 270, 1000, 0x203040},  // the page's own colour, not a white sheet
      {"form.png", 270, 259, 0xFFFFFF},   // "#FFF"
      {"form.png", 270, 389, 0xFFFFFF},   // "#FFFF"
      {"form.png", 60, 594, 0x008080}},   // "teal"
     {"ds3_pl_placement_requested", "ds3_pl_placement_request_succeeded", "ds3_nfl_navigation_flow_started",
      "ds3_pcl_page_container_displayed", "ds3_pgl_page_displayed", "ds3_operation_register_started",
      "ds3_operation_register_succeeded", "ds3_nfl_navigation_flow_stopped"},
     true},
    {"carousel",
     {{"one.png", 81 + 60, 108 + 54, 0xFF8800},  // "#F80"
      {"one.png", 270, 1030, 0x000080},          // the background page's stripe, "navy", under a clear step
      {"one.png", 270, 620, 0x2A1B3C},           // the background page's own colour
      {"one.png", 60, 475, 0x800080},            // "purple"
      {"one.png", 60, 907, 0x00FF00},            // "lime"
      {"two.png", 60, 907, 0x0000FF},
      {"two.png", 81, 459, 0x1A8C59},  // the tapped box's mark
      {"final.png", 270, 100, 0x400000},
      {"final.png", 60, 540, 0xC0C0C0}},  // "silver"
     {"ds3_pl_placement_requested", "ds3_pl_placement_request_succeeded", "ds3_nfl_navigation_flow_started",
      "ds3_nfl_navigation_action_done", "ds3_pcl_page_container_displayed", "ds3_pgl_page_displayed",
      "ds3_pcl_hmp_container_page_changed", "ds3_pgl_page_dismissed", "ds3_pgl_page_displayed",
      "ds3_pcl_hmp_container_page_changed", "ds3_pgl_page_dismissed", "ds3_pgl_page_displayed",
      "ds3_pcl_hmp_container_page_changed",
      // to the second container and back
      "ds3_nfl_navigation_action_done", "ds3_pcl_page_container_dismissed", "ds3_pgl_page_dismissed",
      "ds3_pcl_page_container_displayed", "ds3_pgl_page_displayed", "ds3_pcl_page_container_dismissed",
      "ds3_pgl_page_dismissed", "ds3_pcl_page_container_displayed", "ds3_pgl_page_displayed",
      "ds3_pcl_hmp_container_page_changed", "ds3_pcl_page_container_dismissed", "ds3_pgl_page_dismissed",
      "ds3_nfl_navigation_flow_stopped"},
     true},
    {"foreground",
     {{"a.png", 270, 150, 0x112233}, {"a.png", 120, 961, 0x00FF00}, {"b.png", 270, 150, 0x332211}},
     {"ds3_pl_placement_requested", "ds3_nfl_navigation_flow_started", "ds3_pcl_page_container_displayed",
      "ds3_pcl_hmp_container_page_changed", "ds3_pcl_hmp_container_page_changed", "ds3_pcl_page_container_dismissed",
      "ds3_nfl_navigation_flow_stopped"},
     true},
    {"register_then_login",
     {{"enter.png", 270, 1000, 0x3C1E1E}, {"enter.png", 60, 594, 0x0066CC}, {"enter.png", 480, 222, 0xEEEEEE}},
     {"ds3_operation_register_started", "ds3_operation_register_succeeded", "ds3_pcl_hmp_container_page_changed",
      "ds3_operation_login_started", "ds3_operation_login_succeeded", "ds3_nfl_navigation_flow_stopped"},
     true,
     {},
     {Tracked("https://example.org/terms", "account")}},
    {"no_way_forward",
     {},
     {"ds3_pl_placement_requested", "ds3_pgl_page_displayed", "ds3_nfl_navigation_flow_stopped"},
     true},
    {"broken_page",
     {},
     {"ds3_pl_placement_requested", "ds3_pl_placement_request_failed", "ds3_nfl_navigation_flow_stopped"},
     true},
    {"swipe",
     {{"first.png", 270, 1000, 0x114477},
      {"second.png", 270, 1000, 0x3A2010},
      {"second.png", 270, 594, 0x77AA44},  // "#7A4"
      {"back.png", 270, 1000, 0x114477}},
     {"ds3_pl_placement_requested", "ds3_nfl_navigation_flow_started", "ds3_pcl_page_container_displayed",
      "ds3_pcl_hmp_container_page_changed", "ds3_pcl_hmp_container_page_changed", "ds3_pcl_hmp_container_page_changed",
      "ds3_nfl_navigation_flow_stopped"},
     true,
     {},
     {Tracked("https://example.org/more", "sw"), "https://example.org/plain"}},
    // A flow that failed is not a finished onboarding: the next start shows the one it can.
    {"fails_then_shows",
     {{"hello.png", 270, 1000, 0x2B0F3A}, {"hello.png", 270, 702, 0xCC6600}},  // the page's colour, "#C60"
     {"ds3_pl_placement_requested", "ds3_pl_placement_request_failed"},
     true,
     {"ds3_pl_placement_requested", "ds3_pl_placement_request_succeeded", "ds3_nfl_navigation_flow_started",
      "ds3_pgl_page_displayed", "ds3_nfl_navigation_flow_stopped"}},
    {"back_while_loading",
     {{"hello.png", 270, 1000, 0x2B0F3A}},
     {"ds3_pl_placement_requested", "ds3_nfl_navigation_flow_started", "ds3_pgl_page_displayed"},
     true,
     {"ds3_pl_placement_requested", "ds3_nfl_navigation_flow_started", "ds3_pgl_page_displayed",
      "ds3_nfl_navigation_flow_stopped"}},
    {"oriented_tablet",
     {{"upright.png", 384, 900, 0x1E3C50}, {"upright.png", 384, 512, 0x808000}},  // "olive"
     {"ds3_pl_placement_requested", "ds3_nfl_navigation_flow_started", "ds3_pgl_page_displayed",
      "ds3_nfl_navigation_flow_stopped"},
     true,
     {},
     {},
     "--screen 768x1024 --locale de-DE"},
    // Neither is kept, so neither can fail a later start; the onboarding waits for a configuration it can show.
    {"broken_root", {}, {}, false},
    {"too_many_steps", {}, {}, false},
};

// gtest names a journey by its folder rather than by its bytes.
void PrintTo(const Journey& journey, std::ostream* out) { *out << journey.name; }

fs::path Here() { return fs::path(RONDIX_SOURCE_DIR) / "tests" / "conformance"; }

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every "ds3_" event of every batch the backend accepted, in the order they arrived, and the flow each names.
struct ScreenEvent {
  std::string type, flowId, packId;
};
std::vector<ScreenEvent> ScreenEvents(const rondix::services::Server& server) {
  std::vector<ScreenEvent> found;
  for (const auto& request : server.Received()) {
    if (request.path != "/ev" || request.status != 200) continue;
    const auto batch = nlohmann::json::parse(request.body, nullptr, false);
    if (!batch.is_object() || !batch.contains("events")) continue;
    for (const auto& event : batch["events"]) {
      const std::string type = event.value("event_type", "");
      if (!type.starts_with("ds3_")) continue;
      auto value = event.contains("value") ? event["value"] : nlohmann::json();
      if (value.is_string()) value = nlohmann::json::parse(value.get<std::string>(), nullptr, false);
      const auto text = [&value](const char* key) {
        return value.is_object() && value.contains(key) && value[key].is_string() ? value[key].get<std::string>() : "";
      };
      found.push_back({type, text("navigation_flow_id"), text("navigation_pack_id")});
    }
  }
  return found;
}

// Each configuration event posted to the performance tracking, as "event_type attempt_id", in the order they
// arrived. Every one is a single object of the configuration events' format, whose details name the locale.
std::vector<std::string> SynchronizationEvents(const rondix::services::Server& server) {
  std::vector<std::string> found;
  for (const auto& request : server.Received()) {
    if (request.path != "/performance-tracking") continue;
    const auto batch = nlohmann::json::parse(request.body, nullptr, false);
    EXPECT_TRUE(batch.is_array() && batch.size() == 1) << request.body;
    if (!batch.is_array() || batch.empty() || !batch[0].is_object()) continue;
    const auto& event = batch[0];
    EXPECT_EQ(event.value("format_version", 0), 1) << request.body;
    const auto details = nlohmann::json::parse(event.value("details", ""), nullptr, false);
    EXPECT_TRUE(details.is_object() && details.contains("locale")) << request.body;
    found.push_back(event.value("event_type", "") + " " + event.value("attempt_id", ""));
  }
  return found;
}

// The navigation pack of a configuration whose root reads; empty otherwise.
std::string ReadPackId(const fs::path& screens) {
  const auto root = nlohmann::json::parse(ReadText(screens / "ds3_dynamic_configuration.json"), nullptr, false);
  return root.is_object() && root.contains("navigation_pack") ? root["navigation_pack"].value("uuid", "") : "";
}

// Whether `expected` appears in `seen` in that order, not necessarily side by side.
bool InOrder(const std::vector<std::string>& seen, const std::vector<std::string>& expected) {
  size_t next = 0;
  for (const auto& type : seen)
    if (next < expected.size() && type == expected[next]) ++next;
  return next == expected.size();
}

// Whether `text` is `pattern`, each "*" of which stands for any run of characters.
bool Matches(std::string_view text, std::string_view pattern) {
  const auto star = pattern.find('*');
  if (star == std::string_view::npos) return text == pattern;
  if (!text.starts_with(pattern.substr(0, star))) return false;
  const auto rest = pattern.substr(star + 1);
  for (size_t from = star; from <= text.size(); ++from)
    if (Matches(text.substr(from), rest)) return true;
  return false;
}

std::string Joined(const std::vector<std::string>& list) {
  std::string text;
  for (const auto& item : list) text += item + "\n";
  return text;
}

// One start of the application on the journey's home, served `served`: its screens and its script. The script must
// pass; what it brought to the backend is checked against `expected`.
void Start(const fs::path& run, const fs::path& served, const std::vector<std::string>& expected,
           const std::string& driveOptions) {
  const bool first = !fs::exists(run / "home");
  rondix::services::Options options;
  options.content = RONDIX_CONTENT_DIR;
  options.screens = served / "screens";
  rondix::services::Server server(options);
  server.Start();

  // At "info" the log holds the links the host's opener was given.
  const std::string command = "cd '" + run.string() + "' && RONDIX_LOG=info '" + RONDIX_DRIVE + "' --require-texts " +
                              driveOptions + " --home home --services " + server.Origin() + " '" +
                              (served / "journey.drive").string() + "' > drive.log 2>&1";
  const int status = std::system(command.c_str());
  server.Stop();
  ASSERT_EQ(status, 0) << ReadText(run / "drive.log");

  // Each synchronisation of the start reports its beginning and then its end, under one attempt. A first start
  // has no configuration and must fetch one; a later one may show the copy it kept.
  const auto synchronizations = SynchronizationEvents(server);
  if (first) EXPECT_FALSE(synchronizations.empty());
  for (size_t i = 0; i + 1 < synchronizations.size(); i += 2) {
    const auto& start = synchronizations[i];
    const auto& end = synchronizations[i + 1];
    EXPECT_TRUE(start.starts_with("ds3_configuration_loading_started ")) << start;
    const std::string attempt = start.substr(start.find(' '));
    EXPECT_TRUE(end == "ds3_configuration_loading_succeeded" + attempt ||
                end == "ds3_configuration_loading_failed" + attempt)
        << end << " after " << start;
  }
  EXPECT_EQ(synchronizations.size() % 2, 0u) << Joined(synchronizations);

  const auto screenEvents = ScreenEvents(server);
  std::vector<std::string> events;
  events.reserve(screenEvents.size());
  for (const auto& event : screenEvents) events.push_back(event.type);
  // Whatever a flow reports after it started names that flow and the configuration's navigation pack.
  const std::string pack = ReadPackId(served / "screens");
  bool started = false;
  for (const auto& event : screenEvents) {
    started = started || event.type == "ds3_nfl_navigation_flow_started";
    if (!started || event.type.starts_with("ds3_pl_")) continue;
    EXPECT_FALSE(event.flowId.empty()) << event.type;
    EXPECT_EQ(event.packId, pack) << event.type;
  }
  // No events expected: no flow was even asked for.
  if (expected.empty()) EXPECT_TRUE(events.empty()) << "arrived:\n" << Joined(events);
  EXPECT_TRUE(InOrder(events, expected)) << served.string() << ", arrived:\n" << Joined(events);
}

class ScreensConformance : public testing::TestWithParam<Journey> {};

TEST_P(ScreensConformance, ShowsReactsAndReports) {
  const Journey& journey = GetParam();
  const fs::path folder = Here() / journey.name;
  const fs::path run =
      fs::temp_directory_path() / ("rondix-conformance-" + std::string(journey.name) + "-" + std::to_string(getpid()));
  fs::remove_all(run);
  fs::create_directories(run);

  Start(run, folder, journey.events, journey.options);
  if (HasFatalFailure()) return;
  std::error_code ignored;
  const bool kept = fs::exists(run / "home" / "data" / "DynamicView3.dat", ignored);
  EXPECT_EQ(kept, journey.archiveKept) << "the screens archive in " << (run / "home" / "data").string();
  if (!journey.laterEvents.empty()) Start(run, folder / "later", journey.laterEvents, journey.options);
  if (HasFatalFailure()) return;

  std::vector<std::string> opened;
  std::istringstream log(ReadText(run / "drive.log"));
  constexpr std::string_view Opening = "rondix-drive: would open ";
  for (std::string line; std::getline(log, line);)
    if (const auto at = line.find(Opening); at != std::string::npos) opened.push_back(line.substr(at + Opening.size()));
  EXPECT_EQ(opened.size(), journey.opened.size()) << Joined(opened);
  for (size_t i = 0; i < std::min(opened.size(), journey.opened.size()); ++i)
    EXPECT_TRUE(Matches(opened[i], journey.opened[i])) << opened[i] << " for " << journey.opened[i];

  for (const Pixel& pixel : journey.pixels) {
    const auto shot = host::render::Image::Load(run / pixel.shot);
    const uint32_t argb = shot->RawPixel(pixel.x, pixel.y);
    int off = 0;  // the largest difference of a channel: colours pass through floats on their way
    for (int shift : {0, 8, 16})
      off = std::max(off, std::abs(int((argb >> shift) & 0xFF) - int((pixel.rgb >> shift) & 0xFF)));
    EXPECT_LE(off, 2) << pixel.shot << " at " << pixel.x << "," << pixel.y << ": " << std::hex << argb << " for "
                      << pixel.rgb;
  }
  if (!HasFailure()) fs::remove_all(run, ignored);
}

INSTANTIATE_TEST_SUITE_P(Configurations, ScreensConformance, testing::ValuesIn(Journeys),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
