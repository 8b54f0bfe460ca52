/*
 * Adds resolved remote-configuration values and A/B-test variations to events as they are built.
 * Each interceptor reads its resolver anew on every Intercept, builds a JSON array and puts it
 * into the event as one text field.
 */
#include "app/analytics/AppEventInterceptors.h"

#include "app/analytics/AnalyticsConstants.h"
#include "host/io/Json.h"
#include "kits/base-kit/utils/Precondition.h"

#include <nlohmann/json.hpp>

namespace TreskScripts::RemoteConfig {

using QUV::Kit::EventKit::ConfigEntry;

RemoteConfigEventInterceptor::RemoteConfigEventInterceptor(
    const QUV::Kit::RemoteConfigKit::RemoteConfigResolver* remoteConfigResolver)
    : _remoteConfigResolver(remoteConfigResolver) {
  // The resolver is borrowed and read on every later Intercept, so it must outlive this object.
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(_remoteConfigResolver);
}

std::vector<ConfigEntry> RemoteConfigEventInterceptor::GetAppConfigs() {
  std::vector<ConfigEntry> entries;
  // All resolved values are listed, local ones included; localValue tells them apart with the text
  // "True" or "False", not a JSON boolean.
  for (const auto& v : _remoteConfigResolver->GetAllResolvedValues())
    entries.push_back({{"key", v.key}, {"value", v.value}, {"localValue", v.local ? "True" : "False"}});
  return entries;
}

void RemoteConfigEventInterceptor::Intercept(QUV::Kit::EventKit::Event::Builder& builder) {
  // Starting from array() keeps the result a list even with no entries; a default JSON value would
  // be null.
  host::io::Json list = host::io::Json::array();
  for (const auto& entry : GetAppConfigs()) {
    host::io::Json object = host::io::Json::object();
    for (const auto& [key, value] : entry) object[key] = value;
    list.push_back(std::move(object));
  }
  builder.Put("configs", host::io::Dump(list));
}

}  // namespace TreskScripts::RemoteConfig

namespace GorrinScripts::ABTest {

ABTestEventInterceptor::ABTestEventInterceptor(const QUV::Kit::AbtestKit::AbTestResolver* abTestResolver)
    : _abTestResolver(abTestResolver) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(_abTestResolver);
}

void ABTestEventInterceptor::Intercept(QUV::Kit::EventKit::Event::Builder& builder) {
  host::io::Json list = host::io::Json::array();
  for (const auto& v : _abTestResolver->GetAllResolvedValues()) {
    // Tests resolved locally are left out of the event, unlike local configuration values above,
    // which are sent and marked.
    if (v.local) continue;
    host::io::Json object = host::io::Json::object();
    object[std::string(ABTestConstant::AbTestKey)] = v.key;
    object[std::string(ABTestConstant::Variation)] = v.variation;
    list.push_back(std::move(object));
  }
  builder.Put(std::string(ABTestConstant::ABTestEventColumnName), host::io::Dump(list));
}

}  // namespace GorrinScripts::ABTest
