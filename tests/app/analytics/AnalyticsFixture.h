#pragma once
// A running host with the real event sender, as the application builds it; events stay pending (no frame runs),
// so a test reads exactly what each operation produced.
#include "host/core/AppIdentity.h"
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "kits/base-kit/devices/DeviceModule.h"
#include "kits/event-kit/EventSender.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <memory>

namespace rondix::test {

struct AnalyticsFixture {
  TempDir home;
  SimulatedHost sim;
  std::unique_ptr<QUV::Kit::BaseKit::Devices::DeviceManager> devices;
  std::unique_ptr<QUV::Kit::BaseKit::InstallationIdProvider> installation;
  std::unique_ptr<QUV::Kit::EventKit::EventSender> sender;

  AnalyticsFixture() {
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    host::device::DeviceInfo facts;
    facts.sdkLevel = host::device::DeviceInfo::ReportedSdkLevel;
    host::device::DeviceInfo::Install(facts);
    devices = QUV::Kit::BaseKit::Devices::DeviceModule::ProvideDeviceManager();
    installation = std::make_unique<QUV::Kit::BaseKit::InstallationIdProvider>();
    sender = std::make_unique<QUV::Kit::EventKit::EventSender>(sim.anchor, devices.get());
    sender->Initialize(installation.get(), true, true, "dev-key", "http://127.0.0.1:9/ev", "k", "");
  }
  const QUV::Kit::EventKit::Event& Last() const { return sender->PendingEvents().back(); }
  std::string LastType() const { return *Last().Find("event_type")->AsString(); }
  std::string LastValue() const { return *Last().Find("value")->AsString(); }
};

}  // namespace rondix::test
