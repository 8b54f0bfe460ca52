#pragma once
// Decodes one local video file on a thread of its own into 32-bit frames for the screen. The file must
// already be on disk: fetching a remote video is the caller's job, so no address reaches the demuxer.
// The decoder keeps a few frames ahead of the reader and waits while they are unread; at the end of the
// stream it says so and waits for Rewind. Any thread may call every member.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace host::media {

// Premultiplied ARGB32, one uint32_t a pixel, rows packed; `time` in seconds from the start of the file.
struct VideoFrame {
  int width = 0, height = 0;
  double time = 0;
  std::vector<uint32_t> pixels;
};

class VideoDecoder {
 public:
  enum class State { Opening, Playing, Ended, Failed };

  // Starts the thread; opening happens there.
  explicit VideoDecoder(std::filesystem::path path);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  State GetState() const;
  // Why it failed, for the log.
  std::string Error() const;
  // The picture size once the file is open; 0 x 0 before.
  int Width() const;
  int Height() const;
  // The oldest unread frame, if any; it leaves the queue.
  std::optional<VideoFrame> TakeFrame();
  // The time of the oldest unread frame, without taking it.
  std::optional<double> PeekTime() const;
  // Drops unread frames and decodes again from `seconds`; also leaves the Ended state.
  void Rewind(double seconds = 0);

  // Bigger pictures are refused rather than decoded.
  static constexpr int MaxSide = 4096;
  static constexpr size_t FramesAhead = 4;

 private:
  struct Codec;
  void Run();
  bool Decode(Codec& codec);

  std::filesystem::path _path;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<VideoFrame> _frames;
  State _state = State::Opening;
  std::string _error;
  int _width = 0, _height = 0;
  std::optional<double> _seekTo;
  bool _stop = false;
  std::thread _thread;
};

}  // namespace host::media
