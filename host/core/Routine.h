#pragma once
// Routine: a C++20 coroutine advanced by the frame loop. It is lazy until started; starting runs its first
// step inside the call. It awaits NextFrame(), Seconds(s), RealSeconds(s), Until(condition) or another
// Routine (which then runs nested, its first step at once). Its parameters are values, and it is never a
// capturing lambda: the frame outlives the call that made it.
//
// A started routine belongs to a RoutineScheduler entry; its owner (a component) stops it when it is
// deactivated or destroyed. Stopping a routine from inside itself takes effect at its next suspension.
#include "host/core/Clock.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace host {

class RoutineScheduler;

namespace detail {

// What the innermost running routine of a chain waits for.
struct Wait {
  enum class Kind { None, NextFrame, GameTime, RealTime, Condition };
  Wait() = default;
  explicit Wait(Kind k, uint64_t onFrame = 0) : kind(k), frame(onFrame) {}
  Kind kind = Kind::None;
  uint64_t frame = 0;
  double until = 0;
  std::function<bool()> condition;
};

// State shared by a started chain of nested routines.
struct Chain {
  RoutineScheduler* scheduler = nullptr;
  std::coroutine_handle<> current;  // the innermost suspended routine, resumed when the wait holds
  Wait wait;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
  std::string name;
};

}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    detail::Chain* chain = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool done = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(_handle); }
  bool Done() const { return !_handle || _handle.promise().done; }
  // Frees the frame: the routine, and any routine nested in it, stops without running further.
  void Reset();

  // Awaiting a routine runs it nested: its first step at once, the awaiter resuming when it ends. An error
  // that escapes it rethrows in the awaiter. Awaiting an lvalue leaves its ownership with the caller.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.promise().done; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().chain = parent.promise().chain;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  Awaiter operator co_await() & noexcept { return Awaiter{_handle}; }

  struct OwningAwaiter;
  OwningAwaiter operator co_await() && noexcept;

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : _handle(h) {}
  Handle Release() { return std::exchange(_handle, nullptr); }
  Handle _handle;
};

struct Routine::OwningAwaiter : Routine::Awaiter {
  Routine owned;
};

inline Routine::OwningAwaiter Routine::operator co_await() && noexcept {
  Handle h = _handle;
  return OwningAwaiter{{h}, std::move(*this)};
}

// --- waits -------------------------------------------------------------------------------------------------

namespace detail {
struct WaitAwaiter {
  Wait wait;
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the next frame.
detail::WaitAwaiter NextFrame();
// Resumes once `seconds` of game time have passed; a wait of zero or less still yields one frame.
detail::WaitAwaiter Seconds(double seconds);
// The same in real time, which goes on while the game is paused.
detail::WaitAwaiter RealSeconds(double seconds);
// Resumes on the first frame the condition holds. No frame passes if it already holds.
detail::WaitAwaiter Until(std::function<bool()> condition);

// --- scheduler ---------------------------------------------------------------------------------------------

// Identifies a started routine; a stale id is harmless.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameTime& time) : _time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the first step now. Returns an id even when the routine ended inside the call.
  RoutineId Start(Routine routine, std::string name = {});
  // Stops a running routine; from inside itself it stops at its next suspension. Unknown ids are ignored.
  void Stop(RoutineId id);
  bool IsRunning(RoutineId id) const;
  // Advances every routine whose wait holds, in the order they were started.
  void Tick();
  size_t Count() const;
  const FrameTime& Time() const { return _time; }

 private:
  struct Entry {
    uint64_t id;
    Routine::Handle root;
    detail::Chain chain;
  };
  bool Ready(const detail::Wait& w) const;
  void Resume(Entry& e);
  void Finish(Entry& e);
  Entry* Find(uint64_t id) const;
  void Compact();

  const FrameTime& _time;
  std::vector<std::unique_ptr<Entry>> _entries;  // in start order
  std::unordered_map<uint64_t, Entry*> _index;
  uint64_t _nextId = 1;
  int _depth = 0;  // entries are freed only when no call of ours is on the stack
};

}  // namespace host
