/*
 * Turns interleaved float samples into AAC packets with libavcodec and writes them as ADTS through
 * libavformat. Write gathers samples in one reusable frame; a full frame goes to the encoder
 * through SendFrame, and Drain then moves the ready packets to the file. Finish sends a partly
 * filled last frame, empties the encoder and closes the file, after which Write is refused.
 */
#include "host/media/AacEncoder.h"

#include "host/core/Errors.h"
#include "host/media/AudioFormat.h"
#include "host/media/MediaLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace host::media {

struct AacEncoder::Impl {
  AVFormatContext* output = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  std::string name;
  int frameSize = 1024;
  int filled = 0;  // frames waiting in `frame`
  // Position of the next frame in samples, since the codec's time base is 1/SampleRate: 0, 1024,
  // 2048 with frames of 1024.
  int64_t pts = 0;
  bool finished = false;

  // Also cleans up when the AacEncoder constructor throws halfway, as `_impl` is complete by then;
  // the FFmpeg calls used here accept members that are still null.
  ~Impl() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    if (output) {
      avio_closep(&output->pb);
      avformat_free_context(output);
    }
  }

  void Fail(const char* what, int rc) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(rc, text, sizeof text);
    throw IoError(fmt::format("{}: {} ({})", name, what, text));
  }

  void Drain() {
    while (true) {
      int rc = avcodec_receive_packet(codec, packet);
      // EAGAIN means the encoder wants more input, EOF that it is fully flushed; both end the
      // draining normally.
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
      if (rc < 0) Fail("encoding failed", rc);
      // The muxer may choose another stream time base when the header is written, so timestamps
      // are converted for each packet.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      rc = av_interleaved_write_frame(output, packet);
      if (rc < 0) Fail("cannot write", rc);
      // Output is buffered, so a failed disk write can show in the context's error field although
      // the muxer call succeeded.
      if (output->pb->error < 0) Fail("cannot write", output->pb->error);
    }
  }

  void SendFrame() {
    // Less than a full frame only when Finish sends the remainder.
    frame->nb_samples = filled;
    frame->pts = pts;
    pts += filled;
    int rc = avcodec_send_frame(codec, frame);
    if (rc < 0) Fail("encoding failed", rc);
    filled = 0;
    Drain();
    // The encoder may still hold a reference to the samples just sent. This gives the frame a
    // buffer of its own before Write fills it again.
    if (av_frame_make_writable(frame) < 0) throw std::bad_alloc();
  }
};

AacEncoder::AacEncoder(const std::filesystem::path& path, int bitrate) : _impl(std::make_unique<Impl>()) {
  RouteCodecLog();
  Impl& e = *_impl;
  e.name = path.filename().string();
  if (avformat_alloc_output_context2(&e.output, nullptr, "adts", nullptr) < 0 || !e.output)
    throw FormatError("no ADTS writer");
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (!encoder) throw FormatError("no AAC encoder");
  e.codec = avcodec_alloc_context3(encoder);
  e.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
  e.codec->sample_rate = SampleRate;
  // DefaultBitrate is also the lowest rate used: 128000 becomes 192000, while 256000 is kept.
  e.codec->bit_rate = std::max(bitrate, DefaultBitrate);
  e.codec->time_base = AVRational{1, SampleRate};
  AVChannelLayout stereo;
  av_channel_layout_default(&stereo, 2);
  av_channel_layout_copy(&e.codec->ch_layout, &stereo);
  int rc = avcodec_open2(e.codec, encoder, nullptr);
  if (rc < 0) e.Fail("cannot open the encoder", rc);
  // Known only once the encoder is open; 0 means that it has no fixed size.
  e.frameSize = e.codec->frame_size > 0 ? e.codec->frame_size : 1024;
  e.stream = avformat_new_stream(e.output, nullptr);
  // Copied after the open, because opening fills in details the muxer needs.
  avcodec_parameters_from_context(e.stream->codecpar, e.codec);
  e.stream->time_base = e.codec->time_base;
  std::string url = "file:" + path.string();
  rc = avio_open(&e.output->pb, url.c_str(), AVIO_FLAG_WRITE);
  if (rc < 0) e.Fail("cannot create", rc);
  rc = avformat_write_header(e.output, nullptr);
  if (rc < 0) e.Fail("cannot write", rc);
  e.frame = av_frame_alloc();
  e.packet = av_packet_alloc();
  e.frame->format = AV_SAMPLE_FMT_FLTP;
  e.frame->sample_rate = SampleRate;
  e.frame->nb_samples = e.frameSize;
  av_channel_layout_copy(&e.frame->ch_layout, &stereo);
  // Allocates by the format, sample count and channel layout, so those have to be set first.
  if (av_frame_get_buffer(e.frame, 0) < 0) throw std::bad_alloc();
}

AacEncoder::~AacEncoder() = default;

void AacEncoder::Write(const float* interleaved, int64_t frames) {
  Impl& e = *_impl;
  if (e.finished) throw InvalidOperation("the encoder has finished");
  while (frames > 0) {
    // With 1000 of 1024 filled and 100 arriving, 24 complete the frame, which is sent, and the
    // next pass stores the other 76.
    int take = static_cast<int>(std::min<int64_t>(frames, e.frameSize - e.filled));
    // Worked out anew on each pass, since SendFrame may have moved the frame to another buffer.
    // The encoder takes planar samples, one plane for each channel.
    auto* left = reinterpret_cast<float*>(e.frame->data[0]) + e.filled;
    auto* right = reinterpret_cast<float*>(e.frame->data[1]) + e.filled;
    for (int i = 0; i < take; ++i) {
      left[i] = interleaved[2 * i];
      right[i] = interleaved[2 * i + 1];
    }
    interleaved += 2 * take;
    frames -= take;
    e.filled += take;
    if (e.filled == e.frameSize) e.SendFrame();
  }
}

void AacEncoder::Finish() {
  Impl& e = *_impl;
  if (e.finished) return;
  // Set before the work, so Write is refused even when a step below throws.
  e.finished = true;
  if (e.filled > 0) e.SendFrame();
  // A null frame tells the encoder that no more input comes, so that Drain gets the packets it
  // held back.
  int rc = avcodec_send_frame(e.codec, nullptr);
  if (rc < 0) e.Fail("encoding failed", rc);
  e.Drain();
  rc = av_write_trailer(e.output);
  if (rc < 0) e.Fail("cannot write", rc);
  avio_flush(e.output->pb);
  // Saved now because avio_closep clears the pointer; the file is closed first and the errors are
  // raised afterwards.
  int error = e.output->pb->error;
  rc = avio_closep(&e.output->pb);
  if (error < 0) e.Fail("cannot write", error);
  if (rc < 0) e.Fail("cannot close", rc);
}

}  // namespace host::media
