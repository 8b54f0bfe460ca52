#pragma once
// A fixed ring of floats between one writer thread and one reader thread, without locks. Its memory is
// allocated once, so a stream of any length runs in constant memory.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

namespace host::sound {

class SpscRing {
 public:
  explicit SpscRing(size_t capacity) : _buffer(capacity) {}

  size_t Capacity() const { return _buffer.size(); }
  // Writer: all of `count` or nothing.
  bool Write(const float* data, size_t count) {
    size_t head = _head.load(std::memory_order_relaxed);
    size_t tail = _tail.load(std::memory_order_acquire);
    if (Capacity() - (head - tail) < count) return false;
    for (size_t i = 0; i < count; ++i) _buffer[(head + i) % Capacity()] = data[i];
    _head.store(head + count, std::memory_order_release);
    return true;
  }
  // Reader: up to `count`, returns how many.
  size_t Read(float* data, size_t count) {
    size_t tail = _tail.load(std::memory_order_relaxed);
    size_t head = _head.load(std::memory_order_acquire);
    size_t n = std::min(count, head - tail);
    for (size_t i = 0; i < n; ++i) data[i] = _buffer[(tail + i) % Capacity()];
    _tail.store(tail + n, std::memory_order_release);
    return n;
  }
  size_t Available() const { return _head.load(std::memory_order_acquire) - _tail.load(std::memory_order_relaxed); }
  // Only while neither side runs.
  void Clear() { _tail.store(_head.load()); }

 private:
  std::vector<float> _buffer;
  std::atomic<size_t> _head{0}, _tail{0};
};

}  // namespace host::sound
