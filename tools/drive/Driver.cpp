#include "tools/drive/Driver.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/device/OpenUrl.h"
#include "host/io/Http.h"
#include "host/render/Surface.h"
#include "host/scene/Scene.h"
#include "host/ui/Ui.h"
#include "kits/localization-kit/LocalizationManager.h"
#include "tools/drive/Script.h"
#include "tools/drive/WavWriter.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

namespace rondix::drive {
namespace {

using host::ui::PixelRect;
using host::ui::VisibleNode;

// The finger a script moves: a real touch, not the mouse.
constexpr int Finger = 1;
// Back keys on one unchanged screen after which the monkey says it is stuck there.
constexpr long StuckBackKeys = 40;

// A command that could not do what it says.
struct Failure {
  std::string reason;
};

class Driver {
 public:
  Driver(const DriveSettings& settings, std::ostream& out)
      : _clock(new host::SimulatedClock(settings.wallClockStart.value_or(host::SystemClock().WallMillis()))),
        _host(std::unique_ptr<host::ClockSource>(_clock)),
        _out(out) {
    if (settings.audioOut) _wav.emplace(*settings.audioOut, host::Host::AudioRate, 2);
    _baseline = host::log::EscapedErrorCount();
    // The log counts an escaped error before it writes the line, so the first line written once the count
    // has grown is the error's own. Lines may come from any thread.
    _listener = host::log::AddListener([this](host::log::Level, std::string_view line) {
      std::lock_guard lock(_escapedMutex);
      if (host::log::EscapedErrorCount() > _baseline && _escapedMessage.empty()) _escapedMessage = line;
    });
  }
  ~Driver() { host::log::RemoveListener(_listener); }

  int64_t AudioFrames() const { return _audioFrames; }

  void Frame() {
    PaceToRealTime();
    _clock->Advance(1.0 / FramesPerSecond);
    _host.RunFrame();
    _host.RenderAudio(_block.data(), AudioFramesPerFrame);
    if (_wav) _wav->Write(_block.data(), AudioFramesPerFrame);
    _audioFrames += AudioFramesPerFrame;
  }

  void Frames(double seconds) {
    for (long n = std::lround(seconds * FramesPerSecond); n > 0; --n) Frame();
  }

  // The reason of the first error that escaped since the last call, if one did.
  std::optional<std::string> TakeEscapedError() {
    std::lock_guard lock(_escapedMutex);
    long count = host::log::EscapedErrorCount();
    if (count == _baseline) return std::nullopt;
    _baseline = count;
    std::string message = std::exchange(_escapedMessage, {});
    return "an error escaped into the frame loop: " + (message.empty() ? std::string("(no message)") : message);
  }

  void Run(const Command& c) {
    using Kind = Command::Kind;
    switch (c.kind) {
      case Kind::Wait:
        Frames(c.numbers[0]);
        break;
      case Kind::Until:
      case Kind::Gone:
        WaitFor(c.target, c.kind == Kind::Until, c.numbers[0]);
        break;
      case Kind::Tap: {
        auto [x, y] = Point(Find(c.target).rect, 0.5, 0.5);
        _host.Dispatch(host::PointerDown{Finger, x, y});
        Frame();
        _host.Dispatch(host::PointerUp{Finger, x, y});
        Frame();
        break;
      }
      case Kind::Drag:
        Drag(c);
        break;
      case Kind::Type:
        _host.Dispatch(host::TextInput{c.argument});
        Frame();
        break;
      case Kind::Back:
        _host.Dispatch(host::KeyDown{host::Key::Escape});
        Frame();
        break;
      case Kind::Console:  // the debug console's key
        _host.Dispatch(host::KeyDown{host::Key::F12});
        Frame();
        break;
      case Kind::Focus:
        _host.SetFocus(c.on);
        Frame();
        break;
      case Kind::Network:
        host::io::SetNetworkReachable(c.on);
        Frame();
        break;
      case Kind::Shot:
        Shot(c.argument);
        break;
      case Kind::Dump:
        Dump(c.argument);
        break;
      case Kind::Monkey:
        Monkey(static_cast<uint32_t>(c.numbers[0]), static_cast<long>(c.numbers[1]));
        break;
      case Kind::Memory:
        _out << "memory " << ResidentKilobytes() << " kB" << std::endl;
        break;
    }
  }

