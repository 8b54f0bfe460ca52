/*
 * Keeps the application alive at quit time until registered savers finish. AddSaver and the host's
 * Quitting event meet in one GateState held in a host slot, and the first AddSaver is what
 * subscribes to that event. When the quit comes, each saver's finish runs first; if one is then
 * still busy, the quit is held and an Update phase polls until none is busy or the time limit is
 * reached.
 */
#include "app/shell/backkey/QuitGate.h"

#include "host/core/Host.h"
#include "host/core/Log.h"

#include <vector>

namespace QuitDialog {

namespace {

using SaverList = std::vector<std::pair<uint64_t, QuitGate::Saver>>;

struct GateState {
  // Shared with the savers' subscriptions, which may be dropped after the host's slots are gone.
  std::shared_ptr<SaverList> list = std::make_shared<SaverList>();
  SaverList& savers = *list;
  uint64_t nextId = 1;
  host::Subscription quitting;
  bool subscribed = false;
  host::Subscription waiting;
  bool holding = false;
  double waitedSeconds = 0;

  // ReleaseQuit runs only if holding was set, so a repeated call releases nothing more.
  void Release() {
    waiting.Reset();
    if (std::exchange(holding, false)) host::Host::Current().ReleaseQuit();
  }

  bool AnyBusy() const {
    for (const auto& [id, saver] : savers)
      if (saver.busy && saver.busy()) return true;
    return false;
  }

  void OnQuitting() {
    auto& running = host::Host::Current();
    // A saver may drop itself while finishing; walk a copy.
    auto snapshot = savers;
    for (auto& [id, saver] : snapshot) {
      try {
        if (saver.finish) saver.finish();
      } catch (const std::exception& e) {
        host::log::Error("Could not finish {} before quitting: {}", saver.name, e.what());
      }
    }
    // Asked only after the finish calls, since finish may be what starts the work. With nobody
    // busy the quit goes ahead unheld.
    if (!AnyBusy()) return;
    host::log::Info("Quitting once the last recording is saved");
    holding = true;
    running.HoldQuit();
    waitedSeconds = 0;
    waiting = running.AddPhase(host::Phase::Update, [this] {
      // Counts frame time, not wall time: at 0.02 s a frame, the 30 s limit takes about 1500
      // frames.
      waitedSeconds += host::Host::Current().Time().deltaTime;
      if (waitedSeconds >= QuitGate::MaxWaitSeconds) {
        host::log::Error("Quitting without waiting any longer for the save");
        Release();
      } else if (!AnyBusy()) {
        Release();
      }
    });
  }
};

GateState& State() {
  auto& state = host::Host::Current().Slot<GateState>();
  if (!std::exchange(state.subscribed, true))
    state.quitting = host::Host::Current().Quitting().Subscribe([&state] { state.OnQuitting(); });
  return state;
}

}  // namespace

host::Subscription QuitGate::AddSaver(Saver saver) {
  auto& state = State();
  uint64_t id = state.nextId++;
  state.savers.emplace_back(id, std::move(saver));
  // Removal goes by id because positions shift as other savers leave. The weak pointer makes a
  // late drop do nothing once the list is gone.
  return host::Subscription([id, weak = std::weak_ptr<SaverList>(state.list)] {
    if (auto list = weak.lock()) std::erase_if(*list, [id](const auto& entry) { return entry.first == id; });
  });
}

void QuitGate::RequestQuit() { host::Host::Current().Quit(); }

}  // namespace QuitDialog
