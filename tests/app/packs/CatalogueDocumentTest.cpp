/*
 * Checks the reading of a catalogue document and of its stored copy. Text passes through two
 * stages: ParseConfigRaw turns it into records and refuses bad syntax and overlong lists, then
 * CheckCatalogue judges the records' contents, and Checked runs both. The tests start from one
 * good document, change it in a single respect and compare the message of the FormatError, so the
 * wording of those messages is part of what is fixed here. Memory use during a refused parse is
 * measured through the process's own figures. The storage tests compare a saved copy with a
 * fixture byte for byte.
 */
#include "app/packs/catalogue/CatalogueBounds.h"
#include "app/packs/catalogue/CatalogueCheck.h"
#include "app/packs/catalogue/CatalogueConfigStorage.h"
#include "app/packs/catalogue/ConfigRaw.h"
#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "host/io/Json.h"
#include "tests/app/packs/CatalogueFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <fstream>
#include <functional>

using namespace GorrinScripts;
using namespace GorrinScripts::RemoteConfig;
using host::io::Json;

namespace {

const std::filesystem::path StoredCopy =
    rondix::test::SourceDir() / "tests/fixtures/records/catalogConfigStorage/catalogStorageFilev1";

// Returns the same object that went through the check, so a caller sees the records as
// CheckCatalogue leaves them. A FormatError from either stage passes through to the test.
ConfigRaw Checked(const Json& document) {
  ConfigRaw config = ParseConfigRaw(host::io::Dump(document));
  CheckCatalogue(config);
  return config;
}

}  // namespace

TEST(CatalogueDocument, ReadsEveryKeyWhateverItsCaseAndLeavesMissingOnesAbsent) {
  Json doc = rondix::test::CatalogueDocument();
  doc["packs"][0]["BPM"] = doc["packs"][0]["bpm"];  // the exact key wins over one of another case
  doc["packs"][0]["bpm"] = 90;
  // With the exact key erased, one that differs only in case is accepted in its place.
  doc["packs"][1]["Opus_File_Quv_Id"] = "lofi-opus-2";
  doc["packs"][1].erase("opus_file_quv_id");
  doc["packs"][1]["unknown_key"] = {1, 2};
  ConfigRaw config = Checked(doc);

  const PackRaw& trap = config.packs->at(0);
  EXPECT_EQ(trap.bpm, 90);
  EXPECT_TRUE(trap.embedded);
  ASSERT_EQ(trap.coverFilesId->size(), 2u);
  EXPECT_EQ(trap.coverFilesId->at(1), (CoverFilesIdRaw{"medium_2x", "trap-cover-m"}));
  EXPECT_EQ(trap.samples->at(1), (SampleRaw{"trap_hit", "Hit", 76, "12", "hit.mp3", "hit.opus", "oneshot"}));
  const LessonRaw& lesson = trap.lessons->at(0);
  EXPECT_EQ(lesson.LessonId, "trap_1");
  EXPECT_FLOAT_EQ(lesson.TotalTime, 10.5f);
  EXPECT_EQ(lesson.Steps->at(1).InputInfos->at(0), (LessonStepInputRaw{36, false}));
  EXPECT_FLOAT_EQ(lesson.Steps->at(1).Time, 2.6f);

  const PackRaw& lofi = config.packs->at(1);
  EXPECT_EQ(lofi.opusFileQuvId, "lofi-opus-2");
  // Missing members stay empty optionals and do not turn into empty lists or strings, so later
  // code can tell "not given" from "given but empty".
  EXPECT_FALSE(lofi.coverFilesId.has_value());
  EXPECT_FALSE(lofi.lessons.has_value());
  EXPECT_FALSE(lofi.title.has_value());
}

