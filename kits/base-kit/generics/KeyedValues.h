#pragma once
// Values kept per key in insertion order: the memory of the kits' small stores, whose files are rewritten
// whole after each change. T has a text member `key`. Main thread.
#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace QUV::Kit::BaseKit::Generics {

template <class T>
class KeyedValues {
 public:
  std::optional<T> Get(std::string_view key) const {
    auto it = std::ranges::find(_values, key, &T::key);
    if (it == _values.end()) return std::nullopt;
    return *it;
  }
  const std::vector<T>& All() const { return _values; }
  // Takes the place of the value kept under the same key, or comes last.
  void Put(T value) {
    auto it = std::ranges::find(_values, value.key, &T::key);
    if (it != _values.end())
      *it = std::move(value);
    else
      _values.push_back(std::move(value));
  }
  // Whether a value was kept under the key.
  bool Remove(std::string_view key) {
    return std::erase_if(_values, [&](const T& v) { return v.key == key; }) > 0;
  }
  void Clear() { _values.clear(); }

 private:
  std::vector<T> _values;
};

}  // namespace QUV::Kit::BaseKit::Generics
