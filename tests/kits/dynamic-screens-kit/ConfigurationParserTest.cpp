/*
 * Checks the way of a downloaded configuration from archive to records. The parser unpacks an
 * archive into a folder below its cache, then reads the root, the page containers and the pages
 * from there on request and keeps what it has read. A new archive replaces folder and records
 * together, but only once it has proved usable; a bad one leaves both alone. The last tests call
 * the readers directly for details of the format, such as key case, wrong types, animation runs
 * and colours.
 */
#include "kits/dynamic-screens-kit/config/ConfigurationParser.h"

#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "kits/dynamic-screens-kit/config/ConfigurationReader.h"
#include "kits/dynamic-screens-kit/config/HtmlColor.h"
#include "tests/kits/dynamic-screens-kit/ConfigurationFixtures.h"

#include <gtest/gtest.h>

namespace QUV::Kit::DynamicScreens {
namespace {

namespace fs = std::filesystem;
using rondix::test::ArchiveOf;
using rondix::test::FullConfigurationFolder;
using rondix::test::TempDir;
using rondix::test::ZipBuilder;

// The parser asks for the orientation through the lambda, so a test can turn the screen by
// changing `landscape` without building a new parser.
struct ParserFixture : ::testing::Test {
  TempDir cache;
  bool landscape = false;
  ConfigurationParser parser{cache.Path(), [this] { return landscape; }};
  fs::path Data() const { return cache / "ds3_data"; }
};

TEST_F(ParserFixture, ReadsEveryRecordOfTheFullConfiguration) {
  parser.UnzipRawDownload(ArchiveOf(FullConfigurationFolder()).Bytes());
  ASSERT_TRUE(parser.IsConfigurationLoaded());

  const auto configuration = parser.ParseDynamicConfiguration();
  ASSERT_TRUE(configuration);
  EXPECT_EQ(configuration->uuid, "cfg-full-7");
  EXPECT_EQ(configuration->navigation_pack->uuid, "pack-full");
  EXPECT_EQ(configuration->GetRequirements(),
            (std::vector<std::string>{"embedded_ui_element_id_onboarding_cross", "rondix_pages_v1"}));
  EXPECT_EQ(configuration->GetCapabilities(),
            (std::vector<std::string>{"orientation_portrait", "orientation_landscape"}));

  const auto graph = parser.GetNavigationGraphForPlacement("RDX#app_launch#onboarding");
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->root_page_container_uuid, "pc-steps");
  EXPECT_EQ(*FindValue(graph->navigation_target_to_page_container_uuid, "promo"), "pc-layers");
  // A placement without a graph gives an empty result, not an exception.
  EXPECT_FALSE(parser.GetNavigationGraphForPlacement("RDX#nowhere"));
  EXPECT_EQ(parser.GetPageContainerFilename(*configuration, "pc-account"), "containers/account.json");
  EXPECT_FALSE(parser.GetPageContainerFilename(*configuration, "pc-missing"));

  // Kinds are told apart by "page_filename", not by "type": layers.json says single_page but has a null one.
  const auto steps = parser.ParsePageContainer("containers/steps.json");
  // std::get throws for the other kind, so this line also checks that the file was read as a
  // horizontal container.
  const auto& horizontal = std::get<PageContainerHorizontal>(*steps);
  EXPECT_TRUE(horizontal.swipeable);
  ASSERT_EQ(horizontal.step_by_step_pages.size(), 2u);
  EXPECT_EQ(horizontal.step_by_step_pages[0].static_page_filename, "pages/static.json");
  ASSERT_EQ(horizontal.contextual_states.size(), 2u);
  EXPECT_EQ(horizontal.contextual_states[0].values, (std::vector<std::string>{"free", "pro"}));
  EXPECT_EQ(std::get<PageContainerSingle>(*parser.ParsePageContainer("containers/account.json")).page_uuid,
            "p-account");
  const auto& layers = std::get<PageContainerHorizontal>(*parser.ParsePageContainer("containers/layers.json"));
  EXPECT_EQ(layers.background_page_filename, "pages/static.json");
  EXPECT_EQ(layers.foreground_page_uuid, "p-step2");

