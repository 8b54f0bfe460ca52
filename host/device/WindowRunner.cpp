#include "host/core/Log.h"
#include "host/device/AppRunner.h"
#include "host/device/FramePacer.h"
#include "host/device/Window.h"
#include "host/device/audio/AudioDevice.h"
#include "host/ui/Ui.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace host::device {
namespace {

// Seconds since the process started, from the kernel's record of its start (10 ms steps); the start-up
// budget counts from there, before any of our code ran.
double SecondsSinceProcessStart() {
  std::ifstream statFile("/proc/self/stat"), uptimeFile("/proc/uptime");
  std::string stat((std::istreambuf_iterator<char>(statFile)), {});
  double uptime = 0;
  uptimeFile >> uptime;
  // Field 22 is the start time; the command name before it may hold spaces, so count after its ')'.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  return uptime - std::stod(field.empty() ? "0" : field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Frames at the host's rate, slower while nothing is painted. Between frames the loop sleeps in the
// window's event wait, so input wakes it and is dispatched at once; the window is painted only where the
// interface repainted.
void RunWindowLoop(Host& host, Window& window) {
  ClockSource& clock = host.Clock();
  double next = clock.Seconds();
  int framesAfterQuit = 0;
  bool shown = false, input = false;
  FramePacer pacer;
  while (framesAfterQuit < QuitFrames) {
    double now = clock.Seconds();
    if (now < next) {
      if (window.Pump(next - now)) {
        input = true;
        // What the input started is drawn in the next full-rate frame, not an idle interval later.
        next = std::min(next, now + 1.0 / host.TargetFrameRate());
      }
      continue;
    }
    host.RunFrame();
    auto& ui = ui::Ui::Get();
    bool painted = !ui.Damage().empty() || window.NeedsWholeFrame();
    if (painted) {
      window.Present(ui.Frame(), ui.Damage());
      if (!std::exchange(shown, true)) log::Info("First picture {:.2f} s after start", SecondsSinceProcessStart());
    }
    pacer.FrameDone(painted || std::exchange(input, false));
    // After a stall (a long load, a debugger) the loop starts afresh instead of racing to catch up.
    next = std::max(next + pacer.Interval(host.TargetFrameRate()), now);
    if (host.QuitRequested() && !host.QuitHeld()) ++framesAfterQuit;
  }
}

}  // namespace

int RunInWindow(const Options& options, const BootFunction& boot) {
  Host host;
  std::unique_ptr<Window> window;
  try {
    window = Window::Open({options.screen, options.dpi});
  } catch (const NoDisplayError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rondix: %s\n", e.what());
    return 1;
  }
  try {
    PrepareHost(options, window->Screen());
    ui::SetClipboard(window->Clipboard());
    boot(options);
  } catch (const std::exception& e) {
    // Nothing to show and nothing to play: say why in the terminal that started us.
    std::fprintf(stderr, "rondix: could not start: %s\n", e.what());
    return 1;
  }
  // After boot: the sound system sets the host's audio source, which may not change once the device runs.
  AudioDevice audio([&host](float* interleaved, int frames) { host.RenderAudio(interleaved, frames); });
  RunWindowLoop(host, *window);
  return 0;
}

}  // namespace host::device
