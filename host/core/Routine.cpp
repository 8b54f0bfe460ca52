/*
 * Runs coroutines in steps, each step lasting until the chain suspends on a wait or its root ends.
 * Start wraps the root frame in an entry and runs its first step; a wait awaiter records in the
 * entry's chain what to wait for, and Tick resumes the entries whose wait holds. Finish destroys
 * the frame at once, while Compact drops the entry later.
 */
#include "host/core/Routine.h"

#include "host/core/Log.h"

#include <algorithm>

namespace host {

// A nested routine hands control straight to its awaiter, within the same resume() call, and the
// chain then points at the awaiter instead of the ended child. A root has no continuation: it
// marks the chain finished, and the no-op handle returns control to Resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  p.done = true;
  if (p.continuation) {
    if (p.chain) p.chain->current = p.continuation;
    return p.continuation;
  }
  if (p.chain) p.chain->finished = true;
  return std::noop_coroutine();
}

void Routine::Reset() {
  if (_handle) {
    _handle.destroy();
    _handle = nullptr;
  }
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  Chain* chain = h.promise().chain;
  if (!chain) return;  // a routine resumed by hand, outside any scheduler: it simply stays suspended
  chain->current = h;
  chain->wait = std::move(wait);
  // Ready needs a higher count than this one: a wait made in frame 7 holds from frame 8.
  if (chain->wait.kind == Wait::Kind::NextFrame && chain->scheduler)
    chain->wait.frame = chain->scheduler->Time().frameCount;
}
}  // namespace detail

detail::WaitAwaiter NextFrame() { return {detail::Wait(detail::Wait::Kind::NextFrame)}; }

// A timed wait carries its duration; the scheduler turns it into a deadline once the routine has suspended.
detail::WaitAwaiter Seconds(double seconds) {
  detail::Wait w(detail::Wait::Kind::GameTime);
  w.until = seconds;  // relative until suspension
  return {std::move(w)};
}

detail::WaitAwaiter RealSeconds(double seconds) {
  detail::Wait w(detail::Wait::Kind::RealTime);
  w.until = seconds;
  return {std::move(w)};
}

detail::WaitAwaiter Until(std::function<bool()> condition) {
  // Checked in the caller, so an error thrown here reaches the routine itself; one thrown by a
  // later check in Tick ends the routine.
  bool holds = condition && condition();
  detail::Wait w(detail::Wait::Kind::Condition);
  w.condition = std::move(condition);
  return {std::move(w), holds};
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : _entries)
    if (e->root) e->root.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  auto it = _index.find(id);
  return it == _index.end() ? nullptr : it->second;
}

// Until this runs at depth zero, finished entries can still be found by id, which is why callers
// of Find also test finished.
void RoutineScheduler::Compact() {
  if (_depth != 0) return;
  std::erase_if(_entries, [this](auto& x) {
    if (!x->chain.finished) return false;
    _index.erase(x->id);
    return true;
  });
}

namespace {
struct Depth {
  int& d;
  explicit Depth(int& depth) : d(depth) { ++d; }
  ~Depth() { --d; }
};
}  // namespace

RoutineId RoutineScheduler::Start(Routine routine, std::string name) {
  Routine::Handle h = routine.Release();
  RoutineId id{_nextId++};
  if (!h) return id;
  auto entry = std::make_unique<Entry>(Entry{id.value, h, {}});
  entry->chain.scheduler = this;
  entry->chain.current = h;
  entry->chain.name = std::move(name);
  // Set before the first step, since the awaiters reach the scheduler through it. The entry is on
  // the heap, so this address holds when _entries grows.
  h.promise().chain = &entry->chain;
  Entry& e = *entry;
  _index[id.value] = &e;
  _entries.push_back(std::move(entry));
  {
    Depth depth(_depth);
    Resume(e);
  }
  Compact();
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  Entry* e = Find(id.value);
  if (!e || e->chain.finished) return;
  // A frame must not be destroyed while it executes; Resume acts on the flag once the routine
  // suspends.
  if (e->chain.running) {
    e->chain.stopRequested = true;
    return;
  }
  {
    Depth depth(_depth);
    Finish(*e);
  }
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  Entry* e = Find(id.value);
  return e && !e->chain.finished;
}

size_t RoutineScheduler::Count() const {
  return std::count_if(_entries.begin(), _entries.end(), [](auto& e) { return !e->chain.finished; });
}

bool RoutineScheduler::Ready(const detail::Wait& w) const {
  switch (w.kind) {
    case detail::Wait::Kind::None:
      return true;
    case detail::Wait::Kind::NextFrame:
      return _time.frameCount > w.frame;
    case detail::Wait::Kind::GameTime:
      return _time.time >= w.until;
    case detail::Wait::Kind::RealTime:
      return _time.realtimeSinceStartup >= w.until;
    case detail::Wait::Kind::Condition:
      return w.condition();
  }
  return true;
}

void RoutineScheduler::Resume(Entry& e) {
  auto& chain = e.chain;
  chain.running = true;
  chain.wait = {};
  chain.current.resume();
  chain.running = false;
  // Turn relative durations into deadlines now that the routine has suspended.
  if (chain.wait.kind == detail::Wait::Kind::GameTime) {
    // At game time 10, Seconds(0.5) gets the deadline 10.5; zero or less becomes a wait for the
    // next frame.
    double d = chain.wait.until;
    chain.wait.until = _time.time + d;
    if (d <= 0) chain.wait = detail::Wait(detail::Wait::Kind::NextFrame, _time.frameCount);
  } else if (chain.wait.kind == detail::Wait::Kind::RealTime) {
    double d = chain.wait.until;
    chain.wait.until = _time.realtimeSinceStartup + d;
    if (d <= 0) chain.wait = detail::Wait(detail::Wait::Kind::NextFrame, _time.frameCount);
  }
  if (chain.finished) {
    // Errors of nested routines rethrow in their awaiter, so only what escapes the root is logged
    // here. It is read before Finish destroys the promise.
    if (auto err = e.root.promise().error)
      log::EscapedError(chain.name.empty() ? "routine" : "routine " + chain.name, err);
    Finish(e);
  } else if (chain.stopRequested) {
    Finish(e);
  }
}

// Both finished and the null root are set before the destroy, so a destructor that stops this same
// routine finds nothing left to do. Callers hold a Depth, or a Start or Stop in such a destructor
// would free the entry in use.
void RoutineScheduler::Finish(Entry& e) {
  e.chain.finished = true;
  if (e.root) {
    auto root = std::exchange(e.root, nullptr);
    root.destroy();  // may run destructors that start or stop other routines
  }
}

void RoutineScheduler::Tick() {
  {
    Depth depth(_depth);
    // Routines started during this tick wait for the next one: only those present now are considered.
    std::vector<uint64_t> ids;
    ids.reserve(_entries.size());
    for (auto& e : _entries)
      if (!e->chain.finished) ids.push_back(e->id);
    // Each id is looked up afresh because a resumed routine may stop others or grow _entries,
    // which would invalidate an iterator.
    for (uint64_t id : ids) {
      Entry* e = Find(id);
      if (!e || e->chain.finished) continue;
      bool ready = false;
      try {
        ready = Ready(e->chain.wait);
      } catch (...) {
        log::EscapedError("routine condition", std::current_exception());
        Finish(*e);
        continue;
      }
      if (ready) Resume(*e);
    }
  }
  Compact();
}

}  // namespace host