  // The text keys the screens asked for that no language file has, each shown as its raw key; a run that
  // met one fails, so that every key the templates use is known to exist in English.
  std::optional<std::string> MissingTexts() const {
    auto* manager = QUV::Kit::LocalizationKit::LocalizationManager::Instance();
    if (!manager || manager->MissingKeys().empty()) return std::nullopt;
    return fmt::format("texts without a value in any language file: {}", fmt::join(manager->MissingKeys(), ", "));
  }

  void Quit() {
    _host.Quit();
    for (int i = 0; i < host::device::QuitFrames; ++i) {
      Frame();
      while (_host.QuitHeld()) Frame();
    }
    if (_wav) _wav->Close();
  }

 private:
  // While a request or background work is under way, simulated time may not outrun the work.
  void PaceToRealTime() {
    if (!_host.Queue().Busy()) {
      _pacing = false;
      return;
    }
    if (!_pacing) {
      _pacing = true;
      _realAnchor = _real.Seconds();
      _simulatedAnchor = _clock->Seconds();
      return;
    }
    // A transfer that ends early wakes the wait, so its result is taken up in the next frame; simulated time
    // then runs at most a frame ahead of the real. Other work (a decode) is waited for by the clock alone.
    auto ahead = [&] { return (_clock->Seconds() - _simulatedAnchor) - (_real.Seconds() - _realAnchor); };
    if (ahead() > 0 && host::io::WaitForHttpResult(ahead())) return;
    if (double rest = ahead(); rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
  }

  static std::pair<float, float> Point(const PixelRect& r, double fx, double fy) {
    return {static_cast<float>(r.x + fx * r.width), static_cast<float>(r.y + fy * r.height)};
  }

  VisibleNode Find(const std::string& target) {
    auto node = host::ui::Ui::Get().FindTarget(target);
    if (!node) throw Failure{target + " is not on screen"};
    return *node;
  }

  void WaitFor(const std::string& target, bool present, double timeout) {
    for (long frame = 0, limit = std::lround(timeout * FramesPerSecond);; ++frame) {
      if (host::ui::Ui::Get().FindTarget(target).has_value() == present) return;
      if (frame >= limit)
        throw Failure{
            fmt::format("{} {} after {} s", target, present ? "did not appear" : "is still on screen", timeout)};
      Frame();
    }
  }

  void Drag(const Command& c) {
    auto rect = Find(c.target).rect;
    const auto& n = c.numbers;
    auto at = [&](double t) { return Point(rect, n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t); };
    auto [x0, y0] = at(0);
    _host.Dispatch(host::PointerDown{Finger, x0, y0});
    long steps = std::max(1L, std::lround(n[4] * FramesPerSecond));
    for (long i = 1; i <= steps; ++i) {
      Frame();
      auto [x, y] = at(static_cast<double>(i) / steps);
      _host.Dispatch(host::PointerMove{Finger, x, y});
    }
    Frame();
    auto [x1, y1] = at(1);
    _host.Dispatch(host::PointerUp{Finger, x1, y1});
    Frame();
  }

  // Random use by someone who cannot read: taps on whatever can be touched, drags anywhere, the back key,
  // focus and network coming and going, pauses. The same seed gives the same actions on the same screens.
  void Monkey(uint32_t seed, long actions) {
    std::mt19937 random(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    auto any = [&](float limit) { return std::uniform_real_distribution<float>(0, limit)(random); };
    const auto& screen = _host.Screen();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    bool online = true, focused = true;
    // What the back key left on screen, and how many back keys in a row left just that.
    std::string seen;
    long backsOnSeen = 0;
    for (long i = 0; i < actions; ++i) {
      const double roll = std::uniform_real_distribution<double>(0, 1)(random);
      if (roll < 0.55) {
        std::vector<VisibleNode> targets;
        const auto visible = host::ui::Ui::Get().VisibleNodes();
        // The monkey stays: it never confirms the question that ends the application.
        const bool quitAsked = std::any_of(visible.begin(), visible.end(), [](auto& n) { return n.text == "Quit"; });
        for (auto& n : visible)
          if (n.interactable && n.rect.width > 0 && n.rect.height > 0 && !(quitAsked && n.name == "DialogConfirm"))
            targets.push_back(n);
        auto [x, y] =
            targets.empty()
                ? std::pair{any(w), any(h)}
                : Point(targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random)].rect, 0.5, 0.5);
        _host.Dispatch(host::PointerDown{Finger, x, y});
        Frame();
        _host.Dispatch(host::PointerUp{Finger, x, y});
        Frame();
      } else if (roll < 0.7) {
        const float x0 = any(w), y0 = any(h), x1 = any(w), y1 = any(h);
        const int steps = 2 + static_cast<int>(any(20));
        _host.Dispatch(host::PointerDown{Finger, x0, y0});
        for (int k = 1; k <= steps; ++k) {
          Frame();
          const float t = static_cast<float>(k) / static_cast<float>(steps);
          _host.Dispatch(host::PointerMove{Finger, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t});
        }
        _host.Dispatch(host::PointerUp{Finger, x1, y1});
        Frame();
      } else if (roll < 0.78) {
        _host.Dispatch(host::KeyDown{host::Key::Escape});
        Frame();
        // A person sends the back key a few times at most before giving up on a screen.
        if (std::string now = ScreensShown(); now != seen) {
          seen = std::move(now);
          backsOnSeen = 0;
        } else if (++backsOnSeen == StuckBackKeys) {
          std::cout << "monkey: still on " << seen << " after " << StuckBackKeys << " back keys, at action " << i + 1
                    << std::endl;
        }
      } else if (roll < 0.8) {
        _host.Dispatch(host::TextInput{"take " + std::to_string(i)});
        Frame();
      } else if (roll < 0.82) {
        focused = !focused;
        _host.SetFocus(focused);
        Frame();
      } else if (roll < 0.84) {
        online = !online;
        host::io::SetNetworkReachable(online);
        Frame();
      } else {
        Frames(chance(0.2) ? any(3) : any(0.4));
      }
      if (auto escaped = TakeEscapedError()) throw Failure{fmt::format("after action {}: {}", i, *escaped)};
      if ((i + 1) % 1000 == 0) std::cout << "monkey: after " << i + 1 << " actions: " << ScreensShown() << std::endl;
      // The quit dialog's confirm button was found: the person left, which ends the run as closing would.
      if (_host.QuitRequested()) {
        std::cout << "monkey: the application was quit after " << i + 1 << " actions\n";
        break;
      }
    }
    host::io::SetNetworkReachable(true);
    _host.SetFocus(true);
  }

