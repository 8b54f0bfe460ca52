/*
 * Runs one deck: it gathers the pads from their groups, sizes them to the deck, and passes
 * samples, states, beats and lesson timing to the right pad. OnCreate must succeed first, since it
 * fills the pad list and the map by id that the rest relies on. SetSamples then builds a second
 * map, by sample id, which serves state changes. During a lesson, inputs wait in one list, move to
 * another when their ring starts, and leave it once their time has passed; LessonTimerUpdate
 * drives both steps. The stop-all control at the end only mirrors the engine's playing state and
 * raises an event.
 */
#include "app/pads/grid/PadGridViewBehaviour.h"

#include "app/pads/fx/FxManager.h"
#include "app/pads/fxarea/PadGroupController.h"
#include "app/pads/view/PadView.h"
#include "app/shell/ApplicationGraph.h"
#include "app/shell/CrashlyticsManager.h"
#include "host/core/Errors.h"
#include "host/scene/Node.h"
#include "host/ui/Graphic.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace GorrinScripts::Pad {

using QUV::Kit::BaseKit::ScreenRatio;
using TreskScripts::Pad::PadView;

void PadGridViewBehaviour::OnCreate() {
  InternalPadViewControllers.clear();
  // The groups are initialised before any pad's MidiId is read below, as the map by position
  // depends on the final ids.
  for (auto* group : InternalPadGroups) {
    group->Init(fxManager);
    for (auto* pad : group->PadViews()) InternalPadViewControllers.push_back(pad);
  }
  // Filled in before ResizeCells, which needs the screen ratio. A manager set by the template is
  // kept.
  if (!deviceManager && TreskScripts::ApplicationPackage::ApplicationGraph::Exists())
    deviceManager = TreskScripts::ApplicationPackage::ApplicationGraph::GetDeviceManager();
  if (InternalPadViewControllers.size() != NbPad)
    throw host::ArgumentError("Expected " + std::to_string(NbPad) +
                              " PadViewController. Got: " + std::to_string(InternalPadViewControllers.size()));
  ResizeCells();
  for (auto* pad : InternalPadViewControllers) {
    // `emplace` leaves an existing entry alone and reports false, which is how a duplicate id is
    // caught; otherwise one of the two pads could never be reached by id.
    if (!_padViewsByPosition.emplace(pad->MidiId(), pad).second)
      throw host::ArgumentError("Two pads share the id " + std::to_string(pad->MidiId()));
    _padClicks.push_back(pad->OnPadClicked().Subscribe(host::Guard(this, [this](PadView* p) { OnPadClicked(p); })));
  }
  // Set last, so a grid whose setup threw never reacts to later rectangle changes.
  _isPadGridInitialized = true;
}

void PadGridViewBehaviour::OnRectChanged() {
  // A change that arrives before setup is done can be dropped, because OnCreate sizes the cells
  // itself.
  if (_isPadGridInitialized) ResizeCells();
}

// Without a device manager the deck is laid out as for an 18:9 screen.
int PadGridViewBehaviour::RatioClass() const {
  return static_cast<int>(deviceManager ? deviceManager->GetScreenRatio() : ScreenRatio::ratio_18_9);
}

// Finds one scale at which all pads fit, then applies it to the whole grid. On an 18:9 screen in
// classic mode, a deck of 969 by 1725 leaves (969 - 30 - 5 * 15) / 4 = 216 per column and (1725 -
// 7 * 15) / 6 = 270 per row; the smaller gives 216 / 270 = 0.8.
void PadGridViewBehaviour::ResizeCells() {
  float m = 0;
  switch (displayMode) {
    case PadDisplayMode::Fx:
      m = PadMarginFxMode;
      break;
    case PadDisplayMode::Classic:
      m = PadMarginClassic;
      break;
    default:
      throw host::InvalidOperation("Unknown Pad mode " + std::to_string(static_cast<int>(displayMode)));
  }
  const host::Rect r = (deckGroup ? *deckGroup : GetNode()).Rect().rect();
  float w = r.width;
  switch (static_cast<ScreenRatio>(RatioClass())) {
    case ScreenRatio::ratio_16_9:
      w -= SideMargins16_9;
      break;
    case ScreenRatio::ratio_18_9:
      w -= SideMargins18_9;
      break;
    case ScreenRatio::ratio_4_3:
      break;
    default:
      throw std::out_of_range("screenRatio");
  }
  // Six rows have seven margins and four columns have five, counting the outer edges. A change to
  // NbRows or NbCols must change these factors too.
  const float cellHeight = (r.height - 7 * m) / NbRows;
  const float cellWidth = (w - 5 * m) / NbCols;
  // The smaller side decides, so pads stay square; a deck too small for its margins gives 0, not a
  // negative scale that would mirror the grid.
  _padScaleRatio = std::max(0.f, std::min(cellHeight, cellWidth) / ReferencePadSize);
  if (padGrid) padGrid->Rect().SetLocalScale({_padScaleRatio, _padScaleRatio});
  ResizedPad.Raise(_padScaleRatio);
}

