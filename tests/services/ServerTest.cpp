#include "host/core/Errors.h"
#include "services/ServicesProcess.h"
#include "tests/services/ServicesFixture.h"

#include <unistd.h>

namespace rondix::services::test {
namespace {

const httplib::Headers PingHeaders{{"X-Installation-Id", "install-1"},
                                   {"X-Server-App-Key", "app-id"},
                                   {"X-Device-Type", "android"},
                                   {"X-App-Version", "1.0.0"},
                                   {"X-Sdk-Version", "event-kit-1"}};

class ServerTest : public ServicesTest {};

TEST_F(ServerTest, OnlyKnownPathsExist) {
  Start();
  for (const char* path : {"/", "/EV", "/ev/", "/v1/", "/v1/file", "/v1/file/pack-01", "/bytes", "/files/pack-01",
                           "/remote-config.json", "/abtests.json", "/secret.txt", "/../secret.txt"}) {
    EXPECT_EQ(StatusOf(client->Get(path)), 404) << path;
    EXPECT_EQ(StatusOf(client->Post(path, "{}", "application/json")), 404) << path;
  }
  auto wrong = client->Put("/remote-config", "{}", "application/json");
  ASSERT_EQ(StatusOf(wrong), 405);
  EXPECT_EQ(wrong->get_header_value("Allow"), "POST");
  EXPECT_EQ(client->Head("/bytes/pack-01")->status, 200);
}

TEST_F(ServerTest, KeepsOnlyTheMostRecentRequests) {
  Options options;
  options.keptRequests = 3;
  options.keptBytes = 10;
  Start(options);
  for (int i = 0; i < 5; ++i) client->Post("/ping", PingHeaders, std::to_string(i), "");
  auto kept = server->Received();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept.front().body, "2");
  EXPECT_EQ(kept.back().body, "4");
  EXPECT_EQ(kept.back().status, 400);

  // The byte budget drops old requests too; a body larger than all of it is kept empty.
  client->Post("/ping", PingHeaders, "123456789", "");
  kept = server->Received();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept.front().body, "4");
  client->Post("/ping", PingHeaders, std::string(11, 'x'), "");
  EXPECT_EQ(server->Received().back().body, "");

  server->ClearReceived();
  EXPECT_TRUE(server->Received().empty());
}

TEST_F(ServerTest, LifecycleAndPorts) {
  auto first = StartInProcess(content, TestKeys);
  EXPECT_GT(first->Port(), 0);
  EXPECT_EQ(first->Origin(), "http://127.0.0.1:" + std::to_string(first->Port()));

  Options taken;
  taken.content = content;
  taken.port = first->Port();
  Server second(taken);
  EXPECT_THROW(second.Start(), host::IoError);

  EXPECT_THROW(first->Start(), host::InvalidOperation);
  first->Stop();
  first->Stop();
  httplib::Client gone("127.0.0.1", first->Port());
  EXPECT_EQ(StatusOf(gone.Get("/bytes/pack-01")), 0);
}

std::filesystem::path Program() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "rondix-services";
}

TEST_F(ServerTest, ProgramServesUntilAskedToStop) {
  ASSERT_TRUE(std::filesystem::exists(Program())) << "build rondix-services first";
  auto process = ServicesProcess::Spawn(Program(), content, TestKeys);
  httplib::Client http("127.0.0.1", process->Port());
  EXPECT_EQ(StatusOf(http.Post("/ping", PingHeaders, "", "")), 200);
  EXPECT_EQ(StatusOf(http.Post("/ping", With(PingHeaders, "X-Server-App-Key", "other"), "", "")), 403);
  EXPECT_EQ(process->Stop(), 0);
  EXPECT_EQ(StatusOf(http.Post("/ping", PingHeaders, "", "")), 0);
}

TEST_F(ServerTest, ProgramWithUnusableContentFailsToStart) {
  WriteFile(content / "abtests.json", "{");
  EXPECT_THROW(ServicesProcess::Spawn(Program(), content), host::IoError);
  EXPECT_THROW(ServicesProcess::Spawn(Program(), dir / "missing"), host::IoError);
}

}  // namespace
}  // namespace rondix::services::test
