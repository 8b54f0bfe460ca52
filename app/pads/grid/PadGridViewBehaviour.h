#pragma once
// One deck of 24 pads in six groups of four: it lays them out and scales them to the deck's rectangle, maps
// pads to their ids and samples, shrinks the deck for the effects footer and times the lesson rings. Main
// thread.
#include "app/pads/grid/PadGridContract.h"
#include "host/core/Event.h"
#include "host/render/Color.h"
#include "host/scene/Component.h"

#include <map>
#include <string>
#include <vector>

namespace GorrinScripts::Fx {
class FxManager;
class PadGroupController;
}  // namespace GorrinScripts::Fx
namespace host::ui {
class Graphic;
}
namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}

namespace GorrinScripts::Pad {

class PadGridViewBehaviour final : public host::Component, public PadGridContract::View {
 public:
  static constexpr int NbCols = 4;
  static constexpr int NbRows = 6;
  static constexpr int NbPad = 24;
  static constexpr float SideMargins16_9 = 15;
  static constexpr float SideMargins18_9 = 30;
  static constexpr float PadMarginClassic = 15;
  static constexpr float PadMarginFxMode = 42;
  static constexpr float ReferencePadSize = 270;
  static constexpr float ReferenceGroupHeight = 555;
  static constexpr float ClassicModeScale = 1.0f;
  static constexpr float FxModeScalePhone = 0.7f;
  static constexpr float FxModeScaleTablet = 0.653f;
  static constexpr int MaxSamples = 48;

  struct PadCLickTiming {
    TreskScripts::Pad::PadView* PadView;
    Lessons::LessonInputData LessonInputData;
  };

  void SetSamples(const std::vector<Gorrin::GorrinSample>& samplesForDeck) override;
  TreskScripts::Pad::PadView* GetPadForSample(const Gorrin::GorrinSample& padSample) override;
  void OnSampleStateChanged(const Gorrin::GorrinSample& sample, QUVAudio::SampleState sampleState) override;
  void PrepareNextBeat(int midiId, int beat) override;
  void LessonTimerUpdate(float lessonTime) override;
  void SetLessonModel(float loopTime, float tapTime) override;
  float ReadCurrentPadScale() override { return _padScaleRatio; }
  void SetPresenter(PadGridContract::Presenter* presenter) override;
  void OnLessonStopped(const Lessons::LessonPtr& lesson, const Lessons::LessonResult& lessonResult) override;
  void PrepareNextInput(const Lessons::LessonInputData& lessonInput) override;
  std::vector<TreskScripts::Pad::PadView*> GetPads() override { return InternalPadViewControllers; }
  void EnableFxMode(bool enabled) override;

  // Set by the template.
  host::Node* deckGroup = nullptr;   // the deck's rectangle
  host::Node* padGrid = nullptr;     // holds the groups and is scaled
  host::Node* deckParent = nullptr;  // the deck's container, which loses its bottom offset on tablets in FX mode
  PadDisplayMode displayMode = PadDisplayMode::Classic;
  std::vector<Fx::PadGroupController*> InternalPadGroups;
  Fx::FxManager* fxManager = nullptr;
  // Null: the screen class is read from the application graph.
  QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager = nullptr;
  std::vector<TreskScripts::Pad::PadView*> InternalPadViewControllers;
  // Raised with the pads' new scale after every sizing of the cells.
  using HandlePadResizing = host::Event<float>;
  HandlePadResizing ResizedPad;

 protected:
  void OnCreate() override;
  void OnRectChanged() override;

 private:
  void ResizeCells();
  void OnPadClicked(TreskScripts::Pad::PadView* padView);
  TreskScripts::Pad::PadView* PadOf(int midiId) const;
  int RatioClass() const;

  std::map<std::string, TreskScripts::Pad::PadView*> _padViewsBySample;  // by sample id
  std::map<int, TreskScripts::Pad::PadView*> _padViewsByPosition;
  std::vector<PadCLickTiming> _padWaitingToBeAnimate;
  std::vector<PadCLickTiming> _padAnimated;
  float _tapTime = 0;
  float _loopTime = 0;
  float _padScaleRatio = 1;
  PadGridContract::Presenter* _presenter = nullptr;
  bool _isPadGridInitialized = false;
  std::vector<host::Subscription> _padClicks;
};

// The stop-all control: lit while any sample plays; a press asks the screen to stop everything.
class StopAllLoops final : public host::Component {
 public:
  static inline const host::render::Color ColorOff{1, 1, 1, 0.5f};
  static inline const host::render::Color ColorOn{1, 1, 1, 1};

  void StopClicked();
  void AnySamplePlaying(bool playing);
  using StopAllLoopsNow = host::Event<>;
  StopAllLoopsNow& OnStopAllLoopsEvent() { return _onStopAllLoops; }

  // Set by the template.
  QUVAudio::AudioEngine* audioEngine = nullptr;
  host::ui::Graphic* stopIcon = nullptr;
  host::ui::Graphic* stopLabel = nullptr;

 protected:
  void OnStart() override;
  void OnDestroy() override { _playing.Reset(); }

 private:
  StopAllLoopsNow _onStopAllLoops;
  host::Subscription _playing;
};

}  // namespace GorrinScripts::Pad
