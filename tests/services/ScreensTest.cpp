#include "tests/services/ServicesFixture.h"

#include <nlohmann/json.hpp>

namespace rondix::services::test {
namespace {

const httplib::Headers TokenHeaders{{"X-APP-TOKEN", "app-token"}};
const std::string Manifest =
    R"({"app_version":"1.0.0","placement_key_to_requirements":{"RDX#app_launch#onboarding":["orientation_portrait"]}})";

class ScreensTest : public ServicesTest {};

TEST_F(ScreensTest, TheManifestIsAnsweredWithTheWholeArchive) {
  const std::string archive("PK\x03\x04 screens", 12);
  WriteFile(content / "dynamic-configuration.zip", archive);
  Start();
  auto result = client->Post("/dynamic-configuration", TokenHeaders, Manifest, "application/json");
  ASSERT_EQ(StatusOf(result), 200);
  EXPECT_EQ(result->body, archive);
  EXPECT_EQ(result->get_header_value("Content-Type"), "application/zip");
  EXPECT_EQ(server->Received().back().body, Manifest);
}

// A device is answered the screens of its language where the folder has them, and the default ones otherwise.
TEST_F(ScreensTest, TheScreensAreAnsweredInTheDevicesLanguage) {
  WriteFile(content / "dynamic-configuration.zip", "PK default");
  WriteFile(content / "dynamic-configuration.de.zip", "PK deutsch");
  Start();
  struct Case {
    const char* locale;  // none: the manifest has no locale
    const char* archive;
  } cases[] = {
      {"de-DE", "PK deutsch"}, {"de_AT", "PK deutsch"}, {"DE", "PK deutsch"},
      {"de", "PK deutsch"},    {"en-US", "PK default"}, {"fr-FR", "PK default"},
      {"", "PK default"},      {"d", "PK default"},     {nullptr, "PK default"},
  };
  for (const auto& c : cases) {
    auto manifest = nlohmann::json::parse(Manifest);
    if (c.locale) manifest["locale"] = c.locale;
    auto result = client->Post("/dynamic-configuration", TokenHeaders, manifest.dump(), "application/json");
    ASSERT_EQ(StatusOf(result), 200) << manifest.dump();
    EXPECT_EQ(result->body, c.archive) << manifest.dump();
  }
  // A locale that is not text is answered as none.
  auto manifest = nlohmann::json::parse(Manifest);
  manifest["locale"] = 42;
  auto result = client->Post("/dynamic-configuration", TokenHeaders, manifest.dump(), "application/json");
  ASSERT_EQ(StatusOf(result), 200);
  EXPECT_EQ(result->body, "PK default");
}

TEST_F(ScreensTest, Refusals) {
  WriteFile(content / "dynamic-configuration.zip", "PK");
  Start();
  struct Case {
    httplib::Headers headers;
    std::string body;
    const char* type;
    int status;
  } cases[] = {
      {{}, Manifest, "application/json", 401},
      {{{"X-APP-TOKEN", "other"}}, Manifest, "application/json", 403},
      {TokenHeaders, Manifest, "text/plain", 415},
      {TokenHeaders, "{", "application/json", 400},
      {TokenHeaders, R"({"app_version":"1"})", "application/json", 400},
      {TokenHeaders, std::string(70 * 1024, ' '), "application/json", 413},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StatusOf(client->Post("/dynamic-configuration", c.headers, c.body, c.type)), c.status) << c.body;
  }
}

TEST_F(ScreensTest, WithoutAnArchiveThereIsNoConfiguration) {
  Start();
  EXPECT_EQ(StatusOf(client->Post("/dynamic-configuration", TokenHeaders, Manifest, "application/json")), 404);
}

}  // namespace
}  // namespace rondix::services::test
