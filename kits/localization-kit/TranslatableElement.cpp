/*
 * Ties a label to the translation of its key through the component's life. OnCreate looks up the
 * label and the manager, OnEnable and OnDisable keep the registration in step, and OnStart writes
 * the first text and then runs the dependent layout. Translate does the actual lookup and can be
 * called again at any time while a manager is known.
 */
#include "kits/localization-kit/TranslatableElement.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/device/DeviceInfo.h"
#include "host/scene/Node.h"
#include "host/ui/Layout.h"
#include "host/ui/Text.h"
#include "kits/localization-kit/LocalizationManager.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace QUV::Kit::LocalizationKit {
namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view Blanks = " \t\r\n";
  size_t begin = text.find_first_not_of(Blanks);
  // For text made of blanks alone, substr would throw on a start of npos, so an empty view is
  // returned first.
  if (begin == std::string_view::npos) return {};
  // The end is inclusive, hence the + 1: for " title\n" begin is 1 and the last letter is at 5,
  // giving 5 characters.
  return text.substr(begin, text.find_last_not_of(Blanks) - begin + 1);
}

}  // namespace

std::string ToUpperForDevice(std::string_view text) {
  std::string tag = host::device::DeviceInfo::Current().locale;
  // Case mapping works on whole Unicode text because it can depend on language and change the
  // length: Turkish "i" becomes a dotted capital, and German "ß" becomes "SS".
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(tag.empty() ? "en" : tag.c_str(), status);
  // A tag that ICU cannot parse falls back to English, as does an empty one.
  unicode.toUpper(U_SUCCESS(status) ? locale : icu::Locale::getEnglish());
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

void TranslatableElement::OnCreate() {
  _basicTextContainer = GetNode().GetComponent<host::ui::Text>();
  if (!_basicTextContainer) host::log::Error("TranslatableElement have no Text component !");
  if (key.empty()) host::log::Error("TranslatableElement have no key !");
  // Looked up once, so InitInstance must have run before this element is created; a manager made
  // later is not picked up.
  _localizationManager = LocalizationManager::Instance();
}

void TranslatableElement::OnEnable() {
  if (!_localizationManager) return;
  _localizationManager->AddElement(this);
  _registered = true;
}

void TranslatableElement::OnDisable() {
  // After ForgetManager the flag is false, so the cleared manager pointer is not used here.
  if (!_registered) return;
  _localizationManager->RemoveElement(this);
  _registered = false;
}

void TranslatableElement::OnStart() {
  Translate();
  // Runs after Translate so that the layout sees the new text. Translate itself does not run it,
  // so a later call leaves the layout to its caller.
  if (_recalculateAfterChange) host::ui::RunLayout(*_recalculateAfterChange);
}

void TranslatableElement::Translate() {
  if (!_localizationManager)
    throw host::InvalidOperation("TranslatableElement : no localization manager was made before it");
  std::string text = _localizationManager->GetLocalizedValue(Trimmed(key));
  if (ForceAllCaps) text = ToUpperForDevice(text);
  if (_basicTextContainer) _basicTextContainer->SetText(std::move(text));
}

std::unique_ptr<host::Component> TranslatableElement::Clone() const {
  auto copy = std::make_unique<TranslatableElement>();
  copy->key = key;
  copy->ForceAllCaps = ForceAllCaps;
  // _recalculateAfterChange stays null in the copy, because the pointer refers to a node in the
  // original's subtree. The label and manager are found again by the copy's own OnCreate.
  return copy;
}

}  // namespace QUV::Kit::LocalizationKit
