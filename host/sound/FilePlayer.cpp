#include "host/sound/FilePlayer.h"

#include "host/core/Log.h"
#include "host/media/AudioStream.h"

#include <readerwriterqueue/readerwriterqueue.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace host::sound {
namespace {
constexpr int ChunkFrames = 1024;
constexpr int ChunkCount = 48;  // about a second ahead

struct Chunk {
  std::array<float, ChunkFrames * 2> samples{};
  int frames = 0;
  uint64_t epoch = 0;
  int64_t start = 0;  // frame of the track
  bool last = false;
};

std::atomic<int> g_playerIds{0};
}  // namespace

struct FilePlayer::Impl {
  std::string id = "player-" + std::to_string(++g_playerIds);
  std::function<void()> onCompletion;
  std::vector<std::unique_ptr<Chunk>> chunks;
  moodycamel::ReaderWriterQueue<Chunk*> filled{ChunkCount}, empty{ChunkCount};
  std::atomic<bool> playing{false}, ended{false}, completed{false};
  std::atomic<uint64_t> epoch{0};
  std::atomic<int64_t> position{0};  // frames
  int64_t totalFrames = 0;
  Chunk* current = nullptr;  // audio thread
  int currentAt = 0;

  std::mutex mutex;
  // Raised by each thing the decoder has to act on: a request, a chunk handed back, a track played out. The
  // decoder sleeps until it changes, so a player that is neither asked nor playing costs nothing; the audio
  // thread only adds and wakes, never locks.
  std::atomic<uint32_t> signal{0};
  std::optional<std::string> loadRequest;
  std::optional<int64_t> seekRequest;
  bool unload = false, quit = false, loaded = false;
  std::thread decoder;

  Impl() {
    for (int i = 0; i < ChunkCount; ++i) {
      chunks.push_back(std::make_unique<Chunk>());
      empty.enqueue(chunks.back().get());
    }
    decoder = std::thread([this] { Run(); });
  }

  ~Impl() {
    {
      std::lock_guard lock(mutex);
      quit = true;
    }
    Signal();
    decoder.join();
  }

  void Run() {
    std::unique_ptr<media::AudioStream> stream;
    int64_t decodeAt = 0;
    bool atEnd = true;
    // A track the decoder gave up on still ends where the audio thread reaches it, as a track played out does:
    // the end is owed until an empty marker chunk can be queued behind what was decoded.
    bool endOwed = false;
    uint64_t myEpoch = 0;
    for (uint32_t seen = signal.load();; signal.wait(seen), seen = signal.load()) {
      std::optional<std::string> load;
      std::optional<int64_t> seek;
      {
        std::lock_guard lock(mutex);
        if (quit) return;
        load = std::exchange(loadRequest, std::nullopt);
        seek = std::exchange(seekRequest, std::nullopt);
        if (std::exchange(unload, false)) stream.reset(), atEnd = true, endOwed = false;
      }
      if (completed.exchange(false) && onCompletion) onCompletion();
      try {
        if (load) {
          myEpoch = epoch.fetch_add(1) + 1;
          decodeAt = 0, atEnd = false, endOwed = false;
          stream.reset();  // a file that fails to open must not leave the previous one playing
          stream = std::make_unique<media::AudioStream>(*load, media::AudioFormats::Tracks);
        }
        if (seek) {
          myEpoch = epoch.fetch_add(1) + 1;
          decodeAt = *seek, atEnd = false, endOwed = false;
          if (!stream) throw std::runtime_error("the track could not be opened");
          if (*seek > 0)
            stream->Seek(static_cast<double>(*seek) / 48000.0);
          else
            stream->Seek(0);
        }
        Chunk* chunk = nullptr;
        while (stream && !atEnd && empty.try_dequeue(chunk)) {
          chunk->frames = static_cast<int>(stream->Read(chunk->samples.data(), ChunkFrames));
          chunk->epoch = myEpoch;
          chunk->start = decodeAt;
          decodeAt += chunk->frames;
          chunk->last = atEnd = chunk->frames < ChunkFrames;
          filled.enqueue(chunk);
        }
      } catch (const std::exception& e) {
        log::Warn("track stopped: {}", e.what());
        atEnd = true;
        endOwed = true;
      }
      Chunk* marker = nullptr;
      if (endOwed && empty.try_dequeue(marker)) {
        marker->frames = 0;
        marker->epoch = myEpoch;
        marker->start = decodeAt;
        marker->last = true;
        filled.enqueue(marker);
        endOwed = false;
      }
    }
  }

