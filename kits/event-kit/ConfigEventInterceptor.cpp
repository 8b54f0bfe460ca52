/*
 * Collects the entries of the added providers, checks them and writes them as one JSON text into
 * the event being built. The providers are asked anew for each event, and one faulty entry makes
 * the whole call throw.
 */
#include "kits/event-kit/ConfigEventInterceptor.h"

#include "host/core/Errors.h"
#include "host/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace QUV::Kit::EventKit {

namespace {
const std::string* Member(const ConfigEntry& entry, std::string_view name) {
  for (const auto& [key, value] : entry)
    if (key == name) return &value;
  return nullptr;
}
}  // namespace

// GetConfigs throws before Put runs, so a faulty entry leaves the builder unchanged. With no
// providers the field holds "[]".
void ConfigEventInterceptor::Intercept(Event::Builder& builder) { builder.Put("configs", GetConfigs()); }

void ConfigEventInterceptor::AddConfigProvider(std::shared_ptr<EventColumnAdditionalDataProvider> provider) {
  Event::CheckNotNull(provider.get());
  _eventAppConfigProviders.push_back(std::move(provider));
}

std::string ConfigEventInterceptor::GetConfigs() const {
  std::vector<const ConfigEntry*> result;
  std::vector<ConfigEntry> kept;  // owns the entries while the list is checked
  // The list is filled completely before pointers into it are taken, since growth would move the
  // entries.
  for (const auto& provider : _eventAppConfigProviders)
    for (auto& entry : provider->GetAppConfigs()) kept.push_back(std::move(entry));
  for (const auto& entry : kept) {
    // An empty entry is skipped, not treated as one that lacks its key.
    if (entry.empty()) continue;
    const std::string* key = Member(entry, "key");
    if (!key) throw host::InvalidOperation("Config should contains \"key\". " + DictionaryToString(entry));
    if (!Member(entry, "value"))
      throw host::InvalidOperation("Config should contains \"value\". " + DictionaryToString(entry));
    // Member cannot give null here, because entries join the result only after their key was
    // found.
    if (std::ranges::any_of(result, [&](const ConfigEntry* e) { return *Member(*e, "key") == *key; }))
      throw host::InvalidOperation("Config with key " + *key + " duplicated");
    result.push_back(&entry);
  }
  host::io::Json list = host::io::Json::array();
  for (const ConfigEntry* entry : result) {
    host::io::Json object = host::io::Json::object();
    for (const auto& [key, value] : *entry) object[key] = value;
    list.push_back(std::move(object));
  }
  return host::io::Dump(list);
}

std::string ConfigEventInterceptor::DictionaryToString(const ConfigEntry& map) {
  std::string text = "{";
  // Each pair ends in a separator, and the last is stripped below. The closing quote stops the
  // stripping, so a value's own trailing comma stays.
  for (const auto& [key, value] : map) text.append("\"").append(key).append("\" : \"").append(value).append("\", ");
  while (!text.empty() && (text.back() == ',' || text.back() == ' ')) text.pop_back();
  return text + "}";
}

}  // namespace QUV::Kit::EventKit
