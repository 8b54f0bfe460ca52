#pragma once
// The launch scene's component that builds the application graph: the only file that sees every
// application-wide service. It survives scene changes and owns the services for the life of the process.
// Main thread.
#include "app/shell/ApplicationGraph.h"
#include "host/core/Event.h"
#include "host/core/Routine.h"
#include "kits/base-kit/network/UrlLibrary.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace QUV::Kit::DynamicScreens {
class DynamicScreensKitFacade;
}
namespace QUV::Kit::BaseKit::Async {
class AsyncJobExecutor;
}
namespace GorrinScripts::DynamicScreens {
class GorrinDynamicScreenEmbeddedUiObserver;
}

namespace TreskScripts::ApplicationPackage {

class ApplicationGraphBuilder final : public ApplicationGraph {
 public:
  ApplicationGraphBuilder();
  ~ApplicationGraphBuilder() override;

  // Scene objects; set by the launch scene. The executor is required.
  QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour* internalAsyncJobExecutorBehaviour = nullptr;
  // The server-driven screens' entry, required, and the observer that draws the onboarding's cross.
  QUV::Kit::DynamicScreens::DynamicScreensKitFacade* dsKitFacade = nullptr;
  GorrinScripts::DynamicScreens::GorrinDynamicScreenEmbeddedUiObserver* dsEmbeddedUiObserver = nullptr;
  // Where the backends answer in this run.
  QUV::Kit::BaseKit::Network::ServiceOrigins origins;

  // The backends' addresses under this run's origins, by key, each in its four variants.
  std::map<std::string, QUV::Kit::BaseKit::Network::UrlPack> LoadAllUrls() const;
  // Whole seconds since 1970-01-01 00:00 UTC by the host's wall clock.
  static int64_t UnixTimeInSeconds();
  // Sets up the remote-files kit for this device and build; a device target the files service does not know
  // raises std::out_of_range.
  static Quv::Kit::QuvFiles::IQuvFilesManager* InitializeQUVFiles(
      const QUV::Kit::BaseKit::Devices::DeviceManager& deviceManager,
      QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJob, const QUV::Kit::BaseKit::Network::UrlLibrary& urlLibrary,
      const std::string& appKey, const std::string& xAppId);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnFocus(bool focused) override;
  void OnPause(bool paused) override;

 private:
  struct Services;
  // The build waits for the crash reporter's dependency check, which gives it the installation's id as user id.
  static host::Routine LoadFirebaseBeforeEverything(ApplicationGraphBuilder* self);
  void Init();
  void ConfigureDynamicScreens(bool isProd);

  std::unique_ptr<Services> _services;
  bool _registered = false;
  host::Subscription _quitting;
};

}  // namespace TreskScripts::ApplicationPackage
