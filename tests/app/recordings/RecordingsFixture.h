#pragma once
// A running host whose data folder is a fresh temporary one, with the device manager the store is built with,
// and a way to stop and start again on the same files, as a second launch does.
#include "app/recordings/store/PerformanceRepository.h"
#include "app/recordings/store/PerformanceStorage.h"
#include "app/recordings/store/PerformanceUtils.h"
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "kits/base-kit/devices/DeviceModule.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <sys/resource.h>

#include <csignal>
#include <memory>

namespace rondix::test {

struct RecordingsFixture {
  using Performance = TreskScripts::Performance::Performance;
  using PendingPerformance = TreskScripts::Performance::PendingPerformance;
  using Utils = TreskScripts::Performance::PerformanceUtils;
  using DeviceTarget = QUV::Kit::BaseKit::Devices::DeviceTarget;

  RecordingsFixture() { Start(); }
  ~RecordingsFixture() { Stop(); }

  void Start(bool editor = false) {
    sim = std::make_unique<SimulatedHost>();
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    host::device::DeviceInfo facts;
    facts.sdkLevel = host::device::DeviceInfo::ReportedSdkLevel;
    facts.editor = editor;
    host::device::DeviceInfo::Install(facts);
    devices = QUV::Kit::BaseKit::Devices::DeviceModule::ProvideDeviceManager();
    storage = std::make_unique<TreskScripts::Performance::FilePerformanceStorage>(devices.get());
  }
  void Stop() {
    storage.reset();
    devices.reset();
    sim.reset();
  }

  std::filesystem::path Data() const { return home / "data"; }
  std::filesystem::path Records() const { return home / "data" / "records"; }

  // What the recorder leaves before it hands the store a recording: the encoded audio at its path.
  PendingPerformance Recorded(const std::string& id, const std::string& pack = "city_trap", int seconds = 12,
                              const std::string& audio = "encoded") {
    host::io::WriteFileAtomic(Utils::BuildEncodedFilePath(DeviceTarget::Android, id), audio);
    return PendingPerformance{id, pack, seconds, pack + "_record_120000"};
  }

  TempDir home;
  std::unique_ptr<SimulatedHost> sim;
  std::unique_ptr<QUV::Kit::BaseKit::Devices::DeviceManager> devices;
  std::unique_ptr<TreskScripts::Performance::FilePerformanceStorage> storage;
};

// Files stop growing past `bytes` while it lives, as on a full disk: writes fail instead of raising a signal.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &_saved);
    _handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = _saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &_saved);
    std::signal(SIGXFSZ, _handler);
  }

 private:
  rlimit _saved{};
  void (*_handler)(int) = nullptr;
};

}  // namespace rondix::test
