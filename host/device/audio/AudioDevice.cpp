/*
 * Plays what a render function produces, through an SDL audio device when one can be opened and by
 * calling the function on a timer thread when none can. TryOpen runs first in the constructor,
 * before the timer thread exists, and later only from Run on that thread. While a device is open
 * SDL pulls blocks through Callback and Run just checks its status; after a loss Run closes it and
 * renders into a scratch buffer until a retry succeeds. The destructor sets quit under the mutex,
 * then joins the thread.
 */
#include "host/device/audio/AudioDevice.h"

#include "host/core/Log.h"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host::device {
namespace {
constexpr auto RetryEvery = std::chrono::seconds(3);
constexpr auto CheckEvery = std::chrono::milliseconds(250);

// SDL's dummy and disk drivers open without trouble yet play nothing, so they count as no device.
bool IsRealDriver(const char* name) {
  return name && std::strcmp(name, "dummy") != 0 && std::strcmp(name, "disk") != 0;
}
}  // namespace

struct AudioDevice::Impl {
  RenderFunction render;
  SDL_AudioDeviceID device = 0;
  std::atomic<bool> hasDevice{false};
  bool subsystem = false;
  bool saidMissing = false;
  std::mutex mutex;
  std::condition_variable wake;
  bool quit = false;
  std::thread timer;

  static void Callback(void* self, Uint8* stream, int bytes) {
    auto* impl = static_cast<Impl*>(self);
    // A frame is two floats, 8 bytes, so a buffer of 2048 bytes asks for 256 frames.
    impl->render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
  }

  // Without a card or a sound server the system's sound library fills the terminal with errors while SDL
  // probes it, so the device is taken as missing before SDL is asked.
  static bool AnyOutputCouldExist() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists("/dev/snd", ec)) return true;
    if (const char* dir = std::getenv("XDG_RUNTIME_DIR"))
      for (const char* socket : {"pulse/native", "pipewire-0"})
        if (fs::exists(fs::path(dir) / socket, ec)) return true;
    return std::getenv("PULSE_SERVER") != nullptr;
  }

  bool TryOpen() {
    if (!subsystem && !AnyOutputCouldExist()) return Missing("no sound card or sound server");
    if (!subsystem) subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem) return Missing(SDL_GetError());
    if (!IsRealDriver(SDL_GetCurrentAudioDriver())) return Missing("no sound driver");
    SDL_AudioSpec want{}, have{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = BlockFrames;
    want.callback = Callback;
    want.userdata = this;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if the card differs
    if (device == 0) return Missing(SDL_GetError());
    // SDL opens a device paused; the callback starts to run only from here.
    SDL_PauseAudioDevice(device, 0);
    hasDevice = true;
    saidMissing = false;
    log::Info("sound: playing on the {} driver", SDL_GetCurrentAudioDriver());
    return true;
  }

  bool Missing(const char* why) {
    if (!saidMissing) log::Warn("sound: no audio device ({}); keeping time silently", why ? why : "unknown");
    saidMissing = true;
    return false;
  }

  void Close() {
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    hasDevice = false;
  }

  // Renders at the real rate while there is no card, watches the card while there is one.
  void Run() {
    std::vector<float> scratch(2 * BlockFrames);
    using Clock = std::chrono::steady_clock;
    auto nextBlock = Clock::now();
    auto nextRetry = Clock::now() + RetryEvery;
    // 256 frames at 48000 Hz last 5,333,333 ns; multiplying before dividing keeps the result from
    // truncating to zero.
    const auto block = std::chrono::nanoseconds(1'000'000'000LL * BlockFrames / SampleRate);
    std::unique_lock lock(mutex);
    while (!quit) {
      if (hasDevice) {
        wake.wait_for(lock, CheckEvery, [this] { return quit; });
        if (quit) break;
        if (SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) {
          log::Warn("sound: the audio device was lost; keeping time silently");
          // The loss has just been logged, so the failing retries that follow stay quiet.
          saidMissing = true;
          Close();
          nextBlock = Clock::now();
          nextRetry = Clock::now() + RetryEvery;
        }
        continue;
      }
      auto now = Clock::now();
      // nextBlock advances by whole blocks and not from now, so a late wake-up renders each block
      // that fell due and the music loses no time.
      while (nextBlock <= now) {
        render(scratch.data(), BlockFrames);
        nextBlock += block;
      }
      if (now >= nextRetry) {
        nextRetry = now + RetryEvery;
        if (TryOpen()) continue;
      }
      wake.wait_until(lock, nextBlock, [this] { return quit; });
    }
  }
};

AudioDevice::AudioDevice(RenderFunction render) : _impl(std::make_unique<Impl>()) {
  _impl->render = std::move(render);
  _impl->TryOpen();
  _impl->timer = std::thread([impl = _impl.get()] { impl->Run(); });
}

AudioDevice::~AudioDevice() {
  {
    std::lock_guard lock(_impl->mutex);
    _impl->quit = true;
  }
  _impl->wake.notify_all();
  // The thread must be gone before Close, which changes the device id that Run also uses.
  _impl->timer.join();
  _impl->Close();
  if (_impl->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::HasDevice() const { return _impl->hasDevice.load(); }

}  // namespace host::device
