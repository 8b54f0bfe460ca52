#pragma once
// What the recording screens and the records list's rows are built with: the screens' shared services, and
// the pad scene's recordings store and player, the application's packs and the platform the takes are
// encoded for. The pad scene's builder fills it once; every template and row copies it. Main thread.
#include "app/shell/screens/ScreenReferences.h"
#include "kits/base-kit/devices/DeviceManager.h"

#include <functional>
#include <string>

namespace TreskScripts::Performance {
class PerformanceRepository;
class PerformancePlayer;
}  // namespace TreskScripts::Performance
namespace GorrinScripts {
class SamplePackRepository;
}

namespace TreskScripts::Performance {

struct PerformanceReferencesPack : Screen::ScreenReferences {
  PerformanceRepository* performanceRepository = nullptr;
  PerformancePlayer* performancePlayer = nullptr;
  GorrinScripts::SamplePackRepository* samplePackRepository = nullptr;
  QUV::Kit::BaseKit::Devices::DeviceTarget deviceTarget = QUV::Kit::BaseKit::Devices::DeviceTarget::Android;
  // Shows a message to the user for a moment, as given. Empty: nothing is said.
  std::function<void(const std::string& text)> showMessage;
};

}  // namespace TreskScripts::Performance
