#pragma once
// Texts made from numbers for the pad screen. Any thread.
#include <string>

namespace TreskScripts::Utils {

struct StringUtils {
  // "mm:ss" of a running time, from its whole hundredths: 0.999 s is 00:00, 61.5 s is 01:01. Minutes do not wrap
  // at an hour; a negative or non-finite time reads 00:00.
  static std::string FormatSeconds(float elapsed);
};

}  // namespace TreskScripts::Utils
