/*
 * Watches the screen's shape by polling and raises an event when it turns from portrait to
 * landscape or back. Subscribing counts listeners and starts the polling job for the first;
 * dropping a subscription counts down and cancels the job after the last. Each pass compares the
 * screen with the last orientation seen, which is kept while nobody listens.
 */
#include "kits/base-kit/devices/DeviceOrientationManager.h"

#include "host/device/DeviceInfo.h"
#include "kits/base-kit/utils/Precondition.h"

namespace Devices {

using QUV::Kit::BaseKit::Async::MakeJob;

ScreenOrientation CurrentScreenOrientation() {
  const auto& screen = host::device::DeviceInfo::Screen();
  // A square screen counts as portrait.
  return screen.width > screen.height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

DeviceOrientationManager::DeviceOrientationManager(QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor,
                                                   float checkInterval)
    : _asyncJobExecutor(asyncJobExecutor),
      _checkInterval(checkInterval),
      _currentOrientation(CurrentScreenOrientation()) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(asyncJobExecutor);
}

DeviceOrientationManager::~DeviceOrientationManager() {
  // Comes first so that the references held by outstanding subscriptions turn null and no longer
  // call Unsubscribed.
  MarkDead();
  if (_checkJob) _asyncJobExecutor->Cancel(_checkJob);
}

host::Subscription DeviceOrientationManager::OnDeviceOrientationChanged(
    std::function<void(ScreenOrientation)> listener) {
  auto inner = std::make_shared<host::Subscription>(_onDeviceOrientationChanged.Subscribe(std::move(listener)));
  if (++_orientationListeners == 1) {
    _checkJob = MakeJob(Poll(this));
    _asyncJobExecutor->Execute(_checkJob);
  }
  // A listener dropped after the manager is gone has nothing left to stop.
  return host::Subscription([inner, self = host::Ref(this)] {
    inner->Reset();
    if (self) self->Unsubscribed();
  });
}

void DeviceOrientationManager::Unsubscribed() {
  // The job is cleared as it is cancelled, so the destructor does not cancel it again and the next
  // first listener makes a new one.
  if (--_orientationListeners == 0 && _checkJob) _asyncJobExecutor->Cancel(std::exchange(_checkJob, nullptr));
}

void DeviceOrientationManager::Check() {
  ScreenOrientation now = CurrentScreenOrientation();
  if (now == _currentOrientation) return;
  _currentOrientation = now;
  _onDeviceOrientationChanged.Raise(now);
}

host::Routine DeviceOrientationManager::Poll(DeviceOrientationManager* self) {
  for (;;) {
    // Checks before the first wait: if the screen turned while nobody listened, the first listener
    // hears of it on the first pass, not one interval later.
    self->Check();
    co_await host::Seconds(self->_checkInterval);
  }
}

}  // namespace Devices
