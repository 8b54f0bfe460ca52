#pragma once
// Object and Ref<T>. Every node and component is an Object with a liveness token; Ref<T> is a weak handle
// that reads as null from the moment its target is destroyed (not when it is freed, at the end of the
// frame). Focus, hover, drag targets and every callback that can outlive its receiver hold one.
#include "host/core/Errors.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace host {

class Object {
 public:
  Object() : _alive(std::make_shared<bool>(true)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *_alive = false; }

  bool Alive() const { return *_alive; }
  const std::shared_ptr<const bool>& AliveToken() const { return _token; }

 protected:
  void MarkDead() { *_alive = false; }

 private:
  std::shared_ptr<bool> _alive;
  std::shared_ptr<const bool> _token = _alive;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _target(target), _alive(target ? target->AliveToken() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _target(other.Get()), _alive(_target ? _target->AliveToken() : nullptr) {}

  T* Get() const { return _alive && *_alive ? _target : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &operator*(); }
  T& operator*() const {
    T* t = Get();
    if (!t) throw InvalidOperation("The object behind this reference has been destroyed");
    return *t;
  }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ref(); }

 private:
  T* _target = nullptr;
  std::shared_ptr<const bool> _alive;
};

// A callback that runs only while its receiver lives: Guard(this, [this] { ... }).
template <class T, class F>
auto Guard(T* receiver, F fn) {
  return [ref = Ref<T>(receiver), fn = std::move(fn)](auto&&... args) {
    if (ref) fn(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace host
