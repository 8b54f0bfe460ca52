#pragma once
// One analytics event: fields in the order they were put, each a text, an integer, a boolean or null. The batch
// sent to the event backend and the offline file hold the same text: {"events":[record, ...]}. Main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace QUV::Kit::EventKit {

// The value of one field. Constructors exist for each kind so that a literal text never turns into a boolean.
struct EventValue {
  std::variant<std::nullptr_t, std::string, int64_t, int32_t, bool> data;

  EventValue() : data(nullptr) {}
  EventValue(std::nullptr_t) : data(nullptr) {}
  EventValue(std::string text) : data(std::move(text)) {}
  EventValue(std::string_view text) : data(std::string(text)) {}
  EventValue(const char* text) : data(std::string(text)) {}
  EventValue(int32_t number) : data(number) {}
  EventValue(int64_t number) : data(number) {}
  EventValue(bool flag) : data(flag) {}
  bool operator==(const EventValue&) const = default;

  const std::string* AsString() const { return std::get_if<std::string>(&data); }
  bool IsNull() const { return std::holds_alternative<std::nullptr_t>(data); }
};

using EventFields = std::vector<std::pair<std::string, EventValue>>;

class Event {
 public:
  explicit Event(EventFields fields) : _fields(std::move(fields)) {}

  const EventFields& Fields() const { return _fields; }
  // Null when the event has no such field.
  const EventValue* Find(std::string_view fieldKey) const;
  // Replaces the value of a field that exists; ArgumentError "Can't edit non-existent field " + name otherwise.
  void EditField(std::string_view fieldKey, EventValue fieldValue);
  // Appends a field the event lacks; ArgumentError "Key already put: " + name when it has it.
  void PutField(std::string fieldKey, EventValue fieldValue);

  // The batch text: compact JSON {"events":[...]}.
  static std::string ToJson(const std::vector<Event>& events);
  // FormatError for a text that is not such a batch, or a field of a kind events do not hold.
  static std::vector<Event> ParseEventListFromJson(std::string_view json);

  template <class T>
  static void CheckNotNull(const T* o) {
    if (!o) ThrowNull();
  }
  [[noreturn]] static void ThrowNull();

  class Builder {
   public:
    Builder(std::string eventType, std::string eventValue);
    // Appends one field; ArgumentError "Key already put: " + name when the builder holds it already.
    Builder& Put(std::string fieldName, EventValue fieldValue);
    const EventFields& Fields() const { return _fields; }
    Event Build() const { return Event(_fields); }

   private:
    EventFields _fields;
  };

 private:
  EventFields _fields;
};

}  // namespace QUV::Kit::EventKit
