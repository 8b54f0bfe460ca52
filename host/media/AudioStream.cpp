/*
 * Decodes audio files with FFmpeg into 48 kHz stereo float, a piece at a time or whole.
 * OpenContainer admits a file by its container and codec; AudioStream then pulls packets through
 * the decoder and the resampler into `pending`, from which Read copies. Seek repositions the
 * container, resets those stages and leaves a count of frames for Read to discard. DecodeAudioFile
 * is a loop over Read with a length limit, while ProbeDuration adds up packet durations without
 * decoding.
 */
#include "host/media/AudioStream.h"

#include "host/core/Errors.h"
#include "host/media/MediaLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace host::media {
namespace {

// Slots of `codecs` that a rule does not fill are zero, which is AV_CODEC_ID_NONE.
struct FormatRule {
  const char* demuxers;
  std::array<AVCodecID, 12> codecs;
};

const FormatRule& RuleFor(AudioFormats formats) {
  static const FormatRule samples{
      "ogg,mp3,wav",
      {AV_CODEC_ID_OPUS, AV_CODEC_ID_MP3, AV_CODEC_ID_PCM_S16LE, AV_CODEC_ID_PCM_S24LE, AV_CODEC_ID_PCM_S32LE,
       AV_CODEC_ID_PCM_F32LE, AV_CODEC_ID_PCM_F64LE, AV_CODEC_ID_PCM_U8}};
  static const FormatRule tracks{
      "ogg,mp3,wav,aac,mov",
      {AV_CODEC_ID_OPUS, AV_CODEC_ID_MP3, AV_CODEC_ID_AAC, AV_CODEC_ID_PCM_S16LE, AV_CODEC_ID_PCM_S24LE,
       AV_CODEC_ID_PCM_S32LE, AV_CODEC_ID_PCM_F32LE, AV_CODEC_ID_PCM_F64LE, AV_CODEC_ID_PCM_U8}};
  return formats == AudioFormats::Samples ? samples : tracks;
}

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Opens the container of a local file and finds its audio stream, refusing anything not in the rule.
AVFormatContext* OpenContainer(const std::filesystem::path& path, AudioFormats formats, int& streamIndex) {
  RouteCodecLog();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw IoError(fmt::format("no audio file at {}", path.string()));
  const FormatRule& rule = RuleFor(formats);
  AVDictionary* options = nullptr;
  // Limits which demuxers FFmpeg may try, so another kind of file fails in avformat_open_input
  // whatever its extension says.
  av_dict_set(&options, "format_whitelist", rule.demuxers, 0);
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  AVFormatContext* context = nullptr;
  // The explicit protocol keeps a path that looks like an address from being read as one.
  std::string url = "file:" + path.string();
  int rc = avformat_open_input(&context, url.c_str(), nullptr, &options);
  // Options that were not consumed remain in the dictionary and must be freed on success and
  // failure alike. The context needs no such care, as a failed open frees it.
  av_dict_free(&options);
  if (rc < 0) throw FormatError(fmt::format("{} is not audio we read ({})", path.string(), AvError(rc)));
  rc = avformat_find_stream_info(context, nullptr);
  // Carries a failure of the line above into the same test, so both cases close the context in one
  // place.
  streamIndex = rc < 0 ? rc : av_find_best_stream(context, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (streamIndex < 0) {
    avformat_close_input(&context);
    throw FormatError(fmt::format("{} holds no audio stream", path.string()));
  }
  AVCodecID id = context->streams[streamIndex]->codecpar->codec_id;
  // An unknown codec would match the empty slots of the rule, hence the separate test for NONE.
  if (std::find(rule.codecs.begin(), rule.codecs.end(), id) == rule.codecs.end() || id == AV_CODEC_ID_NONE) {
    avformat_close_input(&context);
    throw FormatError(fmt::format("{} uses a codec we do not read ({})", path.string(), avcodec_get_name(id)));
  }
  return context;
}

}  // namespace

struct AudioStream::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  std::string name;
  std::vector<float> pending;  // converted frames not yet handed out
  // Moves in steps of whole frames, so it stays a multiple of Channels.
  size_t pendingAt = 0;        // in floats
  // The stages end in this order: no packets left, no frames left in the decoder, the resampler's
  // remainder taken.
  bool demuxDone = false, decodeDone = false, resamplerFlushed = false;
  int64_t dropFrames = 0;  // after a seek: output frames to discard before the target

