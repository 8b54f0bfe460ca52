/*
 * Times a stretch of free play, counts the clicks made in it and reports its start and its end to
 * both the EventManager and the AmplitudeSender. The flag _started ties the calls together: begin
 * sets it and resets the counter and clock, clicks count only while it is set, and stop clears it
 * and sends the totals. The pack id is read afresh for each report, so it may differ between the
 * two.
 */
#include "app/pads/usage/FreePadUsageManager.h"

#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/packs/sample/SampleManager.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::Pad {

namespace {
float GameNow() { return static_cast<float>(host::Host::Current().Time().time); }
}  // namespace

using Usage = FreePadUsageManagerImpl::FreePadUsageEvent;

Usage::FreePadUsageEvent(Sample::SampleManager* sampleManager, Event::EventManager* eventManager,
                         Event::AmplitudeSender* amplitudeManager, bool enableLog)
    : _sampleManager(sampleManager), _eventManager(eventManager), _amplitudeManager(amplitudeManager), _log(enableLog) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull("FreePadUsageEvent", sampleManager, eventManager,
                                                       amplitudeManager);
}

void Usage::BeginTrackingFreePadUsage() {
  if (_log) host::log::Info("[FreePadUsageEvent] : Start recording");
  // A stretch still running is overwritten here, so its clicks and time go unreported.
  _nbCLick = 0;
  _timeBegin = GameNow();
  _timeStop = 0;
  _started = true;
  _eventManager->SendFreePadUsageBegin();
  _amplitudeManager->SendFreePadDisplayed(_sampleManager->GetCurrentSamplePackId().value_or(""));
}

void Usage::PadClicked() {
  if (_started) ++_nbCLick;
}

void Usage::StopTrackingFreePadUsage(Common::ScreenNavigationEnum reason) {
  if (!_started) return;
  _timeStop = GameNow();
  // Cleared before the reports go out, so a second stop returns early and sends nothing.
  _started = false;
  // A stretch begun at 12.0 and stopped at 20.5 reports 8.5 seconds.
  const Event::FreePadUsageEventData data{_nbCLick, _timeStop - _timeBegin};
  if (_log)
    host::log::Info("[FreePadUsageEvent] : Stop recording {} pad usage during {:.2f} sec", data.nb_of_actions,
                    data.duration);
  const std::string packId = _sampleManager->GetCurrentSamplePackId().value_or("");
  _eventManager->SendFreePadUsageEnd(data, packId);
  _amplitudeManager->SendFreePadDismiss(packId, data.nb_of_actions, data.duration, reason);
}

}  // namespace TreskScripts::Pad
