#pragma once
// A content folder, a running server with known keys and a client that speaks to it over loopback.
#include "services/Server.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <string>

namespace rondix::services::test {

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline const Keys TestKeys{"app-key", "app-id", "app-token"};

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(content / "files/pack-01", "loop bytes");
    WriteFile(content / "remote-config.json", R"({"catalog_file_id": "catalogue-7"})");
    WriteFile(content / "abtests.json", R"({"fixed": "event_amplitude_on", "split": {"control": 1, "on": 1}})");
    // Beside the content: nothing may ever reach it.
    WriteFile(dir / "secret.txt", "secret");
  }

  Server& Start(Options options = {}) {
    options.content = content;
    options.keys = TestKeys;
    server = std::make_unique<Server>(std::move(options));
    server->Start();
    client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
    client->set_url_encode(false);  // paths go out exactly as written
    return *server;
  }

  rondix::test::TempDir dir;
  std::filesystem::path content = dir / "content";
  std::unique_ptr<Server> server;
  std::unique_ptr<httplib::Client> client;
};

// Status of a request, 0 when the connection failed.
inline int StatusOf(const httplib::Result& result) { return result ? result->status : 0; }

// Every header of `all` but one.
inline httplib::Headers Without(const httplib::Headers& all, const std::string& name) {
  httplib::Headers out;
  for (auto& [key, value] : all) {
    if (key != name) out.emplace(key, value);
  }
  return out;
}

inline httplib::Headers With(httplib::Headers all, const std::string& name, const std::string& value) {
  all.erase(name);
  all.emplace(name, value);
  return all;
}

}  // namespace rondix::services::test