  // The kernel's count of this process's resident memory, so that a long script can watch it grow.
  static long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.starts_with("VmRSS:")) return std::strtol(line.c_str() + 6, nullptr, 10);
    throw Failure{"the kernel does not report this process's resident memory"};
  }

  // The names of the screens on show, bottom first: the scenes' roots that paint something.
  static std::string ScreensShown() {
    std::vector<std::string> roots;
    for (const auto& scene : host::SceneManager::Get().Scenes())
      for (size_t r = 0; r < scene->RootCount(); ++r)
        if (scene->Root(r).ActiveInHierarchy()) roots.push_back(scene->Root(r).Name());
    std::vector<std::string> shown;
    for (const auto& n : host::ui::Ui::Get().VisibleNodes())
      if (std::ranges::find(roots, n.name) != roots.end() && std::ranges::find(shown, n.name) == shown.end())
        shown.push_back(n.name);
    return shown.empty() ? std::string("nothing") : fmt::format("{}", fmt::join(shown, ", "));
  }

  void Shot(const std::string& file) {
    auto frame = host::ui::Ui::Get().Frame();
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) throw Failure{"nothing has been painted yet"};
    std::vector<uint32_t> copy(static_cast<size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y)
      std::copy_n(frame.pixels + static_cast<size_t>(y) * frame.stride, frame.width,
                  copy.begin() + static_cast<ptrdiff_t>(y) * frame.width);
    try {
      host::render::Surface::Wrap(copy.data(), frame.width, frame.height, frame.width * 4)->WritePng(file);
    } catch (const host::IoError& e) {
      throw Failure{e.what()};
    }
  }

  void Dump(const std::string& file) {
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    for (const auto& n : host::ui::Ui::Get().VisibleNodes())
      nodes.push_back({{"name", n.name},
                       {"text", n.text},
                       {"rect", {{"x", n.rect.x}, {"y", n.rect.y}, {"width", n.rect.width}, {"height", n.rect.height}}},
                       {"interactable", n.interactable}});
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << nodes.dump(2) << '\n';
    if (!out) throw Failure{"cannot write " + file};
  }

  host::SimulatedClock* _clock;  // owned by the host
  host::Host _host;
  std::ostream& _out;
  host::SystemClock _real;
  std::optional<WavWriter> _wav;
  std::vector<float> _block = std::vector<float>(2 * AudioFramesPerFrame);
  int64_t _audioFrames = 0;
  bool _pacing = false;
  double _realAnchor = 0, _simulatedAnchor = 0;
  int _listener = 0;
  std::mutex _escapedMutex;
  long _baseline = 0;  // escaped errors already reported
  std::string _escapedMessage;
};

}  // namespace

