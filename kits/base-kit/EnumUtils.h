#pragma once
// Wire names of enum values: the text used for a value on the wire, in analytics and in server paths.
// An enum gets its names by specialising EnumCustomStringName<E> next to its declaration:
//
//   template <> struct EnumCustomStringName<Genre> {
//     static constexpr std::string_view FullName = "TreskScripts.Genre";
//     static constexpr std::pair<Genre, std::string_view> Names[] = {{Genre::Trap, "trap"}, ...};
//   };
//
// A value missing from the table has no wire name.
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace QUV::Kit::BaseKit {

template <class E>
struct EnumCustomStringName;  // specialised per enum

enum class LogLevel { Production = 0, Debug = 1 };

struct EnumUtils {
  template <class T>
  static std::string GetEnumCustomStringName(T enumValue) {
    static_assert(std::is_enum_v<T>, "EnumerationValue must be of Enum type ");
    for (const auto& [value, name] : EnumCustomStringName<T>::Names)
      if (value == enumValue) return std::string(name);
    throw std::invalid_argument("EnumerationValue as no EnumCustomStringName attribute");
  }

  // Of several values with the same wire name, the one with the smallest unsigned value wins.
  template <class T>
  static T GetEnumFromCustomStringName(std::string_view customString) {
    static_assert(std::is_enum_v<T>, "EnumerationValue must be of Enum type ");
    using U = std::make_unsigned_t<std::underlying_type_t<T>>;
    bool found = false;
    T best{};
    for (const auto& [value, name] : EnumCustomStringName<T>::Names) {
      if (name != customString) continue;
      if (!found || static_cast<U>(value) < static_cast<U>(best)) best = value;
      found = true;
    }
    if (!found)
      throw std::invalid_argument("EnumCustomStringName not find in " + std::string(EnumCustomStringName<T>::FullName) +
                                  " for value " + std::string(customString));
    return best;
  }
};

}  // namespace QUV::Kit::BaseKit