void PadGridViewBehaviour::SetPresenter(PadGridContract::Presenter* presenter) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(presenter, "presenter");
  _presenter = presenter;
}

// Each pad shows the sample whose Position is its id; a pad that no sample names is blank and silent, so a
// pack of fewer than 48 samples never leaves a sample of the pack before on the pads.
void PadGridViewBehaviour::SetSamples(const std::vector<Gorrin::GorrinSample>& samplesForDeck) {
  if (samplesForDeck.size() > MaxSamples)
    throw host::ArgumentError("Expected at most " + std::to_string(MaxSamples) +
                              " samples. Got: " + std::to_string(samplesForDeck.size()));
  // Emptied first, so a late state change for a sample of the previous pack finds no pad.
  _padViewsBySample.clear();
  for (auto* pad : InternalPadViewControllers) {
    // If two samples share a position, the first in the list gets the pad. Samples whose position
    // is not on this deck match nothing and are skipped.
    auto it = std::find_if(samplesForDeck.begin(), samplesForDeck.end(),
                           [pad](const Gorrin::GorrinSample& s) { return s.Position() == pad->MidiId(); });
    if (it == samplesForDeck.end()) {
      pad->SetModel(std::nullopt, 0);
      continue;
    }
    // Only a one-shot has a duration here; a loop gets 0, and so does every sample while no
    // presenter is set.
    const float duration =
        it->Type() == Gorrin::GorrinSampleType::OneShot && _presenter ? _presenter->GetOneShotDuration(*it) : 0.f;
    pad->SetModel(*it, duration);
    _padViewsBySample[it->Id()] = pad;
  }
}

PadView* PadGridViewBehaviour::GetPadForSample(const Gorrin::GorrinSample& padSample) {
  auto it = _padViewsBySample.find(padSample.Id());
  return it == _padViewsBySample.end() ? nullptr : it->second;
}

PadView* PadGridViewBehaviour::PadOf(int midiId) const {
  auto it = _padViewsByPosition.find(midiId);
  return it == _padViewsByPosition.end() ? nullptr : it->second;
}

void PadGridViewBehaviour::OnSampleStateChanged(const Gorrin::GorrinSample& sample, QUVAudio::SampleState state) {
  PadView* pad = GetPadForSample(sample);
  if (!pad) {
    // A sample with no pad on this deck is logged and dropped, not treated as an error.
    TreskScripts::Utils::CrashlyticsManager::Log("SampleStateChanged received on unprepared grid");
    return;
  }
  pad->OnSampleStateChanged(sample, state);
}

void PadGridViewBehaviour::PrepareNextBeat(int midiId, int beat) {
  if (PadView* pad = PadOf(midiId)) pad->PrepareNextBeat(beat);
}

void PadGridViewBehaviour::SetLessonModel(float loopTime, float tapTime) {
  _loopTime = loopTime;
  _tapTime = tapTime;
}

void PadGridViewBehaviour::PrepareNextInput(const Lessons::LessonInputData& lessonInput) {
  PadView* pad = PadOf(lessonInput.MidiId);
  if (!pad) return;
  // An input due at the start has no lead time for a ring, so its pad is marked at once and never
  // enters the waiting list.
  if (Lessons::Approximately(lessonInput.TimeToInput, 0))
    pad->SetAsFirstLessonInput();
  else
    _padWaitingToBeAnimate.push_back({pad, lessonInput});
}

