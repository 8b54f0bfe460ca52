#pragma once
// Measures each stretch of free play on the pad screen: how long it lasted, how many samples started meanwhile
// and where the user went, reported at its start and its end to both analytics. Main thread.
#include "app/shell/navigation/ScreenNavigation.h"

namespace TreskScripts::Sample {
class SampleManager;
}
namespace TreskScripts::Event {
class EventManager;
class AmplitudeSender;
}  // namespace TreskScripts::Event

namespace TreskScripts::Pad {

class FreePadUsageManager {
 public:
  virtual ~FreePadUsageManager() = default;
  // Starts a stretch; a running one is restarted.
  virtual void BeginTrackingFreePadUsage() = 0;
  // One sample started playing; counted only while a stretch runs.
  virtual void PadClicked() = 0;
  // Ends and reports the running stretch; nothing without one.
  virtual void StopTrackingFreePadUsage(Common::ScreenNavigationEnum reason) = 0;
};

struct FreePadUsageManagerImpl {
  class FreePadUsageEvent final : public FreePadUsageManager {
   public:
    // None may be null. The pack reported is the one current when the stretch ends.
    FreePadUsageEvent(Sample::SampleManager* sampleManager, Event::EventManager* eventManager,
                      Event::AmplitudeSender* amplitudeManager, bool enableLog);
    void BeginTrackingFreePadUsage() override;
    void PadClicked() override;
    void StopTrackingFreePadUsage(Common::ScreenNavigationEnum reason) override;

   private:
    Sample::SampleManager* _sampleManager;
    Event::EventManager* _eventManager;
    Event::AmplitudeSender* _amplitudeManager;
    bool _log;
    int _nbCLick = 0;
    float _timeBegin = 0;
    float _timeStop = 0;
    bool _started = false;
  };
};

}  // namespace TreskScripts::Pad
