#pragma once
// The local services serving a content folder over real HTTP, and an application start on the simulated clock
// with the remote files kit over them. Start() again is a restart: the folders stay, everything in memory goes.
#include "host/io/Files.h"
#include "host/io/Http.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/quvfiles/QuvFilesModule.h"
#include "services/Server.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rondix::test {

struct PackServices {
  TempDir home;
  std::unique_ptr<rondix::services::Server> server = [this] {
    std::filesystem::create_directories(home / "content/files");
    return rondix::services::StartInProcess(home / "content");
  }();
  std::optional<SimulatedHost> sim;
  QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour* executor = nullptr;

  PackServices() { Start(); }
  ~PackServices() { sim.reset(); }

  void Start() {
    sim.reset();
    sim.emplace();
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    executor = &sim->anchor->GetNode().AddComponent<QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour>();
    Quv::Kit::QuvFiles::QuvFilesModule::Initialise(executor, server->Origin() + "/", "app-id", "app-token", "android",
                                                   "2.0.0", "34",
                                                   Quv::Kit::QuvFiles::QuvFilesRootDataPath::TemporaryCachePath);
  }
  Quv::Kit::QuvFiles::IQuvFilesManager* Files() { return Quv::Kit::QuvFiles::QuvFilesModule::GetQuvFilesManager(); }

  // What the file service serves under the id.
  void Serve(const std::string& fileId, std::string_view bytes) {
    host::io::WriteFileAtomic(home / "content/files" / fileId, bytes);
  }
  // GETs of the file's redirect so far.
  size_t Fetches(const std::string& fileId) const {
    size_t n = 0;
    for (const auto& r : server->Received()) n += r.path == "/v1/file/" + fileId + "/redirect";
    return n;
  }
  bool RunUntil(const std::function<bool()>& condition, double seconds = 30) {
    return sim->RunUntil(condition, seconds);
  }
};

}  // namespace rondix::test
