#pragma once
// The users service on loopback and an application start on the simulated clock with the account service over
// it. Start() again is a restart: the folders stay, everything in memory goes.
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Json.h"
#include "kits/account-kit/service/AccountKitModule.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/devices/DeviceManagerImpl.h"
#include "services/Server.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rondix::test {

struct AccountWorld {
  TempDir home;
  int64_t now = 1'700'000'000;  // the service's clock, moved by tests
  std::unique_ptr<rondix::services::Server> server;
  std::string origin;
  std::optional<SimulatedHost> sim;
  QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour* executor = nullptr;
  QUV::Kit::BaseKit::Devices::DeviceManagerImpl device{"Pixel", "DE", "de-DE"};
  std::unique_ptr<QUV::Kit::AccountKit::QuvAccountManager> account;
  std::vector<std::string> log;
  bool secretStore = false;  // whether the folders ask the desktop's key store, as the default ones do
  int listener = host::log::AddListener([this](host::log::Level, std::string_view line) { log.emplace_back(line); });

  AccountWorld() { StartService(); }
  ~AccountWorld() {
    account.reset();
    sim.reset();
    host::log::RemoveListener(listener);
  }

  void StartService() {
    rondix::services::Options options;
    options.content = home / "content";
    options.data = home / "services";
    options.now = [this] { return now; };
    std::filesystem::create_directories(options.content);
    server = std::make_unique<rondix::services::Server>(std::move(options));
    server->Start();
    origin = server->Origin();
  }
  // The origin stays, so the application now finds nothing listening there.
  void StopService() { server.reset(); }

  // `prepare` runs on the new host before the service is built: stand-ins are scripted there.
  QUV::Kit::AccountKit::QuvAccountManagerImpl& Start(const std::function<void()>& prepare = {}) {
    account.reset();
    sim.reset();
    sim.emplace();
    if (prepare) prepare();
    host::io::SetFolders({home / "data", home / "cache", home / "assets", secretStore});
    executor = &sim->anchor->GetNode().AddComponent<QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour>();
    account = QUV::Kit::AccountKit::AccountKitModule::GetQuvAccountManager(
        executor, &device, "android", "install-1", "app-id", "group.test", false, QUV::Kit::BaseKit::LogLevel::Debug,
        {origin + "/prod", origin + "/prod", origin, origin});
    return Impl();
  }
  QUV::Kit::AccountKit::QuvAccountManagerImpl& Impl() {
    return static_cast<QUV::Kit::AccountKit::QuvAccountManagerImpl&>(*account);
  }
  bool RunUntil(const std::function<bool()>& condition) { return sim->RunUntil(condition, 30); }

  std::filesystem::path AccountFile() const { return home / "data/Kit/QuvAccount/account"; }
  nlohmann::ordered_json FileJson() const { return host::io::ParseJson(host::io::ReadFile(AccountFile())); }
  // Requests to that path the service received.
  std::vector<rondix::services::ReceivedRequest> Sent(const std::string& path) const {
    std::vector<rondix::services::ReceivedRequest> out;
    if (server)
      for (auto& r : server->Received())
        if (r.path == path) out.push_back(r);
    return out;
  }
};

}  // namespace rondix::test
