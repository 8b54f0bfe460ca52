#pragma once
// One pad of the grid: its sample's name, its state in the engine by its look (resting, waiting, playing,
// stopping), a row of beat dots for a loop or a gauge for a one-shot, and the lesson rings that tell the user
// when to tap it. A pointer-down becomes a click for the deck's grid view; everything else is driven from
// outside. Main thread.
#include "app/audio/AudioEngine.h"
#include "app/lessons/Lesson.h"
#include "host/core/Event.h"
#include "host/render/Color.h"
#include "host/scene/Component.h"
#include "host/ui/EventSystem.h"

#include <optional>
#include <vector>

namespace host::ui {
class Image;
class Text;
}  // namespace host::ui

namespace GorrinScripts::Pad {

using host::render::Color;

// A pad's background as one look: the fill and the edge drawn under the state's tint.
struct PadSprite {
  Color fill;
  Color edge;
  bool operator==(const PadSprite&) const = default;
};

// One beat dot: a dot and a flash over it that fades over half a beat.
class BeatObject final : public host::Component {
 public:
  static inline const Color EnabledPadColor = Color::Rgba8(22, 0, 65, 255);
  static inline const Color Invisible = Color{1, 1, 1, 0};

  void SetState(bool activePad, bool highlightedBeat);
  void SetDisabledColor(Color disabledColor);
  // The flash's current alpha, 0 once faded.
  float HighlightAlpha() const { return _highlightColor.a; }

  host::ui::Image* highlightedBeat = nullptr;
  host::ui::Image* notHighlightedBeat = nullptr;
  Color DisabledPadColor = Color{1, 1, 1, 0.5f};

 protected:
  void OnUpdate() override;

 private:
  Color _highlightColor = Invisible;
};

class BeatAnimationManager final : public host::Component {
 public:
  void SetActiveBeat(bool activePad, std::optional<int> activeBeat);
  void SetBeatColor(Color beatColor);

  std::vector<BeatObject*> beatObjects;  // in beat order

 protected:
  void OnEnable() override { SetActiveBeat(false, std::nullopt); }
};

// The one-shot's gauge: full in the pad's resting colour, then filling white over the one-shot's length.
class OneShotSlider final : public host::Component {
 public:
  static inline const Color ActiveGaugeColor = Color{1, 1, 1, 1};

  void Restart(bool activePad);
  void SetInactiveColor(Color gaugeColor);
  void StartLoader(float duration);
  bool Animating() const { return _animating; }
  float Fill() const;

  host::ui::Image* background = nullptr;
  host::ui::Image* slider = nullptr;  // a filled image
  Color InactiveGaugeColor = Color{0, 0, 0, 1};

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  bool _animating = false;
  float _duration = 0;
};

}  // namespace GorrinScripts::Pad

namespace TreskScripts::Pad {

using GorrinScripts::Pad::PadSprite;
using host::render::Color;

class PadView final : public host::Component, public host::ui::PointerDownHandler {
 public:
  enum class CurrentPadAnimationEnum { None = 0, LoaderWait = 1, LoaderTap = 2 };

  static inline const Color InactivePadColor = Color{1, 1, 1, 128.f / 255};
  static inline const Color StoppingPadColor = Color{1, 1, 1, 128.f / 255};
  static inline const Color PlayingPadColor = Color{1, 1, 1, 1};
  static inline const Color LessonPadWaitColor = Color{1, 1, 1, 217.f / 255};
  static constexpr const char* PadFirstInputText = "Start";
  static constexpr const char* PadWaitText = "Wait";
  static constexpr const char* PadTapText = "Tap";
  static constexpr float WaitCircleMaxFillAmount = 0.75f;