  const auto step1 = parser.ParsePage("pages/step1.json");
  ASSERT_TRUE(step1);
  EXPECT_EQ(step1->viewID, "step1-portrait");
  EXPECT_TRUE(step1->scrollable);
  ASSERT_EQ(step1->views.size(), 7u);
  const auto& hero = step1->views[1];
  EXPECT_EQ(hero.viewParameters.animations.size(), 3u);
  EXPECT_EQ(hero.viewParameters.size, (std::array<double, 2>{0.8, 0.4}));
  EXPECT_EQ(*FindValue(hero.typeParameters.iPhoneURLs, "3"), "https://img.example/hero@3.png");
  const auto& title = step1->views[2];
  // The \n in the file has to arrive as a real line break.
  EXPECT_EQ(title.typeParameters.text, "Play loops\nin time");
  EXPECT_EQ(title.typeParameters.fontSize, 28);
  EXPECT_EQ(title.viewParameters.conditionalDisplayRules->size(), 2u);
  EXPECT_EQ(step1->views[5].typeParameters.id, "onboarding_cross");
  EXPECT_FALSE(step1->views[5].viewParameters.conditionalDisplayRules) << "absent rules stay absent";

  const auto step2 = parser.ParsePage("pages/step2.json");
  const auto& views = step2->views;
  EXPECT_EQ(views[0].typeParameters.loop, -1);
  EXPECT_TRUE(views[1].viewParameters.hidden);
  EXPECT_EQ(views[2].typeParameters.actionParameters->contextualStateActions[1].targetValue, "true");
  EXPECT_EQ(views[3].typeParameters.actionParameters->navigationTargetConditionalRules->at(0).value, "promo");
  EXPECT_TRUE(views[4].typeParameters.actionParameters->insert_tracking);
  EXPECT_EQ(views[7].typeParameters.actionsAfterSuccessConditionalRules[0].value[0].action, "continue");
  EXPECT_FALSE(views[8].typeParameters.action) << "a number is not an action name";
  EXPECT_TRUE(views[8].typeParameters.actionNotText) << "but it is there, so the button reads it as continue";
  // Parameters that cannot be read are marked on the view, and the page around them still loads.
  EXPECT_TRUE(views[9].typeParameters.actionParametersMalformed);

