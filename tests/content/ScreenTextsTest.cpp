// The screens in another language: the same pages, each label's text taken from the language's table.
#include "tests/support/TestSupport.h"
#include "tools/content-builder/ScreenTexts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace rondix::content {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Makes the parent folders first, because an ofstream creates no directories and would fail
// without a word. The stream is a temporary, so the file is flushed and closed when the statement
// ends and can be read straight after.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Throws if the file is missing or is not JSON, so a page that was not written ends the test here
// instead of comparing as empty.
json Read(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// A small set of screens on disk: a steps file and one page with two labels around a button. The
// label ids are the keys a language table has to use, and the button has no text to translate.
class ScreenTexts : public testing::Test {
 protected:
  ScreenTexts() {
    Write(screens / "steps.json", R"({"uuid": "steps", "step_by_step_pages": []})");
    Write(screens / "pages" / "one.json", R"({"viewID": "one", "views": [
      {"id": "one_title", "type": "label", "typeParameters": {"text": "Hello", "fontSize": 16}},
      {"id": "one_go", "type": "button", "typeParameters": {"action": "continue"}},
      {"id": "one_go_label", "type": "label", "typeParameters": {"text": "Go", "fontSize": 12}}]})");
  }
  // Stays ahead of the paths below, which are built from it: members are initialised in the order
  // of their declaration.
  rondix::test::TempDir root;
  fs::path screens = root / "screens", texts = root / "de.json", out = root / "out";
};

TEST_F(ScreenTexts, EveryLabelTakesItsTextAndNothingElseChanges) {
  Write(texts, R"({"items": [{"key": "one_title", "value": "Hallo"}, {"key": "one_go_label", "value": "Los"}]})");
  TranslateScreens(screens, texts, out);
  json page = Read(out / "pages" / "one.json");
  json before = Read(screens / "pages" / "one.json");
  // The expected page is the source with two texts replaced. Comparing whole pages also catches a
  // lost button or a changed font size, which a look at the texts alone would miss.
  before["views"][0]["typeParameters"]["text"] = "Hallo";
  before["views"][2]["typeParameters"]["text"] = "Los";
  EXPECT_EQ(page, before);
  EXPECT_EQ(Read(out / "steps.json"), Read(screens / "steps.json"));
  EXPECT_EQ(Read(screens / "pages" / "one.json")["views"][0]["typeParameters"]["text"], "Hello") << "the source stays";
}

TEST_F(ScreenTexts, AMissingOrStrayTextFailsTheBuild) {
  // One fault in each table: no entry for one_go_label, an entry two_title that no label on the
  // page has, and an entry for one_title without a value.
  const char* tables[] = {
      R"({"items": [{"key": "one_title", "value": "Hallo"}]})",
      R"({"items": [{"key": "one_title", "value": "Hallo"}, {"key": "one_go_label", "value": "Los"},
                    {"key": "two_title", "value": "Weg"}]})",
      R"({"items": [{"key": "one_title"}, {"key": "one_go_label", "value": "Los"}]})",
  };
  for (const char* table : tables) {
    Write(texts, table);
    EXPECT_THROW(TranslateScreens(screens, texts, out), std::runtime_error) << table;
  }
}

}  // namespace
}  // namespace rondix::content
