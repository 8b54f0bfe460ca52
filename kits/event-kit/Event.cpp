/*
 * Holds the fields of an event as a list of pairs and turns batches of events into JSON text and
 * back. Builder gathers the fields, Build copies them into an Event, and later changes go through
 * EditField and PutField. Both ways of adding a field refuse a name already present, but the Event
 * constructor takes its list unchecked.
 */
#include "kits/event-kit/Event.h"

#include "host/core/Errors.h"
#include "host/io/Json.h"

#include <nlohmann/json.hpp>

namespace QUV::Kit::EventKit {

namespace {

constexpr std::string_view EventsMember = "events";

host::io::Json ToJsonValue(const EventValue& value) {
  return std::visit(
      [](const auto& v) -> host::io::Json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::nullptr_t>)
          return nullptr;
        else
          return v;
      },
      value.data);
}

// Integers come back as int64_t, so a field put as int32_t does not compare equal after a round
// trip, even with the same number. Fractions, arrays and objects are refused.
EventValue FromJsonValue(const host::io::Json& value, const std::string& name) {
  if (value.is_null()) return nullptr;
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return value.get<int64_t>();
  throw host::FormatError("event field " + name + " holds a " + value.type_name() + ", which events never hold");
}

}  // namespace

const EventValue* Event::Find(std::string_view fieldKey) const {
  // A linear scan that returns a pointer into the field list, so a later PutField may leave that
  // pointer dangling.
  for (const auto& [key, value] : _fields)
    if (key == fieldKey) return &value;
  return nullptr;
}

void Event::EditField(std::string_view fieldKey, EventValue fieldValue) {
  for (auto& [key, value] : _fields)
    if (key == fieldKey) {
      value = std::move(fieldValue);
      return;
    }
  throw host::ArgumentError("Can't edit non-existent field " + std::string(fieldKey));
}

void Event::PutField(std::string fieldKey, EventValue fieldValue) {
  if (Find(fieldKey)) throw host::ArgumentError("Key already put: " + fieldKey);
  _fields.emplace_back(std::move(fieldKey), std::move(fieldValue));
}

// Kept out of the header so that the CheckNotNull template does not need the error types there.
void Event::ThrowNull() { throw host::ArgumentError("Should not be null"); }

std::string Event::ToJson(const std::vector<Event>& events) {
  host::io::Json list = host::io::Json::array();
  for (const auto& event : events) {
    host::io::Json record = host::io::Json::object();
    for (const auto& [key, value] : event._fields) record[key] = ToJsonValue(value);
    list.push_back(std::move(record));
  }
  // No events still give a batch, {"events":[]}, which ParseEventListFromJson reads back as an
  // empty list.
  host::io::Json batch = host::io::Json::object();
  batch[std::string(EventsMember)] = std::move(list);
  return host::io::Dump(batch);
}

std::vector<Event> Event::ParseEventListFromJson(std::string_view json) {
  host::io::Json batch = host::io::ParseJson(json);
  const host::io::Json* list = batch.is_object() ? host::io::FindMember(batch, EventsMember) : nullptr;
  if (!list || !list->is_array()) throw host::FormatError("an event list is an object with an array \"events\"");
  std::vector<Event> events;
  events.reserve(list->size());
  for (const auto& record : *list) {
    // One bad record or field throws away the whole batch; no partial list is returned.
    if (!record.is_object()) throw host::FormatError("an event is an object");
    EventFields fields;
    for (const auto& [key, value] : record.items()) fields.emplace_back(key, FromJsonValue(value, key));
    events.emplace_back(std::move(fields));
  }
  return events;
}

Event::Builder::Builder(std::string eventType, std::string eventValue) {
  // These two fields come first in every built event, and a later Put of "event_type" or "value"
  // throws.
  _fields.emplace_back("event_type", std::move(eventType));
  _fields.emplace_back("value", std::move(eventValue));
}

Event::Builder& Event::Builder::Put(std::string fieldName, EventValue fieldValue) {
  for (const auto& [key, value] : _fields)
    if (key == fieldName) throw host::ArgumentError("Key already put: " + fieldName);
  _fields.emplace_back(std::move(fieldName), std::move(fieldValue));
  return *this;
}

}  // namespace QUV::Kit::EventKit