  ~Impl() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resampler);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  void OpenResampler() {
    swr_free(&resampler);
    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, 2);
    AVChannelLayout input;
    // A file may give a channel count without a layout, which the resampler cannot map to stereo;
    // the usual layout for that count is assumed, and mono when the count is 0.
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || codec->ch_layout.nb_channels == 0)
      av_channel_layout_default(&input, std::max(1, codec->ch_layout.nb_channels));
    else
      av_channel_layout_copy(&input, &codec->ch_layout);
    int rc = swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, SampleRate, &input, codec->sample_fmt,
                                 codec->sample_rate, 0, nullptr);
    // Read before the uninit below, which resets the layout.
    const bool mono = input.nb_channels == 1;
    av_channel_layout_uninit(&input);
    // A mono file plays at its own level on both sides, not 3 dB down as a centre channel would.
    const double both[2] = {1.0, 1.0};
    // The matrix has one gain for each output and input pair, here two outputs from one input. It
    // must be set before swr_init, which otherwise builds its own.
    if (rc >= 0 && mono) rc = swr_set_matrix(resampler, both, 1);
    if (rc < 0 || swr_init(resampler) < 0) throw FormatError(fmt::format("{}: cannot convert its audio", name));
  }

  // Converts one decoded frame (or, with null, what the resampler still holds) into `pending`.
  void Convert(const AVFrame* input) {
    int inFrames = input ? input->nb_samples : 0;
    // An upper bound that includes samples held back from earlier calls. For 1024 frames at 44.1
    // kHz it must cover about 1115 at 48 kHz; the resize after the conversion cuts off what was
    // not used.
    int room = swr_get_out_samples(resampler, inFrames);
    if (room <= 0) return;
    size_t base = pending.size();
    pending.resize(base + static_cast<size_t>(room) * Channels);
    uint8_t* out = reinterpret_cast<uint8_t*>(pending.data() + base);
    int got = swr_convert(resampler, &out, room, input ? const_cast<const uint8_t**>(input->extended_data) : nullptr,
                          inFrames);
    if (got < 0) throw FormatError(fmt::format("{}: conversion failed", name));
    pending.resize(base + static_cast<size_t>(got) * Channels);
  }

  // Decodes until `pending` has something or the file is over. Returns false at the end.
  bool Produce() {
    while (true) {
      if (decodeDone) {
        if (resamplerFlushed) return false;
        // Set before the conversion, so that the remainder is asked for once and the next call
        // reports the end.
        resamplerFlushed = true;
        Convert(nullptr);
        return pendingAt < pending.size();
      }
      int rc = avcodec_receive_frame(codec, frame);
      if (rc == 0) {
        // The resampler was built for the shape stored in the codec context, so a frame that
        // differs needs a new one before it is converted.
        if (frame->sample_rate != codec->sample_rate || frame->format != codec->sample_fmt ||
            av_channel_layout_compare(&frame->ch_layout, &codec->ch_layout) != 0) {
          // A stream that changes shape midway; follow it.
          codec->sample_rate = frame->sample_rate;
          codec->sample_fmt = static_cast<AVSampleFormat>(frame->format);
          av_channel_layout_copy(&codec->ch_layout, &frame->ch_layout);
          OpenResampler();
        }
        Convert(frame);
        av_frame_unref(frame);
        if (pendingAt < pending.size()) return true;
        continue;
      }
      if (rc == AVERROR_EOF) {
        decodeDone = true;
        continue;
      }
      if (rc != AVERROR(EAGAIN)) throw FormatError(fmt::format("{}: decoding failed ({})", name, AvError(rc)));
      if (demuxDone) {
        // With the input at its end a decoder that still asks for more has nothing to give;
        // without this the loop would go round forever.
        decodeDone = true;
        continue;
      }
      rc = av_read_frame(format, packet);
      if (rc < 0) {
        // Any read error counts as the end of the file. The null packet makes the decoder hand out
        // the frames it still holds.
        demuxDone = true;
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      // Packets of other streams, such as cover pictures, are passed over as if they had been
      // accepted.
      rc = packet->stream_index == stream ? avcodec_send_packet(codec, packet) : 0;
      // Unreferenced before any throw: a stream read again after a failure (a seek back to the start) reads
      // into the same packet, which must not hold the failed one's buffer then.
      av_packet_unref(packet);
      // A damaged packet is skipped; the decoder says so in the log.
      if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_INVALIDDATA)
        throw FormatError(fmt::format("{}: decoding failed ({})", name, AvError(rc)));
    }
  }
};

