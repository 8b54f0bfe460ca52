#pragma once
// Reports changes of the screen's orientation. Polling runs only while someone listens: the first listener
// starts a job on the executor, the last one to leave cancels it. Main thread.
#include "host/core/Event.h"
#include "host/scene/Ref.h"
#include "kits/base-kit/async/AsyncJob.h"

#include <functional>

namespace Devices {

enum class ScreenOrientation { Portrait, Landscape };

// The orientation of the running host's screen now: landscape when it is wider than tall.
ScreenOrientation CurrentScreenOrientation();

class IDeviceOrientationManager {
 public:
  virtual ~IDeviceOrientationManager() = default;
  // Listens until the subscription is dropped.
  [[nodiscard]] virtual host::Subscription OnDeviceOrientationChanged(
      std::function<void(ScreenOrientation)> listener) = 0;
};

class DeviceOrientationManager final : public IDeviceOrientationManager, public host::Object {
 public:
  // The executor must outlive this manager.
  DeviceOrientationManager(QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor, float checkInterval);
  ~DeviceOrientationManager() override;
  DeviceOrientationManager(const DeviceOrientationManager&) = delete;
  DeviceOrientationManager& operator=(const DeviceOrientationManager&) = delete;

  [[nodiscard]] host::Subscription OnDeviceOrientationChanged(std::function<void(ScreenOrientation)> listener) override;

  int ListenerCount() const { return _orientationListeners; }

 private:
  static host::Routine Poll(DeviceOrientationManager* self);
  void Check();
  void Unsubscribed();

  host::Event<ScreenOrientation> _onDeviceOrientationChanged;
  QUV::Kit::BaseKit::Async::AsyncJobExecutor* _asyncJobExecutor;
  float _checkInterval;
  ScreenOrientation _currentOrientation;
  QUV::Kit::BaseKit::Async::AsyncJobPtr _checkJob;
  int _orientationListeners = 0;
};

}  // namespace Devices
