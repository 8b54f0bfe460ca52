#pragma once
// An amount in the money format of a region that uses the currency. Main thread.
#include <string>
#include <string_view>

namespace TreskScripts::Utils {

struct CurrencyUtils {
  // With an ISO 4217 code that some region uses, that region's format ("$1.99", "1,99 €"); otherwise the amount
  // with exactly two decimals.
  static std::string FormatCurrency(float amount, std::string_view currencyCode);
};

}  // namespace TreskScripts::Utils