TEST(CatalogueDocument, RefusesWhatWouldFailLaterNamingTheFault) {
  using Change = std::function<void(Json&)>;
  // One fault for the good document, with a fragment of the message it must cause. The fragment
  // names the pack, lesson or value where the message does.
  struct Case {
    const char* reason;
    Change change;
  };
  // Numbers that do not fit are read as 0, as missing ones are: a tempo of 99.5 and a position of
  // 2 to the power 40 are both reported as 0. Samples may sit on 36 to 83, which is 48 places, as
  // many as 40 loops and 8 one-shots. Lesson pads may go one further, to 84, but not in a first
  // step, which needs pads that are on the grid. Loop types are matched with their case.
  const Case cases[] = {
      {"\"categories\" is missing", [](Json& d) { d.erase("categories"); }},
      {"\"packs\" is missing", [](Json& d) { d["packs"] = "not a list"; }},
      {"a pack's \"id\" is missing", [](Json& d) { d["packs"][1].erase("id"); }},
      {"pack \"lofi\": \"samples\" is missing", [](Json& d) { d["packs"][1].erase("samples"); }},
      {"a category's \"category_id\" is missing", [](Json& d) { d["categories"][0].erase("category_id"); }},
      {"\"ordered_sample_packs\" is missing", [](Json& d) { d["categories"][1].erase("ordered_sample_packs"); }},
      {"tempo 0 is not positive", [](Json& d) { d["packs"][1].erase("bpm"); }},
      {"tempo -120 is not positive", [](Json& d) { d["packs"][1]["bpm"] = -120; }},
      {"tempo 0 is not positive", [](Json& d) { d["packs"][1]["bpm"] = 99.5; }},
      {"unknown loop type \"Loop\"", [](Json& d) { d["packs"][0]["samples"][0]["loop_type"] = "Loop"; }},
      {"unknown loop type \"\"", [](Json& d) { d["packs"][0]["samples"][0].erase("loop_type"); }},
      {"position 35 is outside 36 to 83", [](Json& d) { d["packs"][0]["samples"][0]["midi_id"] = 35; }},
      {"position 84 is outside 36 to 83", [](Json& d) { d["packs"][0]["samples"][0]["midi_id"] = 84; }},
      {"position 0 is outside", [](Json& d) { d["packs"][0]["samples"][0]["midi_id"] = 1LL << 40; }},
      {"position 76 is used twice", [](Json& d) { d["packs"][0]["samples"][0]["midi_id"] = 76; }},
      {"41 loops, at most 40 fit", [](Json& d) { rondix::test::FillPack(d["packs"][1], 41, 0); }},
      {"9 one-shots, at most 8 fit", [](Json& d) { rondix::test::FillPack(d["packs"][1], 0, 9); }},
      {"path \"../../secrets\" leaves",
       [](Json& d) { d["packs"][0]["samples"][0]["sample_opus_filepath"] = "../../secrets"; }},
      {"path \"/etc/passwd\" leaves",
       [](Json& d) { d["packs"][0]["samples"][0]["sample_mp3_filepath"] = "/etc/passwd"; }},
      {"pack id \"city_trap\" is used twice", [](Json& d) { d["packs"][1]["id"] = "city_trap"; }},
      {"category id \"featured\" is used twice", [](Json& d) { d["categories"][1]["category_id"] = "featured"; }},
      {"lesson id \"trap_1\" is used twice", [](Json& d) { d["packs"][0]["lessons"][1]["lesson_id"] = "trap_1"; }},
      {"lesson \"trap_1\": \"steps\" is missing", [](Json& d) { d["packs"][0]["lessons"][0].erase("steps"); }},
      {"lesson \"trap_1\": no first step", [](Json& d) { d["packs"][0]["lessons"][0]["steps"] = Json::array(); }},
      {"lesson \"trap_2\": no first step",
       [](Json& d) { d["packs"][0]["lessons"][1]["steps"][0]["input_infos"] = Json::array(); }},
      {"pad 85 is outside 36 to 84",
       [](Json& d) { d["packs"][0]["lessons"][0]["steps"][1]["input_infos"][0]["midi_id"] = 85; }},
      {"pad 35 is outside 36 to 84",
       [](Json& d) { d["packs"][0]["lessons"][1]["steps"][0]["input_infos"][0]["midi_id"] = 35; }},
      {"the default pack \"city_trap\" is missing", [](Json& d) { d["packs"][0]["id"] = "city_trap_2"; }},
      {"a pack's \"id\" is empty", [](Json& d) { d["packs"][1]["id"] = ""; }},
      {"lesson \"trap_2\": pad 84 of its first step is not on the grid",
       [](Json& d) { d["packs"][0]["lessons"][1]["steps"][0]["input_infos"].push_back({{"midi_id", 84}}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // A fresh document for each case, so that one fault cannot hide behind another left from an
    // earlier case.
    Json doc = rondix::test::CatalogueDocument();
    c.change(doc);
    try {
      // If nothing is thrown, the next line records the failure and the loop goes on. An exception
      // of another type is not caught here and fails the test.
      Checked(doc);
      ADD_FAILURE() << "accepted";
    } catch (const host::FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  // The edges themselves are fine: a pad on 84 in a lesson, a full pack.
  Json doc = rondix::test::CatalogueDocument();
  // The change is to the second step of the lesson; in the first step pad 84 would be refused, as
  // the last case above shows.
  doc["packs"][0]["lessons"][0]["steps"][1]["input_infos"][0]["midi_id"] = 84;
  rondix::test::FillPack(doc["packs"][1], 40, 8);
  EXPECT_NO_THROW(Checked(doc));
  // Valid JSON whose root is not an object is refused with the same exception type as broken text.
  EXPECT_THROW(Checked(Json::array()), host::FormatError);
  EXPECT_THROW(ParseConfigRaw("{\"packs\": ["), host::FormatError);
}

TEST(CatalogueDocument, ListsLongerThanACatalogueCanHoldAreRefusedAsTheyAreRead) {
  // Each list one item over its bound, the items copies of one that passes every other check.
  auto Grow = [](Json& list, size_t count) {
    // Copied out before the list is replaced, since a reference into it would not survive the next
    // line. The copies share their ids, which CheckCatalogue would refuse as duplicates, so the
    // cases below go through ParseConfigRaw alone.
    Json item = list.at(0);
    list = Json::array();
    for (size_t i = 0; i < count; ++i) list.push_back(item);
  };
  using Bounds = CatalogueBounds;
  struct Case {
    const char* key;
    size_t bound;
    // Returns a reference into the given document, so Grow changes the document itself. Returning
    // by value would grow a copy and leave the text within its bounds.
    std::function<Json&(Json&)> list;
  };
  const Case cases[] = {
      {"categories", Bounds::Categories, [](Json& d) -> Json& { return d["categories"]; }},
      {"packs", Bounds::Packs, [](Json& d) -> Json& { return d["packs"]; }},
      {"ordered_sample_packs", Bounds::PacksPerCategory,
       [](Json& d) -> Json& { return d["categories"][0]["ordered_sample_packs"]; }},
      {"samples", Bounds::SamplesPerPack, [](Json& d) -> Json& { return d["packs"][0]["samples"]; }},
      {"cover_files_quv_id", Bounds::CoversPerPack,
       [](Json& d) -> Json& { return d["packs"][0]["cover_files_quv_id"]; }},
      {"lessons", Bounds::LessonsPerPack, [](Json& d) -> Json& { return d["packs"][0]["lessons"]; }},
      {"steps", Bounds::StepsPerLesson, [](Json& d) -> Json& { return d["packs"][0]["lessons"][0]["steps"]; }},
      {"input_infos", Bounds::InputsPerStep,
       [](Json& d) -> Json& { return d["packs"][0]["lessons"][0]["steps"][0]["input_infos"]; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Json doc = rondix::test::CatalogueDocument();
    Grow(c.list(doc), c.bound);
    EXPECT_NO_THROW(ParseConfigRaw(host::io::Dump(doc))) << "at the bound";
    // Grows the list already at its bound by one more; its first item is still the original, so
    // the document differs from the accepted one in length only.
    Grow(c.list(doc), c.bound + 1);
    try {
      ParseConfigRaw(host::io::Dump(doc));
      ADD_FAILURE() << "accepted";
    } catch (const host::FormatError& e) {
      // The message has to give the key, the count and the bound: for samples with a bound of 40
      // it would say that "samples" lists 41 items, more than the 40.
      EXPECT_NE(std::string(e.what()).find(
                    fmt::format("\"{}\" lists {} items, more than the {}", c.key, c.bound + 1, c.bound)),
                std::string::npos)
          << e.what();
    }
  }
}

// A figure of the process's memory in kB: "VmRSS" what it holds now, "VmHWM" the most it held since StartPeak.
long StatusKb(std::string_view field) {
  // Lines look like "VmRSS:    5120 kB". The test for the colon right after the name keeps a
  // longer name with the same beginning from matching, and stol skips the blanks and stops before
  // the unit, giving 5120. A system without this file or field gives 0, which the caller asserts
  // against.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field) && line[field.size()] == ':') return std::stol(line.substr(field.size() + 1));
  return 0;
}
// On Linux, writing 5 to this file resets the process's peak resident size to its present size.
// The temporary stream is flushed and closed at the end of the statement, so the reset is done
// when the function returns.
void StartPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

TEST(CatalogueDocument, AListFarOverItsBoundCostsNoMoreThanTheBoundWhileItIsRead) {
  // A lesson of 100,000 steps: 6 MB of text that, parsed whole before its lists were counted, took 120 MB more
  // (1 MB cut off at its bound). Written as text, so that no parsed copy of it is in the heap already; the bound
  // leaves room for a sanitizer's shadow of what the parse touches.
  Json doc = rondix::test::CatalogueDocument();
  // A placeholder that is later replaced, quotes included, by the generated list: five letters and
  // two quotes make the 7 characters given to replace.
  doc["packs"][0]["lessons"][0]["steps"] = "STEPS";
  std::string text = host::io::Dump(doc);
  std::string steps = "[";
  // The first item gets no comma before it. Pads run through 36 to 83 and start over, so item 47
  // has pad 83 and item 48 has pad 36 again; times rise by 0.25. The items are well formed, so the
  // length of the list is the one thing to refuse.
  for (int i = 0; i < 100'000; ++i)
    steps += fmt::format(R"({}{{"input_infos":[{{"midi_id":{},"active_state":true}}],"input_time":{}}})", i ? "," : "",
                         36 + i % 48, i * 0.25);
  text.replace(text.find("\"STEPS\""), 7, steps + "]");
  steps = {};
  // Reset after the text is built and just before the parse; otherwise the peak would include the
  // building of the text itself.
  StartPeak();
  const long before = StatusKb("VmRSS");
  ASSERT_GT(before, 0) << "the system reports no memory";
  try {
    ParseConfigRaw(text);
    ADD_FAILURE() << "accepted";
  } catch (const host::FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("more than the"), std::string::npos) << e.what();
  }
  // The highest resident size reached during the parse less the size before it. Reading the
  // present size instead would miss memory that was taken and given back before the exception
  // arrived.
  const long grown = StatusKb("VmHWM") - before;
  EXPECT_LT(grown, 30'000) << "kB over what the process held before";
}

TEST(CatalogueDocument, CategoriesDropPackIdsThatNameNoPackOrRepeatOne) {
  Json doc = rondix::test::CatalogueDocument();
  // "gone" names no pack, the second "lofi" repeats the first and 7 is not a string. All three are
  // dropped without refusing the document, and the rest keep their order with the first mention of
  // "lofi" counting.
  doc["categories"][0]["ordered_sample_packs"] = {"lofi", "gone", "city_trap", "lofi", 7};
  ConfigRaw config = Checked(doc);
  EXPECT_EQ(config.categories->at(0).orderedSamplePacks, (std::vector<std::string>{"lofi", "city_trap"}));
}

TEST(CatalogueStorage, ReadsTheStoredCopyAndWritesItBackByteForByte) {
  rondix::test::TempDir dir;
  CatalogueConfigStorageImpl fixture(StoredCopy);
  auto stored = fixture.GetCatalogConfig();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->configFileId, "catalogue-0001");
  ASSERT_EQ(stored->packs.size(), 2u);
  const PackRaw& house = stored->packs[0];
  EXPECT_EQ(house.bpm, 124);
  EXPECT_TRUE(house.embedded);
  EXPECT_EQ(house.coverFilesId->at(1), (CoverFilesIdRaw{"big_2x", "cover-house-big"}));
  EXPECT_EQ(house.samples->at(2),
            (SampleRaw{"house_clap", "Clap", 76, "3", "house_clap.mp3", "house_clap.opus", "oneshot"}));
  EXPECT_FLOAT_EQ(house.lessons->at(0).Steps->at(1).Time, 7.75f);
  EXPECT_EQ(house.lessons->at(0).Steps->at(1).InputInfos->at(1), (LessonStepInputRaw{36, false}));
  EXPECT_FALSE(stored->packs[1].coverFilesId.has_value());
  EXPECT_FALSE(stored->packs[1].lessons.has_value());
  EXPECT_EQ(stored->categories[1].orderedSamplePacks, (std::vector<std::string>{"lofi_tape"}));

  // The directory is new and has neither the file nor its folder. Reading then gives an empty
  // result, and saving has to create the folder as well.
  CatalogueConfigStorageImpl copy(dir / "catalogConfigStorage/catalogStorageFilev1");
  EXPECT_FALSE(copy.GetCatalogConfig());
  copy.SaveNewConfig(*stored);
  // Compared as bytes, not as records, so a change in the written format fails here even if the
  // reader could still make sense of it.
  EXPECT_EQ(host::io::ReadFile(dir / "catalogConfigStorage/catalogStorageFilev1"), host::io::ReadFile(StoredCopy));
  EXPECT_EQ(copy.GetCatalogConfig(), stored);
}

TEST(CatalogueStorage, ADamagedOrForeignCopyCountsAsNone) {
  rondix::test::TempDir dir;
  std::string bytes = host::io::ReadFile(StoredCopy);
  // Three kinds of damage: a good record cut in half, plain text, and a complete record of a
  // different kind. The last shows that being a readable record is not enough; it has to be a
  // catalogue.
  for (const std::string& damaged :
       {bytes.substr(0, bytes.size() / 2), std::string("not a record"),
        host::io::ReadFile(rondix::test::SourceDir() / "tests/fixtures/records/baseStatistics.dat")}) {
    host::io::WriteFileAtomic(dir / "copy", damaged);
    // The result is empty and nothing is thrown, so a caller treats a damaged copy as it would a
    // missing one. A new storage object reads the file on each pass.
    EXPECT_FALSE(CatalogueConfigStorageImpl(dir / "copy").GetCatalogConfig());
  }
}
