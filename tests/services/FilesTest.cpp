#include "tests/services/ServicesFixture.h"

#include <random>

namespace rondix::services::test {
namespace {

const httplib::Headers FileHeaders{{"X-App-Key-Backend", "app-id"},
                                   {"X-Device-Type", "android"},
                                   {"X-App-Version", "1.0.0"},
                                   {"X-OS-Version", "13"},
                                   {"X-App-Key", "app-token"}};

class FilesTest : public ServicesTest {};

TEST_F(FilesTest, RedirectLeadsToTheBytesOnTheSameOrigin) {
  Start();
  auto redirect = client->Get("/v1/file/pack-01/redirect", FileHeaders);
  ASSERT_EQ(StatusOf(redirect), 302);
  EXPECT_EQ(redirect->get_header_value("Location"), "/bytes/pack-01");

  client->set_follow_location(true);
  auto followed = client->Get("/v1/file/pack-01/redirect", FileHeaders);
  ASSERT_EQ(StatusOf(followed), 200);
  EXPECT_EQ(followed->body, "loop bytes");
  EXPECT_EQ(followed->get_header_value("Content-Type"), "application/octet-stream");

  auto received = server->Received();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].Header("x-os-version"), "13");
  EXPECT_EQ(received[2].path, "/bytes/pack-01");
}

TEST_F(FilesTest, LargeFileArrivesWhole) {
  std::string bytes(300 * 1024 + 17, '\0');
  std::mt19937 random(7);
  for (char& c : bytes) c = static_cast<char>(random());
  WriteFile(content / "files/big", bytes);
  Start();
  auto result = client->Get("/bytes/big");
  ASSERT_EQ(StatusOf(result), 200);
  EXPECT_TRUE(result->body == bytes);
}

TEST_F(FilesTest, HeaderChecks) {
  Start();
  struct Case {
    httplib::Headers headers;
    int status;
  } cases[] = {
      {Without(FileHeaders, "X-App-Key-Backend"), 401}, {With(FileHeaders, "X-App-Key-Backend", "other"), 403},
      {Without(FileHeaders, "X-App-Key"), 401},         {With(FileHeaders, "X-App-Key", "other"), 403},
      {With(FileHeaders, "X-App-Key", ""), 401},        {Without(FileHeaders, "X-Device-Type"), 400},
      {Without(FileHeaders, "X-App-Version"), 400},     {Without(FileHeaders, "X-OS-Version"), 400},
  };
  for (auto& c : cases) {
    EXPECT_EQ(StatusOf(client->Get("/v1/file/pack-01/redirect", c.headers)), c.status);
  }
}

TEST_F(FilesTest, TheChinaBackendRedirectsWithoutAnAppToken) {
  Start();
  auto redirect = client->Get("/cn/v1/file/pack-01/redirect", Without(FileHeaders, "X-App-Key"));
  ASSERT_EQ(StatusOf(redirect), 302);
  EXPECT_EQ(redirect->get_header_value("Location"), "/bytes/pack-01");
  EXPECT_EQ(StatusOf(client->Get("/cn/v1/file/pack-01/redirect", Without(FileHeaders, "X-App-Key-Backend"))), 401);
  EXPECT_EQ(StatusOf(client->Get("/cn/v1/file/nothing/redirect", Without(FileHeaders, "X-App-Key"))), 404);
}

TEST_F(FilesTest, UnknownIdsAndMethods) {
  Start();
  EXPECT_EQ(StatusOf(client->Get("/v1/file/nothing/redirect", FileHeaders)), 404);
  EXPECT_EQ(StatusOf(client->Get("/bytes/nothing")), 404);
  EXPECT_EQ(StatusOf(client->Post("/v1/file/pack-01/redirect", FileHeaders, "", "text/plain")), 405);
  EXPECT_EQ(StatusOf(client->Delete("/bytes/pack-01")), 405);
  // A folder under files/ is not a file.
  std::filesystem::create_directories(content / "files/folder");
  EXPECT_EQ(StatusOf(client->Get("/bytes/folder")), 404);
}

// Whatever the id, nothing outside files/ is served: malformed ids are refused before the file system is asked.
TEST_F(FilesTest, NothingOutsideTheFilesFolder) {
  std::filesystem::create_symlink(dir / "secret.txt", content / "files/link");
  Start();
  const char* ids[] = {
      "..",
      "%2e%2e",
      "%2E%2E",
      ".",
      "..%2Fsecret.txt",
      "%2F..%2Fsecret.txt",
      "..%5Csecret.txt",
      "%2Fetc%2Fpasswd",
      "pack%2D01%00",
      "a%0Ab",
      "a%7Fb",
      "pack-01%3F",
      "pack-01%23x",
      "%252e%252e",
      "link",
      "..%2F..%2Fremote-config.json",
  };
  for (const char* id : ids) {
    for (const std::string& path : {std::string("/v1/file/") + id + "/redirect", std::string("/bytes/") + id}) {
      auto result = client->Get(path, FileHeaders);
      int status = StatusOf(result);
      EXPECT_TRUE(status == 400 || status == 404) << path << " answered " << status;
      if (result) EXPECT_EQ(result->body.find("secret"), std::string::npos) << path;
    }
  }
  // Raw traversal that the request line carries as it is.
  for (const char* path :
       {"/bytes/../secret.txt", "/bytes/../../secret.txt", "/bytes//etc/passwd", "/bytes/", "/v1/file//redirect"}) {
    int status = StatusOf(client->Get(path, FileHeaders));
    EXPECT_TRUE(status == 400 || status == 404) << path << " answered " << status;
  }
}

}  // namespace
}  // namespace rondix::services::test