// A pad's ring starts one loop ahead of its input and runs until the input's time has passed.
void PadGridViewBehaviour::LessonTimerUpdate(float lessonTime) {
  if (_padWaitingToBeAnimate.empty() && _padAnimated.empty()) return;
  // Collected as copies, because entries are erased from the waiting list further down. With a
  // loop of 4 s, an input at 10 s is picked at the first tick from 6 s on.
  std::vector<PadCLickTiming> selected;
  for (const auto& t : _padWaitingToBeAnimate)
    if (t.LessonInputData.TimeToInput <= _loopTime + lessonTime) selected.push_back(t);
  // Updated before the removal below, so a ring gets one last tick with a time beyond its input.
  // Rings picked in this call get their first update on the next one.
  for (const auto& t : _padAnimated) t.PadView->UpdateLoaderAnimation(lessonTime);
  std::erase_if(_padAnimated,
                [lessonTime](const PadCLickTiming& t) { return t.LessonInputData.TimeToInput < lessonTime; });
  for (const auto& t : selected) {
    t.PadView->StartWaitLoaderAnimation(t.LessonInputData);
    // Removes a single match per picked entry, so two equal inputs are each started and each
    // removed once.
    auto it = std::find_if(_padWaitingToBeAnimate.begin(), _padWaitingToBeAnimate.end(), [&](const PadCLickTiming& w) {
      return w.PadView == t.PadView && w.LessonInputData == t.LessonInputData;
    });
    if (it != _padWaitingToBeAnimate.end()) _padWaitingToBeAnimate.erase(it);
    _padAnimated.push_back(t);
  }
}

void PadGridViewBehaviour::OnLessonStopped(const Lessons::LessonPtr&, const Lessons::LessonResult&) {
  // Both lists are emptied so that a later tick cannot start or advance a ring of the stopped
  // lesson.
  _padWaitingToBeAnimate.clear();
  _padAnimated.clear();
  for (auto* pad : InternalPadViewControllers) pad->OnLessonStopped();
}

// Needs fxManager to be set, also when switching the mode off, because each group's switch is read
// again for the current effect.
void PadGridViewBehaviour::EnableFxMode(bool enabled) {
  const bool tablet = static_cast<ScreenRatio>(RatioClass()) == ScreenRatio::ratio_4_3;
  const float x = !enabled ? ClassicModeScale : tablet ? FxModeScaleTablet : FxModeScalePhone;
  GetNode().Rect().SetLocalScale({x, x});
  if (tablet && deckParent) {
    auto& rect = deckParent->Rect();
    rect.SetOffsetMin({rect.offsetMin().x, enabled ? 0.f : 45.f});
  }
  const float m = enabled ? PadMarginFxMode : PadMarginClassic;
  for (size_t i = 0; i < InternalPadGroups.size(); ++i) {
    auto* group = InternalPadGroups[i];
    // Groups fill two columns and three rows, left to right and top row first. In FX mode (m = 42)
    // group 0 gets (-21, 597), group 3 gets (21, 0) and group 5 gets (21, -597).
    const float gx = (i % 2 == 0 ? -1.f : 1.f) * m * 0.5f;
    const float gy = (1.f - std::floor(static_cast<float>(i) / 2)) * (ReferenceGroupHeight + m);
    group->SetPosition(gx, gy);
    group->SetFxFeatureEnabled(enabled);
    group->SetGroupFxEnabled(fxManager->IsGroupActiveForEffect(group->GroupID(), fxManager->GetCurrentEffect()));
  }
}

void PadGridViewBehaviour::OnPadClicked(PadView* padView) {
  // A blank pad has no sample to dereference, so its press ends here.
  if (!padView->HasSample() || !_presenter) return;
  _presenter->SampleClicked(*padView->SampleToPlay());
}

void StopAllLoops::OnStart() {
  if (!audioEngine) return;
  _playing = audioEngine->AnySamplePlaying().Subscribe(host::Guard(this, [this](bool p) { AnySamplePlaying(p); }));
  // The control starts dimmed; later values come from the engine's event.
  AnySamplePlaying(false);
}

void StopAllLoops::StopClicked() {
  // Without an enabled icon a press raises nothing. The dim tint alone does not block it.
  if (stopIcon && stopIcon->Enabled()) _onStopAllLoops.Raise();
}

void StopAllLoops::AnySamplePlaying(bool playing) {
  const auto color = playing ? ColorOn : ColorOff;
  if (stopIcon) stopIcon->SetTint(color);
  if (stopLabel) stopLabel->SetTint(color);
}

}  // namespace GorrinScripts::Pad