  const auto account = parser.ParsePage("pages/account.json");
  const auto& chain = account->views[3].typeParameters.actionsAfterSuccessConditionalRules;
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(*FindValue(chain[0].conditions, "validated"), "false");
  // Rules nest: a rule holds steps, and a step holds the rules to read after it. This follows the
  // first step of the first rule to the second step of its own first rule.
  EXPECT_EQ(chain[0].value[0].actionsAfterSuccessConditionalRules[0].value[1].action, "leave");
  EXPECT_EQ(account->views[5].typeParameters.actionParameters->buttonStyle, "white_outline");
}

TEST_F(ParserFixture, OrientedPagesFollowTheScreenOnFirstReadAndThenStay) {
  parser.UnzipRawDownload(ArchiveOf(FullConfigurationFolder()).Bytes());
  landscape = true;
  EXPECT_EQ(parser.ParsePage("pages/step1.json")->viewID, "step1-landscape");
  // Without a page for the current orientation the result is empty; the other orientation is not
  // used instead.
  EXPECT_FALSE(parser.ParsePage("pages/step2.json")) << "only a portrait page";
  EXPECT_EQ(parser.ParsePage("pages/static.json")->viewID, "static") << "a plain page serves both";
  // The page was first read in landscape, so it stays the landscape one after the screen has
  // turned.
  landscape = false;
  int calls = 0;
  // The callback runs for a kept record too, once, and before the call returns.
  const auto again = parser.ParsePage("pages/step1.json", [&](const PagePtr& page) {
    ++calls;
    EXPECT_EQ(page->viewID, "step1-landscape");
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(again, parser.ParsePage("pages/step1.json")) << "one record per file";
}

TEST_F(ParserFixture, LoadedStateAndRecordsFollowTheUnpackedFolder) {
  EXPECT_FALSE(parser.IsConfigurationLoaded());
  parser.UnzipRawDownload(ZipBuilder().Add("only/in/first.json", "{}").Bytes());
  EXPECT_TRUE(parser.IsConfigurationLoaded()) << "loaded even without a root file";
  bool called = false;
  // Without a root file the result is empty and the callback is not called, so callers that pass
  // one must not wait for it.
  EXPECT_FALSE(parser.ParseDynamicConfiguration([&](const ConfigurationPtr&) { called = true; }));
  EXPECT_FALSE(called);

  // The second archive replaces the folder as a whole. Merging the two would leave files that the
  // new root knows nothing of.
  parser.UnzipRawDownload(ArchiveOf(FullConfigurationFolder()).Bytes());
  EXPECT_FALSE(fs::exists(Data() / "only/in/first.json")) << "nothing of the first archive survives";
  const auto first = parser.ParseDynamicConfiguration();
  ASSERT_TRUE(first);

  // Drops the folder and the records together; a later parse finds nothing until another archive
  // is unpacked.
  parser.InvalidateCache();
  EXPECT_FALSE(parser.IsConfigurationLoaded());
  EXPECT_FALSE(parser.ParseDynamicConfiguration());
  EXPECT_FALSE(fs::exists(Data()));
}

TEST_F(ParserFixture, ABadArchiveLeavesTheConfigurationInUse) {
  parser.UnzipRawDownload(ArchiveOf(FullConfigurationFolder()).Bytes());
  // Kept to compare with after every failed archive.
  const auto before = parser.ParseDynamicConfiguration();

  // A small valid archive: its first half makes the cut-short case, and the whole of it shows at
  // the end that a good archive still gets through after all the failures.
  const std::string whole = ZipBuilder().Add("ds3_dynamic_configuration.json", R"({"uuid":"next"})").Bytes();
  std::string tooManyMoreSteps;
  // One step is already written in the container below, so adding MaxStepsPerContainer more makes
  // it exactly one too many.
  for (size_t i = 0; i < MaxStepsPerContainer; ++i) tooManyMoreSteps += ",{}";
  // The first five cannot be unpacked or would reach outside the folder. The others unpack well
  // and are refused for what they contain, so the contents have to be checked before the old
  // folder is given up.
  const std::vector<std::string> bad{
      "not a zip at all",
      whole.substr(0, whole.size() / 2),                                                             // cut short
      ZipBuilder().Add("ds3_dynamic_configuration.json", "{}").Add("../escape.json", "{}").Bytes(),  // zip-slip
      ZipBuilder().Add("/etc/rooted.json", "{}").Bytes(),
      ZipBuilder().Add("link", "/etc/passwd", 0120777).Bytes(),
      // Unpacks, but a root that does not read or a container beyond the bounds could never be shown.
      ZipBuilder().Add("ds3_dynamic_configuration.json", R"({"uuid": "next", )").Bytes(),
      ZipBuilder().Add("ds3_dynamic_configuration.json", "[]").Bytes(),
      ZipBuilder()
          .Add("ds3_dynamic_configuration.json", R"({"page_containers": [{"uuid": "c", "filename": "c.json"}]})")
          .Add("c.json", R"({"step_by_step_pages": [{})" + tooManyMoreSteps + "]}")
          .Bytes(),
  };
  for (const auto& bytes : bad) {
    EXPECT_THROW(parser.UnzipRawDownload(bytes), host::FormatError);
    EXPECT_TRUE(parser.IsConfigurationLoaded());
    // The same record as before, not an equal one read again.
    EXPECT_EQ(parser.ParseDynamicConfiguration(), before) << "records of the good copy are kept";
    EXPECT_TRUE(fs::exists(Data() / "pages/account.json"));
  }
  // The escaping entry comes second in its archive, after a good root, so a refusal must not leave
  // it beside the data folder.
  EXPECT_FALSE(fs::exists(cache / "escape.json"));
  // The folder used while unpacking must be gone after a failure too.
  EXPECT_FALSE(fs::exists(cache / "ds3_data.incoming"));

  parser.UnzipRawDownload(whole);
  EXPECT_EQ(parser.ParseDynamicConfiguration()->uuid, "next");
}

TEST_F(ParserFixture, HostileOrBrokenFilesFailTheirCallWithoutCaching) {
  // This archive is accepted although it holds broken files, because its root does not list them.
  // They fail only when they are asked for by name. deep.json is well-formed, just nested 500
  // levels.
  parser.UnzipRawDownload(ZipBuilder()
                              .Add("ds3_dynamic_configuration.json", "{}")
                              .Add("bad.json", "{\"uuid\": ")
                              .Add("list.json", "[]")
                              .Add("deep.json", std::string(500, '[') + std::string(500, ']'))
                              .Bytes());
  // The first three names lead out of the data folder and count as format errors, whether or not
  // such a file exists.
  for (const std::string name :
       {"../outside.json", "/etc/passwd", "a/../../b.json", "bad.json", "list.json", "deep.json"}) {
    EXPECT_THROW(parser.ParsePageContainer(name), host::FormatError) << name;
    EXPECT_THROW(parser.ParsePage(name), host::FormatError) << name;
  }
  // A file that is not there is an input error, which callers can tell from a broken one.
  EXPECT_THROW(parser.ParsePage("missing.json"), host::IoError);
  // A root spoilt on disk after it was unpacked fails its call too.
  host::io::WriteFileAtomic(Data() / "ds3_dynamic_configuration.json", "[1, 2]");
  // This is the first parse of the root in this test, so no kept record can hide the spoilt file.
  EXPECT_THROW(parser.ParseDynamicConfiguration(), host::FormatError);
}

TEST(ConfigurationReader, ReadsKeysOfAnyCaseAndIgnoresWrongTypes) {
  // A value of the wrong type counts as absent and does not fail the file: the numeric uuid stays
  // empty, "junk" is skipped, 3 and null drop out of the requirements, and an object in place of a
  // list gives no containers. Unknown keys are ignored.
  const auto configuration = ReadDynamicConfiguration(R"({
    "UUID": "u", "Navigation_Pack": {"uuid": 5, "placement_key_to_navigation_graph_uuid": {"a": "g"}},
    "navigation_graphs": [{"uuid": "g", "requirements": ["x", 3, null, "y"]}, "junk"],
    "page_containers": {"not": "a list"}, "future_key": {"nested": [1]}})");
  EXPECT_EQ(configuration.uuid, "u");
  EXPECT_EQ(configuration.navigation_pack->uuid, "");
  ASSERT_EQ(configuration.navigation_graphs.size(), 1u);
  EXPECT_EQ(configuration.navigation_graphs[0].requirements, (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(configuration.page_containers.empty());

  const auto page = ReadPageFile(R"({"viewID": "p", "views": [{"type": "label", "typeParameters":
      {"text": 7, "fontSize": "big", "isUnderlined": "yes", "iPhoneURLs": {"1": "u1", "2": null}}}]})",
                                 false);
  const auto& parameters = page->views[0].typeParameters;
  // Wrong types are not converted: the number 7 does not become the text "7", and "yes" does not
  // become true.
  EXPECT_FALSE(parameters.text);
  EXPECT_FALSE(parameters.fontSize);
  EXPECT_FALSE(parameters.isUnderlined);
  // The null entry is dropped from the map, and its neighbour stays.
  EXPECT_EQ(parameters.iPhoneURLs, (OrderedStringMap{{"1", "u1"}}));
  // The file says nothing about sliding, so this is the default.
  EXPECT_TRUE(page->SlidesIn());
}

