#pragma once
// A host on a simulated clock with a scene, for tests of services that run routines and jobs. Frames are
// 1/60 s of simulated time; while HTTP requests are under way no frame runs faster than real time, as
// rondix-drive does, so time-outs are simulated but answers are real.
#include "host/core/Host.h"
#include "host/io/Http.h"
#include "host/scene/Scene.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace rondix::test {

struct Anchor : host::Component {};

class SimulatedHost {
 public:
  SimulatedHost() {
    host::SceneManager::Get().Register(
        "Test", [this](host::Scene& s) { anchor = &s.AddRoot("Anchor").AddComponent<Anchor>(); });
    scene = &host::SceneManager::Get().LoadNow("Test");
  }

  void Frame(double dt = 1.0 / 60) {
    clock->Advance(dt);
    host.RunFrame();
  }
  // Runs frames until the condition holds or `seconds` of simulated time pass; true when it held.
  bool RunUntil(const std::function<bool()>& condition, double seconds = 60) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (condition()) return true;
      if (host::io::HttpRequestsUnderWay() > 0)
        host::io::WaitForHttpResult(1.0 / 60);
      else if (host.Queue().Busy())  // work under way on another thread: leave it a moment each frame
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame();
    }
    return condition();
  }
  void RunFor(double seconds) {
    RunUntil([] { return false; }, seconds);
  }

  host::SimulatedClock* clock = new host::SimulatedClock();
  host::Host host{std::unique_ptr<host::ClockSource>(clock)};
  host::Scene* scene = nullptr;
  Anchor* anchor = nullptr;
};

}  // namespace rondix::test
