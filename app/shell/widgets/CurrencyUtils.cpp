#include "app/shell/widgets/CurrencyUtils.h"

#include "host/core/Host.h"

#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/ucurr.h>

#include <map>
#include <memory>

namespace TreskScripts::Utils {
namespace {

// Built once per run: for each currency, the first region locale (in ICU's order) whose currency it is.
struct CultureByCurrency {
  std::map<std::string, icu::Locale, std::less<>> cultures;
  bool built = false;

  void Build() {
    built = true;
    int32_t count = 0;
    const icu::Locale* all = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) {
      // NOLINTNEXTLINE(bugprone-pointer-arithmetic-on-polymorphic-object): the library hands out a plain array of them.
      const icu::Locale& locale = all[i];
      if (!*locale.getCountry()) continue;  // a neutral culture has no region, so no currency
      UChar code[4] = {};
      UErrorCode status = U_ZERO_ERROR;
      ucurr_forLocale(locale.getName(), code, 4, &status);
      if (U_FAILURE(status) || !code[0]) continue;
      std::string symbol;
      icu::UnicodeString(code, 3).toUTF8String(symbol);
      cultures.emplace(symbol, locale);
    }
  }
};

}  // namespace

std::string CurrencyUtils::FormatCurrency(float amount, std::string_view currencyCode) {
  auto& map = host::Host::Current().Slot<CultureByCurrency>();
  if (!map.built) map.Build();
  auto it = map.cultures.find(currencyCode);
  if (it != map.cultures.end()) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(it->second, status));
    if (U_SUCCESS(status)) {
      icu::UnicodeString text;
      format->format(static_cast<double>(amount), text);
      std::string out;
      return text.toUTF8String(out);
    }
  }
  return fmt::format("{:.2f}", amount);
}

}  // namespace TreskScripts::Utils