int Drive(std::string_view script, const DriveSettings& settings) {
  std::ostream& out = settings.out ? *settings.out : std::cout;
  std::ostream& err = settings.err ? *settings.err : std::cerr;
  auto fail = [&](const std::string& where, const std::string& reason) {
    err << "rondix-drive: " << where << ": " << reason << std::endl;
    return 1;
  };
  std::vector<Command> commands;
  try {
    commands = ParseScript(script);
  } catch (const ScriptError& e) {
    return fail("line " + std::to_string(e.Line()), e.Reason());
  }
  std::optional<Driver> driver;
  try {
    driver.emplace(settings, out);
  } catch (const std::exception& e) {
    return fail("start", e.what());
  }
  auto& options = settings.options;
  host::ScreenInfo screen;
  auto size = options.screen.value_or(host::device::ScreenSize{540, 1080});
  screen.width = screen.safeWidth = size.width;
  screen.height = screen.safeHeight = size.height;
  int status = 0;
  try {
    host::device::PrepareHost(options, screen);
    // A script may tap a link: the address is noted, and no browser starts.
    host::device::SetOpenerForHost([](const std::string& argument) {
      host::log::Info("rondix-drive: would open {}", argument);
      return true;
    });
    if (settings.boot) settings.boot(options);
    driver->Frame();  // the first picture, before anyone could act on it
  } catch (const std::exception& e) {
    status = fail("start", e.what());
  }
  if (auto escaped = driver->TakeEscapedError(); !status && escaped) status = fail("start", *escaped);

  for (size_t i = 0; i < commands.size() && status == 0; ++i) {
    const Command& c = commands[i];
    out << '@' << driver->AudioFrames() << ' ' << c.source << std::endl;
    std::string where = "line " + std::to_string(c.line);
    try {
      driver->Run(c);
    } catch (const Failure& f) {
      status = fail(where, f.reason);
    } catch (const std::exception& e) {
      status = fail(where, e.what());
    }
    if (auto escaped = driver->TakeEscapedError(); !status && escaped) status = fail(where, *escaped);
  }
  auto missingTexts = [&](const std::string& where) {
    auto missing = driver->MissingTexts();
    if (!missing || status) return;
    if (settings.requireTexts)
      status = fail(where, *missing);
    else
      err << "rondix-drive: " << where << ": " << *missing << std::endl;
  };
  missingTexts("end");
  try {
    driver->Quit();
  } catch (const std::exception& e) {
    if (!status) status = fail("quit", e.what());
  }
  if (auto escaped = driver->TakeEscapedError(); !status && escaped) status = fail("quit", *escaped);
  if (settings.requireTexts) missingTexts("quit");
  return status;
}

}  // namespace rondix::drive
