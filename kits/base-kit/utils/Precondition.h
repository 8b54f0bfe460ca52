#pragma once
// Argument checks that raise exceptions with fixed messages. A failed check is a programming error: it
// raises the most general kind of error, not an argument error, so callers do not catch it as bad input.
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace QUV::Kit::BaseKit::Utils {

class PreconditionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
template <class T>
bool IsNull(const T& value) {
  if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
    return value == nullptr;
  else if constexpr (requires { value == nullptr; })
    return value == nullptr;  // smart pointers, std::function
  else if constexpr (requires { value.has_value(); })
    return !value.has_value();
  else
    return false;  // a value type can never be null
}
}  // namespace detail

struct Precondition {
  template <class T>
  static void CheckNotNull(const T& o) {
    CheckNotNull(o, std::string_view("Object is null"));
  }
  template <class T>
  static void CheckNotNull(const T& o, std::string_view errorMessage) {
    if (detail::IsNull(o)) throw PreconditionError(std::string(errorMessage));
  }
  // Checks the objects in order and stops at the first null one; the label itself is never tested.
  template <class... T>
  static void CheckNotNull(std::string_view origin, const T&... objs)
    requires(sizeof...(T) != 1 || !(std::is_convertible_v<const T&, std::string_view> && ...))
  {
    int index = 0, failedAt = -1;
    auto check = [&](const auto& o) {
      if (failedAt < 0 && detail::IsNull(o)) failedAt = index;
      ++index;
    };
    (check(objs), ...);
    if (failedAt >= 0)
      throw PreconditionError(fmt::format("object is null, index = {}, origin = {}", failedAt, origin));
  }
  static void CheckNeitherNullOrEmpty(const char* str, std::string_view errorMessage) {
    if (!str || !*str) throw PreconditionError(std::string(errorMessage));
  }
  static void CheckNeitherNullOrEmpty(std::string_view str, std::string_view errorMessage) {
    if (str.empty()) throw PreconditionError(std::string(errorMessage));
  }
  static void CheckNeitherNullOrEmpty(const std::optional<std::string>& str, std::string_view errorMessage) {
    if (!str || str->empty()) throw PreconditionError(std::string(errorMessage));
  }
  static void CheckIsTrue(bool boolean) { CheckIsTrue(boolean, "operation should be true"); }
  static void CheckIsTrue(bool boolean, std::string_view errorMessage) {
    if (!boolean) throw PreconditionError(std::string(errorMessage));
  }
};

}  // namespace QUV::Kit::BaseKit::Utils