TEST(ConfigurationReader, AnimationRunsRoundHalvesToEven) {
  // Zero runs once and any negative value not at all. The sign has to be judged before rounding,
  // or -0.2 would become 0 and run once. 0.4 rounds to 0 and so runs once, halves go to the even
  // neighbour (2.5 to 2, 3.5 to 4), and 1e12 is held at INT_MAX because it does not fit an int.
  const std::vector<std::pair<double, int>> cases{{0, 1},   {-1, 0},  {-0.2, 0}, {1, 1},
                                                  {2.5, 2}, {3.5, 4}, {0.4, 1},  {1e12, INT_MAX}};
  for (const auto& [loop, runs] : cases) {
    EXPECT_EQ((AnimationParameters{"zoom", 1, 0, 0, loop}).RunCount(), runs) << loop;
  }
}

TEST(ConfigurationReader, ColoursInEveryNotationTheFormatAllows) {
  using host::render::Color;
  // In the short forms each digit is doubled, so the 8 in "#f008" gives an alpha of 0x88; alpha
  // comes last and is full when left out. Names are matched in any case. A wrong number of digits,
  // a letter beyond F, an empty text or an unknown name gives no colour.
  const std::vector<std::pair<std::string, std::optional<Color>>> cases{
      {"#9695FF", Color::Rgba8(0x96, 0x95, 0xff)},
      {"#0B002480", Color::Rgba8(0x0b, 0x00, 0x24, 0x80)},
      {"#FFF", Color::Rgba8(255, 255, 255)},
      {"#f008", Color::Rgba8(255, 0, 0, 0x88)},
      {"Teal", Color::Rgba8(0, 128, 128)},
      {"grey", Color::Rgba8(128, 128, 128)},
      {"#12", std::nullopt},
      {"#GGG", std::nullopt},
      {"#1234567", std::nullopt},
      {"", std::nullopt},
      {"night", std::nullopt},
  };
  for (const auto& [text, color] : cases) EXPECT_EQ(ParseHtmlColor(text), color) << text;
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
