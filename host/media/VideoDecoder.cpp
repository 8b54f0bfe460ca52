/*
 * Turns a video file into a short queue of ARGB frames on a background thread. Run opens the file
 * through Codec, publishes the picture size and then calls Decode, which reads packets, converts
 * pictures and queues them. The reader's calls touch only the queue, the state and the seek
 * request, which share one mutex; FFmpeg's objects belong to the decoding thread alone. A rewind
 * is therefore a request left in _seekTo, and _wake tells the thread about it, about room in the
 * queue and about the stop.
 */
#include "host/media/VideoDecoder.h"

#include "host/core/Log.h"
#include "host/media/MediaLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace host::media {
namespace {

// Pictures arrive as planar YUV from nearly every encoder a phone or a web page uses; the few layouts we
// accept are converted here (BT.601), which saves a scaling library for a job the raw image does anyway.
uint32_t Pack(int r, int g, int b) {
  auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}

// Integer BT.601 with factors scaled by 256 (359/256 is about 1.402). Full range y=128, u=128,
// v=255 gives e=127 and so 306, 38, 128, which Pack clamps to 0xFFFF2680.
uint32_t FromYuv(int y, int u, int v, bool fullRange) {
  // Limited range luma starts at 16 and is stretched to full range: 126 becomes 110 * 298 / 256 =
  // 128.
  int c = fullRange ? y : (y - 16) * 298 / 256;
  int d = u - 128, e = v - 128;
  if (!fullRange) d = d * 255 / 224, e = e * 255 / 224;
  return Pack(c + (359 * e >> 8), c - ((88 * d + 183 * e) >> 8), c + (454 * d >> 8));
}

bool Convert(const AVFrame& f, VideoFrame& out) {
  auto fmt = static_cast<AVPixelFormat>(f.format);
  out.width = f.width, out.height = f.height;
  out.pixels.resize(static_cast<size_t>(f.width) * f.height);
  uint32_t* dst = out.pixels.data();
  switch (fmt) {
    case AV_PIX_FMT_YUV420P:
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUV422P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUV444P:
    case AV_PIX_FMT_YUVJ444P: {
      // The descriptor's shifts give the chroma position for all three samplings: 4:2:0 halves
      // both axes, 4:2:2 only x, 4:4:4 neither.
      const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(fmt);
      bool full = fmt == AV_PIX_FMT_YUVJ420P || fmt == AV_PIX_FMT_YUVJ422P || fmt == AV_PIX_FMT_YUVJ444P ||
                  f.color_range == AVCOL_RANGE_JPEG;
      for (int y = 0; y < f.height; ++y) {
        // Rows are found by linesize, not width, because FFmpeg may pad them.
        const uint8_t* Y = f.data[0] + y * f.linesize[0];
        const uint8_t* U = f.data[1] + (y >> d->log2_chroma_h) * f.linesize[1];
        const uint8_t* V = f.data[2] + (y >> d->log2_chroma_h) * f.linesize[2];
        for (int x = 0; x < f.width; ++x)
          *dst++ = FromYuv(Y[x], U[x >> d->log2_chroma_w], V[x >> d->log2_chroma_w], full);
      }
      return true;
    }
    case AV_PIX_FMT_NV12:
      for (int y = 0; y < f.height; ++y) {
        const uint8_t* Y = f.data[0] + y * f.linesize[0];
        const uint8_t* UV = f.data[1] + (y >> 1) * f.linesize[1];
        // U and V alternate in one plane and two pixels share a pair: x = 4 and x = 5 both read
        // bytes 4 and 5.
        for (int x = 0; x < f.width; ++x)
          *dst++ = FromYuv(Y[x], UV[(x >> 1) * 2], UV[(x >> 1) * 2 + 1], f.color_range == AVCOL_RANGE_JPEG);
      }
      return true;
    case AV_PIX_FMT_RGB24:
      for (int y = 0; y < f.height; ++y) {
        const uint8_t* s = f.data[0] + y * f.linesize[0];
        for (int x = 0; x < f.width; ++x, s += 3) *dst++ = Pack(s[0], s[1], s[2]);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

struct VideoDecoder::Codec {
  AVFormatContext* format = nullptr;
  AVCodecContext* context = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  int stream = -1;
  double timeBase = 0;
  // Also runs after an Open that stopped halfway; the FFmpeg free functions accept pointers that
  // are still null.
  ~Codec() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
  }
  // Returns an empty string on success, otherwise the reason, which Run stores as the error.
  std::string Open(const std::filesystem::path& path) {
    if (avformat_open_input(&format, path.string().c_str(), nullptr, nullptr) < 0) return "cannot open the file";
    if (avformat_find_stream_info(format, nullptr) < 0) return "no stream information";
    const AVCodec* codec = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) return "no video stream";
    AVStream* s = format->streams[stream];
    // Checked before the codec is opened, so an oversized picture never reaches the decoder; a
    // side of 4096 still passes.
    if (s->codecpar->width <= 0 || s->codecpar->height <= 0 || s->codecpar->width > MaxSide ||
        s->codecpar->height > MaxSide)
      return fmt::format("unsupported picture size {}x{}", s->codecpar->width, s->codecpar->height);
    context = avcodec_alloc_context3(codec);
    if (!context || avcodec_parameters_to_context(context, s->codecpar) < 0) return "bad codec parameters";
    context->thread_count = 1;
    if (avcodec_open2(context, codec, nullptr) < 0) return "cannot open the codec";
    timeBase = av_q2d(s->time_base);
    return {};
  }
};

VideoDecoder::VideoDecoder(std::filesystem::path path) : _path(std::move(path)) {
  RouteCodecLog();
  _thread = std::thread([this] { Run(); });
}

// The flag is set under the mutex so the thread cannot miss it between testing its condition and
// sleeping. The join lets a decoding step under way finish before the members go.
VideoDecoder::~VideoDecoder() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_all();
  _thread.join();
}

VideoDecoder::State VideoDecoder::GetState() const {
  std::lock_guard lock(_mutex);
  return _state;
}

std::string VideoDecoder::Error() const {
  std::lock_guard lock(_mutex);
  return _error;
}

int VideoDecoder::Width() const {
  std::lock_guard lock(_mutex);
  return _width;
}

int VideoDecoder::Height() const {
  std::lock_guard lock(_mutex);
  return _height;
}

std::optional<VideoFrame> VideoDecoder::TakeFrame() {
  std::optional<VideoFrame> frame;
  {
    std::lock_guard lock(_mutex);
    if (_frames.empty()) return std::nullopt;
    frame = std::move(_frames.front());
    _frames.pop_front();
  }
  _wake.notify_all();
  return frame;
}

std::optional<double> VideoDecoder::PeekTime() const {
  std::lock_guard lock(_mutex);
  if (_frames.empty()) return std::nullopt;
  return _frames.front().time;
}

// Failed is final. In any other state the request is only stored, even while the file is still
// opening, and a later call replaces one not yet served.
void VideoDecoder::Rewind(double seconds) {
  {
    std::lock_guard lock(_mutex);
    if (_state == State::Failed) return;
    _frames.clear();
    _seekTo = std::max(0.0, seconds);
    if (_state == State::Ended) _state = State::Playing;
  }
  _wake.notify_all();
}

void VideoDecoder::Run() {
  Codec codec;
  // Opening can be slow, so it runs without the mutex and the getters stay responsive.
  std::string error = codec.Open(_path);
  {
    std::lock_guard lock(_mutex);
    if (!error.empty()) {
      _state = State::Failed;
      _error = error;
      return;
    }
    _width = codec.context->width;
    _height = codec.context->height;
    _state = State::Playing;
  }
  while (Decode(codec)) {
  }
}

// One pass over the stream from where it stands; false once the decoder must stop.
bool VideoDecoder::Decode(Codec& codec) {
  bool draining = false;
  for (;;) {
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [&] { return _stop || _seekTo || _frames.size() < FramesAhead; });
      if (_stop) return false;
      if (_seekTo) {
        // Taken out under the lock, then served without it; a Rewind arriving during the seek sets
        // a fresh request that the next turn picks up.
        double to = *_seekTo;
        _seekTo.reset();
        lock.unlock();
        // Seconds become stream ticks: 2 s at a time base of 1/90000 is 180000. The backward flag
        // picks a key frame at or before the target, where decoding can start.
        av_seek_frame(codec.format, codec.stream, static_cast<int64_t>(to / codec.timeBase), AVSEEK_FLAG_BACKWARD);
        // Drops pictures held from the old position and ends a drain; without it a codec that
        // reached its end would keep reporting the end.
        avcodec_flush_buffers(codec.context);
        draining = false;
        continue;
      }
    }
    // Pictures are collected before more input is sent, since one packet may yield several; once
    // this reports EAGAIN the codec has room for the next packet.
    int got = avcodec_receive_frame(codec.context, codec.frame);
    if (got == 0) {
      VideoFrame out;
      int64_t pts = codec.frame->best_effort_timestamp;
      out.time = pts == AV_NOPTS_VALUE ? 0 : pts * codec.timeBase;
      bool ok = Convert(*codec.frame, out);
      av_frame_unref(codec.frame);
      std::lock_guard lock(_mutex);
      if (!ok) {
        _state = State::Failed;
        _error = "unsupported pixel layout";
        return false;
      }
      // A rewind during the conversion has already cleared the queue, so this picture from the old
      // position must not enter it.
      if (!_seekTo) _frames.push_back(std::move(out));
      continue;
    }
    if (got == AVERROR_EOF) {
      std::unique_lock lock(_mutex);
      // Up to three unread frames may still be queued here, so Ended means that no more are
      // coming, not that all were shown.
      _state = State::Ended;
      // Sleeps until a rewind or the end; the next pass seeks.
      _wake.wait(lock, [&] { return _stop || _seekTo; });
      return !_stop;
    }
    if (got != AVERROR(EAGAIN)) {
      std::lock_guard lock(_mutex);
      _state = State::Failed;
      _error = "the stream does not decode";
      return false;
    }
    if (draining) continue;
    int read = av_read_frame(codec.format, codec.packet);
    // The null packet makes the codec release the pictures it still holds back for reordering;
    // after them it reports AVERROR_EOF.
    if (read < 0) {
      avcodec_send_packet(codec.context, nullptr);
      draining = true;
      continue;
    }
    // Packets of other streams, such as sound, are skipped, but their reference is released below
    // all the same.
    if (codec.packet->stream_index == codec.stream) avcodec_send_packet(codec.context, codec.packet);
    av_packet_unref(codec.packet);
  }
}

}  // namespace host::media