  void Init(Color inactiveColor, PadSprite activeBack, PadSprite inactiveBack, int midi, Color haloColor);
  void SetNormalState();
  void SetModel(const std::optional<Gorrin::GorrinSample>& sample, float oneShotDuration);
  void OnSampleStateChanged(const Gorrin::GorrinSample& sample, QUVAudio::SampleState sampleState);
  void PrepareNextBeat(int beat) { SynchronizeBeat(beat); }
  // Where the engine is in the loop, 0 up to its length in beats, read once per frame for every pad: a loop
  // that plays (or plays on until its stop) shows it as a ring round the pad, filling clockwise from the top.
  void ShowLoopPosition(float beats);
  bool LoopPlaying() const;
  void SynchronizeBeat(std::optional<int> beat);
  void SetWaitingAnimationPlaying(bool playing);
  void SetLessonState();
  void OnLessonStopped() { SetNormalState(); }
  void SetAsFirstLessonInput();
  void StartWaitLoaderAnimation(const GorrinScripts::Lessons::LessonInputData& lessonInput);
  void StartTapLoaderAnimation();
  void UpdateLoaderAnimation(float lessonTime);
  void PadClicked();
  void OnPointerDown(host::ui::PointerEvent& e) override;
  // Scales the dots, the gauge and the lesson rings, and sizes the title and the ring's text at 36 units times
  // the ratio, rounded half to even; a ratio already applied does nothing.
  void ResizePads(float scaleRatio);

  int MidiId() const { return _midiId; }
  const std::optional<Gorrin::GorrinSample>& SampleToPlay() const { return _sample; }
  bool HasSample() const { return _hasSample; }
  QUVAudio::SampleState GetSampleState() const { return _currentState; }
  CurrentPadAnimationEnum CurrentLoader() const { return _currentLoaderAnimation; }
  bool WaitingAnimationPlaying() const { return _waiting; }
  host::Event<PadView*>& OnPadClicked() { return _onPadClicked; }

  // Set by the template.
  host::ui::Image* background = nullptr;
  GorrinScripts::Pad::BeatAnimationManager* beatAnimation = nullptr;
  GorrinScripts::Pad::OneShotSlider* oneShotSlider = nullptr;
  host::ui::Text* padTitle = nullptr;
  host::ui::Image* waitingRing = nullptr;  // pulses while a loop waits for its beat
  host::ui::Image* loopRing = nullptr;     // a filled image round the pad's edge
  host::Node* normalStateContainer = nullptr;
  host::Node* lessonStateContainer = nullptr;
  host::ui::Text* loaderText = nullptr;
  host::ui::Image* loaderBackground = nullptr;
  host::ui::Image* loaderWaitBar = nullptr;
  host::ui::Image* loaderTapBar = nullptr;
  host::ui::Image* staticLoaderGaugeRound = nullptr;
  host::ui::Image* mobileLoaderWaitGaugeRound = nullptr;
  host::Node* progressWaitContainerTransform = nullptr;
  host::Node* progressTapContainerTransform = nullptr;

 protected:
  void OnEnable() override { SetNormalState(); }
  void OnUpdate() override;

 private:
  void SetBackground(const PadSprite& sprite, Color tint);
  void SetTitleActive(bool active);
  void WaitUpdate(float dt);
  void TapUpdate(float dt);

  PadSprite _backgroundSprite{};
  PadSprite _highlightSprite{};
  Color _inactiveFontColor = Color{1, 1, 1, 0.5f};
  Color _activeFontColor = Color{1, 1, 1, 1};
  int _midiId = 0;
  float _lastScaleRatio = -1;
  GorrinScripts::Lessons::LessonInputData _lessonInputData;
  float _fillAmount = 0;
  float _fillSpeed = 0;
  float _rotationSpeed = 0;
  CurrentPadAnimationEnum _currentLoaderAnimation = CurrentPadAnimationEnum::None;
  host::Event<PadView*> _onPadClicked;
  std::optional<Gorrin::GorrinSample> _sample;
  QUVAudio::SampleState _currentState = QUVAudio::SampleState::Stopped;
  float _oneShotGaugeDuration = 0;
  bool _hasSample = false;
  bool _waiting = false;
  float _waitingPhase = 0;
};

}  // namespace TreskScripts::Pad
