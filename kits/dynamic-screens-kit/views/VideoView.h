#pragma once
// A remote video that loops a configured number of times, pauses while its page is hidden and resumes where
// it stopped. Nothing shows until its first frame is ready. Its player lives on the view's own node and
// ends with it. Main thread.
#include "kits/dynamic-screens-kit/views/UiElement.h"

#include <optional>

namespace host::ui {
class RawImage;
}

namespace QUV::Kit::DynamicScreens {

class VideoPlayer;

class VideoView final : public UiElement {
 public:
  class VideoLoopCounter {
   public:
    explicit VideoLoopCounter(int maxLoops) : _maxLoops(maxLoops) {}
    // True when the last run has ended and the player must stop.
    bool HandleLoopPointReached(VideoPlayer& player);
    void ResetLoopCount() { _currentLoop = 0; }

   private:
    int _maxLoops;
    int _currentLoop = 0;
  };

  bool SpecializedSetup(const AssetsGraph* assetsGraph) override;
  void TurnViewVisible(bool visible) override;
  void ApplyAspectRatio(AspectRatio aspect) override;
  std::optional<float> ReadDesiredAspectRatio() const override;
  void OnViewDidShow() override;
  void OnViewDidHide() override;

  VideoPlayer* Player() const { return _player; }
  host::ui::RawImage* Screen() const { return _rawImage; }

 private:
  void HandleVideoReady();
  void PlayIfShown();

  host::ui::RawImage* _rawImage = nullptr;
  host::ui::AspectRatioFitter* _aspectRatioFitter = nullptr;
  VideoPlayer* _player = nullptr;
  std::optional<VideoLoopCounter> _loopCounter;
  double _videoTime = 0;
  std::string _loadAttemptId;
  std::string _url;
  bool _ready = false;
  host::Subscription _prepared, _loopPoint;
};

}  // namespace QUV::Kit::DynamicScreens
