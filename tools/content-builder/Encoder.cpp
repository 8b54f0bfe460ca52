/*
 * Writes a stereo float buffer to a file through FFmpeg, as Opus in Ogg or as MP3. Encode opens
 * the encoder and the container, then sends the audio frame by frame, and Drain moves the finished
 * packets into the file after each. A null frame flushes the encoder before the trailer is
 * written. Check turns FFmpeg's error codes into exceptions, and Output releases what was
 * allocated on every way out.
 */
#include "tools/content-builder/Encoder.h"

#include "tools/content-builder/Score.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace rondix::content {
namespace {

// Only negative results are errors: avformat_write_header, for one, may return a positive value on
// success.
void Check(int result, const char* what) {
  if (result < 0) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, text, sizeof text);
    throw std::runtime_error(fmt::format("{}: {}", what, text));
  }
}

struct Output {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  bool opened = false;
  ~Output() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    // The file is closed first, since its handle hangs off the format context and freeing the
    // context does not close it.
    if (format) {
      if (opened) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }
};

void Drain(Output& o, AVStream* stream) {
  for (;;) {
    int r = avcodec_receive_packet(o.codec, o.packet);
    // EAGAIN means the encoder wants more input, EOF that it has been flushed and is empty.
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return;
    Check(r, "encoding");
    // Timestamps count samples, but writing the header may have given the stream another time
    // base.
    av_packet_rescale_ts(o.packet, o.codec->time_base, stream->time_base);
    o.packet->stream_index = stream->index;
    // The muxer takes over the packet's data and leaves it blank, ready for the next turn.
    Check(av_interleaved_write_frame(o.format, o.packet), "writing a packet");
  }
}

}  // namespace

void Encode(const Audio& audio, Codec codec, int kbps, const std::filesystem::path& path) {
  av_log_set_level(AV_LOG_ERROR);
  const bool opus = codec == Codec::Opus;
  const AVCodec* encoder = avcodec_find_encoder_by_name(opus ? "libopus" : "libmp3lame");
  if (!encoder) throw std::runtime_error(opus ? "no libopus encoder" : "no libmp3lame encoder");

  Output o;
  Check(avformat_alloc_output_context2(&o.format, nullptr, opus ? "ogg" : "mp3", path.c_str()), "output format");
  AVStream* stream = avformat_new_stream(o.format, nullptr);
  o.codec = avcodec_alloc_context3(encoder);
  o.codec->sample_rate = kSampleRate;
  // libopus takes interleaved floats and libmp3lame one plane per channel; the copy loops below
  // must match this choice.
  o.codec->sample_fmt = opus ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_FLTP;
  av_channel_layout_default(&o.codec->ch_layout, 2);
  o.codec->bit_rate = kbps * 1000L;
  o.codec->time_base = AVRational{1, kSampleRate};
  // Must be set before the encoder opens, which is when it puts its headers where the container
  // can take them.
  if (o.format->oformat->flags & AVFMT_GLOBALHEADER) o.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // The same score gives the same bytes: no random stream serials or encoder stamps.
  o.format->flags |= AVFMT_FLAG_BITEXACT;
  o.codec->flags |= AV_CODEC_FLAG_BITEXACT;
  if (opus) av_opt_set(o.codec->priv_data, "application", "audio", 0);
  Check(avcodec_open2(o.codec, encoder, nullptr), "opening the encoder");
  // Copied only after opening, when the encoder has filled in its extra data.
  Check(avcodec_parameters_from_context(stream->codecpar, o.codec), "stream parameters");
  stream->time_base = o.codec->time_base;
  Check(avio_open(&o.format->pb, path.c_str(), AVIO_FLAG_WRITE), "opening the file");
  o.opened = true;
  Check(avformat_write_header(o.format, nullptr), "writing the header");

  o.frame = av_frame_alloc();
  o.packet = av_packet_alloc();
  const int size = o.codec->frame_size > 0 ? o.codec->frame_size : 960;
  long pts = 0;
  for (long at = 0; at < audio.Frames(); at += size) {
    // Only the last frame may be short: 3000 samples at a frame size of 1152 go as 1152, 1152 and
    // 696.
    int n = int(std::min<long>(size, audio.Frames() - at));
    o.frame->nb_samples = n;
    o.frame->format = o.codec->sample_fmt;
    o.frame->sample_rate = kSampleRate;
    Check(av_channel_layout_copy(&o.frame->ch_layout, &o.codec->ch_layout), "channel layout");
    // Allocates from the sample count, format and layout set above; the unref below clears them,
    // so each turn sets them again.
    Check(av_frame_get_buffer(o.frame, 0), "frame buffer");
    if (opus) {
      auto* d = reinterpret_cast<float*>(o.frame->data[0]);
      for (int i = 0; i < n; ++i) {
        d[2 * i] = audio.left[at + i];
        d[2 * i + 1] = audio.right[at + i];
      }
    } else {
      auto* l = reinterpret_cast<float*>(o.frame->data[0]);
      auto* r = reinterpret_cast<float*>(o.frame->data[1]);
      for (int i = 0; i < n; ++i) {
        l[i] = audio.left[at + i];
        r[i] = audio.right[at + i];
      }
    }
    o.frame->pts = pts;
    pts += n;
    Check(avcodec_send_frame(o.codec, o.frame), "sending a frame");
    av_frame_unref(o.frame);
    // Emptying the encoder after every frame keeps it ready to accept the next one.
    Drain(o, stream);
  }
  // The null frame ends the input, so the last Drain gets the packets still held back and stops at
  // EOF.
  Check(avcodec_send_frame(o.codec, nullptr), "flushing");
  Drain(o, stream);
  Check(av_write_trailer(o.format), "writing the trailer");
}

}  // namespace rondix::content