  void Request(std::optional<std::string> load, std::optional<int64_t> seek) {
    {
      std::lock_guard lock(mutex);
      if (load) loadRequest = std::move(load);
      if (seek) seekRequest = seek;
    }
    Signal();
  }

  void Signal() {
    signal.fetch_add(1);
    signal.notify_one();
  }

  // The audio thread's: a chunk goes back to the decoder, which may fill it.
  void HandBack(Chunk* chunk) {
    empty.enqueue(chunk);
    Signal();
  }
};

FilePlayer::FilePlayer(std::function<void()> onCompletion) : _impl(std::make_unique<Impl>()) {
  _impl->onCompletion = std::move(onCompletion);
}

FilePlayer::~FilePlayer() = default;

const std::string& FilePlayer::Id() const { return _impl->id; }

void FilePlayer::LoadFile(const std::string& uri) {
  std::string path = uri.rfind("file://", 0) == 0 ? uri.substr(7) : uri;
  Impl& s = *_impl;
  s.playing = false;
  s.ended = false;
  s.position = 0;
  try {
    s.totalFrames = static_cast<int64_t>(media::ProbeDuration(path, media::AudioFormats::Tracks) * 48000.0);
    s.loaded = true;
    s.Request(path, std::nullopt);
  } catch (const std::exception& e) {
    log::Warn("cannot play {}: {}", path, e.what());
    s.totalFrames = 0;
    s.loaded = false;
    {
      std::lock_guard lock(s.mutex);
      s.unload = true;
    }
    s.epoch.fetch_add(1);
    s.Signal();
  }
}

bool FilePlayer::Loaded() const { return _impl->loaded; }

void FilePlayer::Play() {
  Impl& s = *_impl;
  if (!s.loaded) return;
  if (s.ended.exchange(false)) {
    s.position = 0;
    s.Request(std::nullopt, 0);
  }
  s.playing = true;
}

void FilePlayer::Pause() { _impl->playing = false; }

void FilePlayer::Stop() {
  Impl& s = *_impl;
  s.playing = false;
  s.ended = false;
  s.position = 0;
  if (s.loaded) s.Request(std::nullopt, 0);
}

bool FilePlayer::IsPlaying() const { return _impl->playing.load(); }
float FilePlayer::GetTotalTime() const { return static_cast<float>(_impl->totalFrames) / 48000.0f; }
float FilePlayer::GetCurrentTime() const { return static_cast<float>(_impl->position.load()) / 48000.0f; }

void FilePlayer::Seek(float seconds) {
  Impl& s = *_impl;
  if (!s.loaded) return;
  auto frame = std::clamp<int64_t>(static_cast<int64_t>(static_cast<double>(seconds) * 48000.0), 0, s.totalFrames);
  s.ended = false;
  s.position = frame;
  s.Request(std::nullopt, frame);
}

void FilePlayer::MixInto(float* out, int frames) {
  Impl& s = *_impl;
  const uint64_t epoch = s.epoch.load();
  // Chunks of an earlier load or seek are handed back unplayed, playing or not.
  while (true) {
    if (s.current && s.current->epoch != epoch) s.HandBack(s.current), s.current = nullptr;
    if (s.current) break;
    Chunk* next = nullptr;
    if (!s.filled.try_dequeue(next)) break;
    s.current = next, s.currentAt = 0;
  }
  if (!s.playing.load()) return;
  int done = 0;
  while (done < frames) {
    if (!s.current) {
      Chunk* next = nullptr;
      if (!s.filled.try_dequeue(next)) return;  // the decoder is behind: a gap rather than a wait
      s.current = next, s.currentAt = 0;
      if (next->epoch != epoch) {
        s.HandBack(next), s.current = nullptr;
        continue;
      }
    }
    Chunk& c = *s.current;
    int n = std::min(frames - done, c.frames - s.currentAt);
    for (int i = 0; i < 2 * n; ++i) out[2 * done + i] += c.samples[2 * s.currentAt + i];
    done += n;
    s.currentAt += n;
    s.position.store(c.start + s.currentAt);
    if (s.currentAt >= c.frames) {
      bool last = c.last;
      s.current = nullptr;
      if (last) {
        s.playing = false;
        s.ended = true;
        s.completed = true;
      }
      s.HandBack(&c);
      if (last) return;
    }
  }
}

}  // namespace host::sound
