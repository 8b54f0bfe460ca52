/*
 * Turns device readings into the quality classes and a quality level into a frame rate cap. The
 * memory and density limits are applied here.
 */
#include "app/shell/QualityManager.h"

#include "host/device/DeviceInfo.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/utils/Precondition.h"

#include <stdexcept>

namespace TreskScripts::Quality {

// Both conditions must hold, and the limits differ in kind: 1000 MB of memory is enough, but 256
// MB of graphics memory is not.
QualityOption QualityManagerStatic::ComputeQualityOption() {
  const auto& device = host::device::DeviceInfo::Current();
  return device.systemMemoryMb >= 1000 && device.graphicsMemoryMb > 256 ? QualityOption::Normal : QualityOption::Low;
}

void ApplyQuality(QualityOption qualityOption) {
  switch (qualityOption) {
    case QualityOption::Low:
      host::Host::Current().SetTargetFrameRate(50);
      return;
    case QualityOption::Normal:
      host::Host::Current().SetTargetFrameRate(60);
      return;
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  throw std::out_of_range("qualityOption");
}

ScreenHelperImpl::ScreenHelperImpl(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager)
    : _deviceManager(deviceManager) {
  // ReadScreenQuality uses the pointer without a test, so null is checked for here.
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(deviceManager);
}

ScreenQuality ScreenHelperImpl::ReadScreenQuality() const {
  if (_deviceManager->IsEditor()) return ScreenQuality::Good;
  // The limits are exclusive: exactly 400 dpi is Average and exactly 200 is Poor.
  const float dpi = host::device::DeviceInfo::Screen().dpi;
  if (dpi > 400) return ScreenQuality::Good;
  if (dpi > 200) return ScreenQuality::Average;
  return ScreenQuality::Poor;
}

}  // namespace TreskScripts::Quality
