#pragma once
// Small text and number helpers the screens share. Any thread.
#include <string>
#include <string_view>
#include <vector>

namespace TreskScripts::Utils {

struct StringUtils {
  // "mm:ss" of whole hundredths truncated toward zero; minutes do not wrap (3,600 s is "60:00"), and a negative
  // or non-finite time reads "00:00".
  static std::string FormatSeconds(float elapsed);
  // The first letter in upper case, the rest unchanged; an empty text stays empty.
  static std::string UpperFirstChar(std::string_view toUpper);
};

struct Floats {
  // True when the difference lies strictly inside (-epsilon, epsilon).
  static bool AreEquals(float op1, float op2, float epsilon) {
    float d = op1 - op2;
    return -epsilon < d && d < epsilon;
  }
};

}  // namespace TreskScripts::Utils

namespace TreskScripts::Common {

struct Collections {
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return !list || list->empty();
  }
};

}  // namespace TreskScripts::Common
