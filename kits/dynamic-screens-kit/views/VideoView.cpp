/*
 * Sets up a child node for the picture and another for the player, then waits for PrepareCompleted
 * before it attaches the picture, fits its ratio and decides whether to play. Hiding stores the
 * player's time and detaches the picture; showing restores both. The _ready flag separates the two
 * phases: until it is set, the view offers no aspect ratio and gives the player no target.
 */
#include "kits/dynamic-screens-kit/views/VideoView.h"

#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "kits/dynamic-screens-kit/config/HtmlColor.h"
#include "kits/dynamic-screens-kit/contracts/IDynamicScreenKitCore.h"
#include "kits/dynamic-screens-kit/contracts/IPageContainer.h"
#include "kits/dynamic-screens-kit/tracking/IPerformanceTracker.h"
#include "kits/dynamic-screens-kit/views/VideoPlayer.h"

#include <cmath>

namespace QUV::Kit::DynamicScreens {

bool VideoView::VideoLoopCounter::HandleLoopPointReached(VideoPlayer& player) {
  // Counts finished runs: with a maximum of 3, the first two ends return false and the third
  // pauses the player.
  if (++_currentLoop < _maxLoops) return false;
  player.Pause();
  return true;
}

bool VideoView::SpecializedSetup(const AssetsGraph*) {
  const auto& parameters = Description.typeParameters;
  if (!_rawImage) {
    auto& screenNode = GetNode().AddChild("Video");
    screenNode.Rect().Stretch();
    _rawImage = &screenNode.AddComponent<host::ui::RawImage>();
    _rawImage->SetRaycastTarget(false);
    _aspectRatioFitter = &screenNode.AddComponent<host::ui::AspectRatioFitter>();
  }
  _rawImage->SetEnabled(false);
  const auto tint = parameters.tintColor ? ParseHtmlColor(*parameters.tintColor) : std::nullopt;
  _rawImage->SetColor(tint.value_or(host::render::colors::White));

  // Both required parameters are checked before the load try is reported and the player is
  // created, so a rejected view does neither.
  if (!parameters.videoURL || parameters.videoURL->empty()) {
    host::log::Error("Video {} has no \"videoURL\"", Description.id);
    return false;
  }
  if (!parameters.loop) {
    host::log::Error("Video {} has no \"loop\"", Description.id);
    return false;
  }
  _url = *parameters.videoURL;
  ApplyCornerRadius(Description);
  _loadAttemptId = ReferencesGraph->PerformanceTracker().SendDistantAssetLoadTry(_url, PageContainer->Uuid());

  auto& playerNode = GetNode().AddChild("VideoPlayer - " + Description.id);
  _player = &playerNode.AddComponent<VideoPlayer>();
  _player->isLooping = true;
  _player->SetUrl(_url);
  _prepared = _player->PrepareCompleted.Subscribe([this] { HandleVideoReady(); });
  // The fraction is dropped, so 2.7 gives two runs. Zero plays once without a counter, and -1
  // matches neither branch and loops without end. The cap keeps the cast within the range of int.
  const double loops = std::trunc(*parameters.loop);
  if (loops == 0) {
    _player->isLooping = false;
  } else if (loops > 0) {
    _loopCounter.emplace(static_cast<int>(std::min(loops, 1e6)));
    _loopPoint = _player->LoopPointReached.Subscribe([this] {
      // Runs inside the player's LoopPointReached, before the player reads isLooping, so the last
      // run ends without a rewind.
      if (_loopCounter && _loopCounter->HandleLoopPointReached(*_player)) _player->isLooping = false;
    });
  }
  // Comes after the subscriptions, so that no event of the player can be missed.
  _player->Prepare();
  _videoTime = 0;
  return true;
}

void VideoView::HandleVideoReady() {
  if (Destroyed() || _ready) return;
  _prepared = {};
  // Set before ChooseAspectRatio, because ReadDesiredAspectRatio gives nothing while it is false.
  _ready = true;
  ReferencesGraph->PerformanceTracker().SendDistantAssetLoadSuccess(_url, PageContainer->Uuid(), _loadAttemptId);
  _player->SetTarget(_rawImage);
  ChooseAspectRatio(Description);
  PlayIfShown();
  _rawImage->SetEnabled(true);
}

void VideoView::PlayIfShown() {
  // A visibility not yet decided counts as hidden, so the player is paused.
  if (ConditionallyVisible().value_or(false) && GetNode().ActiveInHierarchy())
    _player->Play();
  else
    _player->Pause();
}

void VideoView::TurnViewVisible(bool visible) {
  UiElement::TurnViewVisible(visible);
  if (visible && _player && _ready && GetNode().ActiveInHierarchy()) _player->Play();
}

void VideoView::ApplyAspectRatio(AspectRatio aspect) {
  // The height is 0 until the decoder knows the size, and dividing by it would give no usable
  // ratio. A 1920 by 1080 video gives about 1.78.
  if (!_aspectRatioFitter || !_player || _player->Height() <= 0) return;
  using Mode = host::ui::AspectRatioFitter::Mode;
  _aspectRatioFitter->SetAspectRatio(static_cast<float>(_player->Width()) / static_cast<float>(_player->Height()));
  _aspectRatioFitter->SetMode(aspect == AspectRatio::Fill        ? Mode::None
                              : aspect == AspectRatio::FitInside ? Mode::FitInParent
                                                                 : Mode::EnvelopeParent);
}

std::optional<float> VideoView::ReadDesiredAspectRatio() const {
  if (!_ready || _player->Height() <= 0) return std::nullopt;
  return static_cast<float>(_player->Width()) / static_cast<float>(_player->Height());
}

void VideoView::OnViewDidShow() {
  UiElement::OnViewDidShow();
  if (!_player) return;
  if (_loopCounter) {
    // Each showing grants the full number of runs again, and looping is turned back on because the
    // last run turned it off. A video with no counter keeps the setting from setup.
    _loopCounter->ResetLoopCount();
    _player->isLooping = true;
  }
  _player->SetTime(_videoTime);
  if (_ready) _player->SetTarget(_rawImage);
  // May come before the video is ready; HandleVideoReady then decides again through PlayIfShown.
  _player->Play();
}

void VideoView::OnViewDidHide() {
  if (!_player) return;
  _videoTime = _player->Time();
  _player->Pause();
  _player->SetTarget(nullptr);
}

}  // namespace QUV::Kit::DynamicScreens
