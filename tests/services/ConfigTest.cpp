#include "host/core/Errors.h"
#include "tests/services/ServicesFixture.h"

#include <nlohmann/json.hpp>

#include <set>

namespace rondix::services::test {
namespace {

// As the clients send them: no content type.
const httplib::Headers ConfigHeaders{
    {"X-App-Version", "1.0.0"}, {"X-App-Key", "app-key"}, {"X-Device-Type", "android"}};

std::string Question(const char* member, const std::string& id, const std::string& key) {
  return nlohmann::json{{"installation_id", id}, {member, key}}.dump();
}

class ConfigTest : public ServicesTest {
 protected:
  httplib::Result Ask(const char* path, const std::string& body, const httplib::Headers& headers = ConfigHeaders) {
    return client->Post(path, headers, body, "");
  }
};

TEST_F(ConfigTest, RemoteConfigurationAnswersTheValue) {
  Start();
  auto result = Ask("/remote-config", Question("remote_key", "install-1", "catalog_file_id"));
  ASSERT_EQ(StatusOf(result), 200);
  EXPECT_EQ(nlohmann::json::parse(result->body), (nlohmann::json{{"value", "catalogue-7"}}));
  EXPECT_EQ(StatusOf(Ask("/remote-config", Question("remote_key", "install-1", "unknown"))), 404);
}

TEST_F(ConfigTest, AbTestAnswersTheVariation) {
  Start();
  auto fixed = Ask("/v1", Question("abtest_key", "install-1", "fixed"));
  ASSERT_EQ(StatusOf(fixed), 200);
  EXPECT_EQ(nlohmann::json::parse(fixed->body), (nlohmann::json{{"key", "event_amplitude_on"}}));
  EXPECT_EQ(StatusOf(Ask("/v1", Question("abtest_key", "install-1", "unknown"))), 404);
}

TEST_F(ConfigTest, WeightedVariationIsStablePerInstallationAndSpread) {
  Start();
  auto variation = [&](const std::string& id) {
    auto result = Ask("/v1", Question("abtest_key", id, "split"));
    return StatusOf(result) == 200 ? nlohmann::json::parse(result->body)["key"].get<std::string>() : "";
  };
  std::map<std::string, int> counts;
  for (int i = 0; i < 64; ++i) {
    std::string id = "install-" + std::to_string(i);
    std::string first = variation(id);
    EXPECT_EQ(variation(id), first) << id;
    counts[first]++;
  }
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_GT(counts["control"], 16);
  EXPECT_GT(counts["on"], 16);
}

TEST_F(ConfigTest, RefusesBadQuestions) {
  Start();
  struct Case {
    const char* path;
    std::string body;
    int status;
  } cases[] = {
      {"/remote-config", "", 400},
      {"/remote-config", "not json", 400},
      {"/remote-config", "[]", 400},
      {"/remote-config", R"({"installation_id": "i"})", 400},
      {"/remote-config", R"({"installation_id": "i", "remote_key": 3})", 400},
      {"/remote-config", R"({"installation_id": "", "remote_key": "catalog_file_id"})", 400},
      {"/remote-config", R"({"installation_id": "i", "abtest_key": "fixed"})", 400},
      {"/v1", R"({"installation_id": "i", "remote_key": "fixed"})", 400},
      {"/v1", R"({"abtest_key": "fixed"})", 400},
      {"/v1", std::string(20000, ' '), 413},
  };
  for (auto& c : cases) EXPECT_EQ(StatusOf(Ask(c.path, c.body)), c.status) << c.path << " " << c.body.substr(0, 40);

  for (const char* path : {"/remote-config", "/v1"}) {
    std::string body = Question(path[1] == 'v' ? "abtest_key" : "remote_key", "i", "fixed");
    EXPECT_EQ(StatusOf(Ask(path, body, Without(ConfigHeaders, "X-App-Key"))), 401) << path;
    EXPECT_EQ(StatusOf(Ask(path, body, With(ConfigHeaders, "X-App-Key", "wrong"))), 403) << path;
    EXPECT_EQ(StatusOf(Ask(path, body, Without(ConfigHeaders, "X-App-Version"))), 400) << path;
    EXPECT_EQ(StatusOf(Ask(path, body, Without(ConfigHeaders, "X-Device-Type"))), 400) << path;
    EXPECT_EQ(StatusOf(client->Get(path)), 405) << path;
  }
}

// The China distribution's builds carry no app key: their backend, under /cn, answers without one, but not
// with a wrong one, and the worldwide backend still asks for it.
TEST_F(ConfigTest, TheChinaBackendAnswersWithoutAnAppKey) {
  Start();
  const auto keyless = Without(ConfigHeaders, "X-App-Key");
  const struct {
    const char* path;
    std::string body;
    httplib::Headers headers;
    int status;
  } cases[] = {
      {"/cn/remote-config", Question("remote_key", "i", "catalog_file_id"), keyless, 200},
      {"/cn/v1", Question("abtest_key", "i", "fixed"), keyless, 200},
      {"/cn/remote-config", Question("remote_key", "i", "catalog_file_id"), With(ConfigHeaders, "X-App-Key", "x"), 403},
      {"/cn/remote-config", Question("remote_key", "i", "unknown"), keyless, 404},
      {"/cnx/remote-config", Question("remote_key", "i", "catalog_file_id"), keyless, 404},
      {"/remote-config", Question("remote_key", "i", "catalog_file_id"), keyless, 401},
  };
  for (const auto& c : cases) EXPECT_EQ(StatusOf(Ask(c.path, c.body, c.headers)), c.status) << c.path;
  auto answer = Ask("/cn/remote-config", Question("remote_key", "i", "catalog_file_id"), keyless);
  ASSERT_EQ(StatusOf(answer), 200);
  EXPECT_EQ(nlohmann::json::parse(answer->body), (nlohmann::json{{"value", "catalogue-7"}}));
  EXPECT_EQ(server->Received().back().path, "/cn/remote-config") << "kept as it was asked";
}

TEST_F(ConfigTest, UnusableContentIsRefusedAtStart) {
  auto open = [](const std::filesystem::path& folder) {
    Options options;
    options.content = folder;
    Server server(options);
  };
  const char* cases[][2] = {
      {"remote-config.json", "{not json"},
      {"remote-config.json", R"({"catalog_file_id": 7})"},
      {"remote-config.json", "[]"},
      {"abtests.json", R"({"split": {"control": 0}})"},
      {"abtests.json", R"({"split": {"control": -1, "on": 2}})"},
      {"abtests.json", R"({"split": []})"},
  };
  for (auto& [file, text] : cases) {
    rondix::test::TempDir folder;
    WriteFile(folder / file, text);
    EXPECT_THROW(open(folder.Path()), host::FormatError) << file << " " << text;
  }
  // An empty folder is a valid one: nothing to serve.
  rondix::test::TempDir empty;
  EXPECT_NO_THROW(open(empty.Path()));
}

}  // namespace
}  // namespace rondix::services::test
