#pragma once
// Event<Args...>: subscribers are called in the order they subscribed. Raising walks a snapshot, so a
// handler may subscribe, unsubscribe others or destroy the event's owner; a handler removed meanwhile is
// skipped. An error escaping one handler is logged and the others still run.
#include "host/core/Log.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace host {

// Unsubscribes when dropped. Movable; Reset() unsubscribes early.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _cancel = std::exchange(other._cancel, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto cancel = std::exchange(_cancel, nullptr)) cancel();
  }
  explicit operator bool() const { return static_cast<bool>(_cancel); }

 private:
  std::function<void()> _cancel;
};

template <class... Args>
class Event {
  struct Handler {
    std::function<void(Args...)> fn;
    bool removed = false;
  };
  using List = std::vector<std::shared_ptr<Handler>>;

 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() {
    for (auto& h : *_handlers) h->removed = true;
  }

  [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
    auto handler = std::make_shared<Handler>(Handler{std::move(fn)});
    _handlers->push_back(handler);
    std::weak_ptr<List> list = _handlers;
    std::weak_ptr<Handler> weak = handler;
    return Subscription([list, weak] {
      auto h = weak.lock();
      if (!h) return;
      h->removed = true;
      if (auto l = list.lock()) std::erase(*l, h);
    });
  }

  void Raise(const Args&... args) const {
    const List snapshot = *_handlers;
    for (const auto& h : snapshot) {
      if (h->removed) continue;
      try {
        h->fn(args...);
      } catch (...) {
        log::EscapedError("event handler", std::current_exception());
      }
    }
  }

  size_t Count() const { return _handlers->size(); }

 private:
  std::shared_ptr<List> _handlers = std::make_shared<List>();
};

}  // namespace host
