/*
 * Copies the shared table's code for a given language, or for the device's own, into an owning
 * string.
 */
#include "kits/base-kit/utils/LocalizationUtils.h"

namespace QUV::Kit::BaseKit::Utils {

std::string LocalizationUtils::GetISOCodeForLanguage(SystemLanguage lang) { return std::string(LanguageCode(lang)); }

std::string LocalizationUtils::GetISOCodeFromSystemLanguage() { return GetISOCodeForLanguage(DeviceSystemLanguage()); }

}  // namespace QUV::Kit::BaseKit::Utils
