#pragma once
// Plays a remote video into a raw image: the file is fetched by the host's HTTP client into the cache,
// decoded on a worker, and its frames are shown on time, frame by frame, on the main thread. It loops
// unless told not to, and ends with its node. Main thread.
#include "host/core/Event.h"
#include "host/render/Image.h"
#include "host/scene/Component.h"

#include <filesystem>
#include <memory>
#include <string>

namespace host::io {
class HttpOperation;
}
namespace host::media {
class VideoDecoder;
}
namespace host::ui {
class RawImage;
}

namespace QUV::Kit::DynamicScreens {

class VideoPlayer final : public host::Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;
  bool isLooping = true;
  void SetUrl(std::string url) { _url = std::move(url); }
  // Fetches and opens the video; PrepareCompleted is raised once its size is known.
  void Prepare();
  void SetTarget(host::ui::RawImage* target) { _target = target; }
  void Play() { _playing = true; }
  void Pause() { _playing = false; }
  void Stop();
  bool IsPlaying() const { return _playing; }
  // Seconds into the video of the frame last shown.
  double Time() const { return _time; }
  void SetTime(double seconds);
  int Width() const;
  int Height() const;

  host::Event<> PrepareCompleted;
  // The end was reached; raised before the player loops back, or stops when not looping.
  host::Event<> LoopPointReached;
  host::Event<const std::string&> ErrorReceived;

  void OnUpdate() override;

 protected:
  void OnDestroy() override;

 private:
  void Open(const std::filesystem::path& file);
  void Fail(const std::string& why);

  std::string _url;
  std::filesystem::path _file;
  std::shared_ptr<host::io::HttpOperation> _download;
  std::unique_ptr<host::media::VideoDecoder> _decoder;
  host::ui::RawImage* _target = nullptr;
  std::shared_ptr<const host::render::Image> _frame;
  double _time = 0;
  bool _playing = false;
  bool _prepared = false;
  bool _failed = false;
};

}  // namespace QUV::Kit::DynamicScreens
