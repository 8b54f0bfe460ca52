/*
 * Downloads a video to a local file, opens a decoder on it and feeds frames to the target image.
 * Prepare starts the download, its callback calls Open, and from then on OnUpdate waits for a
 * size, raises PrepareCompleted and, while playing, moves the clock and takes the frames that are
 * due. Play and Pause set only a flag, so they may be called before anything is loaded.
 */
#include "kits/dynamic-screens-kit/views/VideoPlayer.h"

#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Http.h"
#include "host/io/RandomId.h"
#include "host/media/VideoDecoder.h"
#include "host/ui/Graphic.h"

#include <system_error>

namespace QUV::Kit::DynamicScreens {

// Defined here because the unique_ptr member needs VideoDecoder to be a complete type, which the
// header only declares.
VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
  if (_download) _download->Abort();
}

void VideoPlayer::Prepare() {
  if (_download || _decoder || _url.empty()) return;
  // The address goes to the HTTP client only; the decoder sees a local file it cannot be told to leave.
  std::error_code ignored;
  const auto folder = host::io::CacheFolder() / "dynamic-screens" / "videos";
  std::filesystem::create_directories(folder, ignored);
  _file = folder / (host::io::RandomUuid() + ".video");
  host::io::HttpRequest request;
  request.url = _url;
  request.downloadTo = _file;
  request.timeoutSeconds = 120;
  auto alive = AliveToken();
  _download = host::io::Send(std::move(request), [this, alive](host::io::HttpOperation& operation) {
    // The player may be gone when the answer comes, so the token is checked before any member is
    // touched.
    if (!*alive) return;
    _download.reset();
    if (operation.Result() != host::io::HttpResult::Success) return Fail("download failed: " + operation.Error());
    Open(_file);
  });
}

void VideoPlayer::Open(const std::filesystem::path& file) {
  _decoder = std::make_unique<host::media::VideoDecoder>(file);
}

void VideoPlayer::Fail(const std::string& why) {
  if (_failed) return;
  _failed = true;
  host::log::Warn("Video {} cannot play: {}", _url, why);
  ErrorReceived.Raise(why);
}

void VideoPlayer::Stop() {
  _playing = false;
  SetTime(0);
}

void VideoPlayer::SetTime(double seconds) {
  _time = seconds;
  // Without a decoder only the clock moves; OnUpdate later discards the frames before that time as
  // it catches up.
  if (_decoder) _decoder->Rewind(seconds);
}

int VideoPlayer::Width() const { return _decoder ? _decoder->Width() : 0; }
int VideoPlayer::Height() const { return _decoder ? _decoder->Height() : 0; }

void VideoPlayer::OnUpdate() {
  if (!_decoder || _failed) return;
  using State = host::media::VideoDecoder::State;
  const auto state = _decoder->GetState();
  if (state == State::Failed) return Fail(_decoder->Error());
  // Raised before the playing check, so a handler that calls Play can get its first frame in this
  // same update.
  if (!_prepared && _decoder->Width() > 0) {
    _prepared = true;
    PrepareCompleted.Raise();
  }
  if (!_prepared || !_playing) return;

  const double now = _time + host::Host::Current().Time().deltaTime;
  std::optional<host::media::VideoFrame> shown;
  // Catch up to the clock, showing only the latest frame that is due.
  while (auto due = _decoder->PeekTime()) {
    // With now at 0.10 and frames due at 0.06, 0.09 and 0.13, the second is shown and the third
    // stays queued. The very first frame is taken even when it is not yet due.
    if (*due > now && (shown || _frame)) break;
    shown = _decoder->TakeFrame();
  }
  _time = now;
  if (shown) {
    _frame = host::render::Image::FromPixels(shown->width, shown->height, shown->pixels);
    if (_target) _target->SetTexture(_frame);
  }
  if (!_decoder->PeekTime() && _decoder->GetState() == State::Ended) {
    // Handlers run before isLooping and _playing are read, so one that clears either stops the
    // video here instead of rewinding it.
    LoopPointReached.Raise();
    if (isLooping && _playing)
      SetTime(0);
    else
      _playing = false;
  }
}

void VideoPlayer::OnDestroy() {
  if (_download) _download->Abort(), _download.reset();
  _decoder.reset();  // joins the decoding thread before the file goes
  std::error_code ignored;
  if (!_file.empty()) std::filesystem::remove(_file, ignored);
}

}  // namespace QUV::Kit::DynamicScreens
