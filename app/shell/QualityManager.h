#pragma once
// How much the device can afford: a quality level from its memory, fixed at start, and the class of its
// screen's density, by which presenters choose picture sizes. Main thread.
#include "app/shell/ScreenQuality.h"

namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}

namespace TreskScripts::Quality {

enum class QualityOption { Low = 0, Normal = 1 };

class QualityManager {
 public:
  virtual ~QualityManager() = default;
  virtual QualityOption GetQualityOption() const = 0;
};

class QualityManagerStatic final : public QualityManager {
 public:
  // Reads the device's memory once.
  QualityManagerStatic() : qualityOption(ComputeQualityOption()) {}
  QualityOption GetQualityOption() const override { return qualityOption; }
  // Normal with at least 1000 MB of memory and more than 256 MB of graphics memory, else Low.
  static QualityOption ComputeQualityOption();

  const QualityOption qualityOption;
};

// Caps the frame rate: 50 frames a second for Low, 60 for Normal; std::out_of_range for any other value.
void ApplyQuality(QualityOption qualityOption);

class ScreenHelper {
 public:
  virtual ~ScreenHelper() = default;
  virtual ScreenQuality ReadScreenQuality() const = 0;
};

class ScreenHelperImpl final : public ScreenHelper {
 public:
  // The device manager outlives the helper.
  explicit ScreenHelperImpl(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager);
  // Good in the editor; else by density: above 400 dpi Good, above 200 Average, else (or unknown) Poor.
  // Asked again at each call, since the window may move to another display.
  ScreenQuality ReadScreenQuality() const override;

 private:
  const QUV::Kit::BaseKit::Devices::DeviceManager* _deviceManager;
};

}  // namespace TreskScripts::Quality