AudioStream::AudioStream(const std::filesystem::path& path, AudioFormats formats) : _impl(std::make_unique<Impl>()) {
  Impl& s = *_impl;
  s.name = path.filename().string();
  s.format = OpenContainer(path, formats, s.stream);
  const AVCodecParameters* parameters = s.format->streams[s.stream]->codecpar;
  const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
  if (!decoder) throw FormatError(fmt::format("{}: no decoder", s.name));
  s.codec = avcodec_alloc_context3(decoder);
  if (!s.codec || avcodec_parameters_to_context(s.codec, parameters) < 0)
    throw FormatError(fmt::format("{}: bad codec parameters", s.name));
  // Lets the decoder interpret packet timestamps, which are in the stream's units.
  s.codec->pkt_timebase = s.format->streams[s.stream]->time_base;
  s.codec->thread_count = 1;  // files are decoded in parallel, one per thread
  if (avcodec_open2(s.codec, decoder, nullptr) < 0) throw FormatError(fmt::format("{}: cannot open decoder", s.name));
  // Tested before the resampler is built, whose work and output size depend on this rate.
  if (s.codec->sample_rate < MinFileSampleRate || s.codec->sample_rate > MaxFileSampleRate)
    throw FormatError(fmt::format("{}: sample rate {} out of range", s.name, s.codec->sample_rate));
  s.OpenResampler();
  s.packet = av_packet_alloc();
  s.frame = av_frame_alloc();
  if (!s.packet || !s.frame) throw std::bad_alloc();
}

AudioStream::~AudioStream() = default;

// Returns fewer frames than asked only when the file is over, which DecodeAudioFile uses as its
// sign to stop. The end may come in the middle of a request, so the count returned is what is
// valid.
int64_t AudioStream::Read(float* interleaved, int64_t frames) {
  Impl& s = *_impl;
  int64_t done = 0;
  while (done < frames) {
    if (s.pendingAt >= s.pending.size()) {
      // Reached only when everything in it was handed out, so clearing loses nothing and keeps the
      // buffer from growing.
      s.pending.clear();
      s.pendingAt = 0;
      if (!s.Produce()) break;
    }
    int64_t available = static_cast<int64_t>(s.pending.size() - s.pendingAt) / Channels;
    // With 500 frames to drop and 960 available, the first pass skips 500 and the next one copies
    // from the remaining 460. Dropped frames do not count towards `done`.
    if (s.dropFrames > 0) {
      int64_t drop = std::min(available, s.dropFrames);
      s.dropFrames -= drop;
      s.pendingAt += static_cast<size_t>(drop) * Channels;
      continue;
    }
    int64_t take = std::min(available, frames - done);
    std::memcpy(interleaved + done * Channels, s.pending.data() + s.pendingAt,
                static_cast<size_t>(take) * Channels * sizeof(float));
    s.pendingAt += static_cast<size_t>(take) * Channels;
    done += take;
  }
  return done;
}

void AudioStream::Seek(double seconds) {
  Impl& s = *_impl;
  seconds = std::max(0.0, seconds);
  // Seeking lands on a packet at or before the target; decoding from there and dropping the excess is exact
  // to the frame without relying on the container's index.
  int rc = av_seek_frame(s.format, -1, static_cast<int64_t>(seconds * AV_TIME_BASE), AVSEEK_FLAG_BACKWARD);
  int64_t landed = 0;
  if (rc < 0) {
    // Where the seek fails, decoding starts over from the beginning; `landed` stays 0, so
    // everything up to the target is dropped.
    av_seek_frame(s.format, -1, 0, AVSEEK_FLAG_BACKWARD);
  } else {
    // Read the first packet to learn where we landed, then put the stream back there.
    while (av_read_frame(s.format, s.packet) >= 0) {
      bool ours = s.packet->stream_index == s.stream;
      int64_t pts = s.packet->pts;
      av_packet_unref(s.packet);
      if (!ours) continue;
      if (pts != AV_NOPTS_VALUE) {
        AVRational tb = s.format->streams[s.stream]->time_base;
        int64_t start = s.format->streams[s.stream]->start_time;
        if (start == AV_NOPTS_VALUE) start = 0;
        // Measured from the stream's own start and converted to output frames. With a time base of
        // 1/1000, a pts of 1005 and a start of 25, the packet lies at 980 ms, which is frame
        // 47040; a seek to 1.0 s then drops 48000 - 47040 = 960 frames.
        landed = av_rescale_q(pts - start, tb, AVRational{1, SampleRate});
      }
      break;
    }
    // The packet read above is gone from the demuxer, so the same seek is made again to get it
    // back.
    av_seek_frame(s.format, -1, static_cast<int64_t>(seconds * AV_TIME_BASE), AVSEEK_FLAG_BACKWARD);
  }
  // Clears frames from before the seek and also takes a decoder that was already drained back into
  // use.
  avcodec_flush_buffers(s.codec);
  // A new resampler holds no samples from the old position, which would otherwise be heard at the
  // start of the new one.
  s.OpenResampler();
  s.pending.clear();
  s.pendingAt = 0;
  // Without this reset a stream that had been read to its end would stay finished after a seek.
  s.demuxDone = s.decodeDone = s.resamplerFlushed = false;
  s.dropFrames =
      std::max<int64_t>(0, static_cast<int64_t>(std::llround(seconds * SampleRate)) - std::max<int64_t>(0, landed));
}

// What the container states or FFmpeg estimated, in seconds, or -1 when unknown; the decoded
// length may differ.
double AudioStream::DurationHint() const {
  const AVFormatContext* f = _impl->format;
  return f->duration == AV_NOPTS_VALUE ? -1.0 : static_cast<double>(f->duration) / AV_TIME_BASE;
}

double ProbeDuration(const std::filesystem::path& path, AudioFormats formats) {
  int stream = -1;
  AVFormatContext* format = OpenContainer(path, formats, stream);
  AVPacket* packet = av_packet_alloc();
  AVRational tb = format->streams[stream]->time_base;
  int rate = format->streams[stream]->codecpar->sample_rate;
  int64_t ticks = 0, skipped = 0;
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == stream) {
      ticks += packet->duration;
      size_t size = 0;
      const uint8_t* skip = av_packet_get_side_data(packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
      // The side data begins with two little-endian 32-bit counts, the samples to skip at the
      // start and at the end of the packet. They are codec padding that decoding would trim.
      if (skip && size >= 8) skipped += AV_RL32(skip) + AV_RL32(skip + 4);
    }
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  avformat_close_input(&format);
  double seconds = static_cast<double>(ticks) * av_q2d(tb);
  // Skipped samples are counted at the file's own rate, not at SampleRate. Packets adding up to
  // 2.0 s with 312 samples skipped at 48000 Hz give 1.9935 s.
  if (rate > 0) seconds -= static_cast<double>(skipped) / rate;
  return std::max(0.0, seconds);
}

DecodedAudio DecodeAudioFile(const std::filesystem::path& path, AudioFormats formats, double maxSeconds) {
  AudioStream stream(path, formats);
  const int64_t limit = static_cast<int64_t>(maxSeconds * SampleRate);
  double hint = stream.DurationHint();
  // The hint may be slightly off, so it refuses a file only when it is more than a second over.
  // With a maximum of 10 s, a hint of 10.8 s goes on to the exact count in the loop.
  if (hint > maxSeconds + 1.0)
    throw FormatError(fmt::format("{} lasts {:.1f} s, more than {:.0f} s", path.filename().string(), hint, maxSeconds));
  DecodedAudio audio;
  int64_t expected = hint > 0 ? static_cast<int64_t>(hint * SampleRate) + 4096 : SampleRate;
  // Capped by the limit, so that a long hint cannot reserve more than the longest result accepted,
  // plus a little room. Without a hint, one second is reserved.
  audio.samples.reserve(static_cast<size_t>(std::min(expected, limit + 4096)) * Channels);
  constexpr int64_t Piece = 8192;
  while (true) {
    size_t base = audio.samples.size();
    audio.samples.resize(base + Piece * Channels);
    int64_t got = stream.Read(audio.samples.data() + base, Piece);
    audio.samples.resize(base + static_cast<size_t>(got) * Channels);
    // Checked after each piece, so a file that is too long is given up at most one piece past the
    // limit.
    if (audio.Frames() > limit)
      throw FormatError(fmt::format("{} is longer than {:.0f} s", path.filename().string(), maxSeconds));
    if (got < Piece) break;
  }
  audio.samples.shrink_to_fit();
  return audio;
}

}  // namespace host::media
