#pragma once
// The published binary record format (MS-NRBF), read and written as plain data. Several small state files of the
// application use it. Nothing here makes a type from a name in a file: class records stay records. Any thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace host::io::nrbf {

enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// How a member or an array element is declared.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

struct MemberType {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // for Primitive and PrimitiveArray
  std::string className;                           // for SystemClass and Class
  std::string library;                             // for Class
  bool operator==(const MemberType&) const = default;

  static MemberType Of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
  static MemberType String() { return {BinaryType::String, {}, {}, {}}; }
  static MemberType Object() { return {BinaryType::Object, {}, {}, {}}; }
  static MemberType StringArray() { return {BinaryType::StringArray, {}, {}, {}}; }
  // A class of the system library when `library` is empty.
  static MemberType ClassNamed(std::string name, std::string library = {}) {
    return {library.empty() ? BinaryType::SystemClass : BinaryType::Class, {}, std::move(name), std::move(library)};
  }
};

// Integers widen to 64 bits (signed or not, by type); Char is one UTF-8 character; Decimal is its text;
// DateTime and TimeSpan are the raw 64-bit values.
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  std::variant<bool, int64_t, uint64_t, float, double, std::string> value;
  bool operator==(const Primitive&) const = default;
};

struct Value;
// A null pointer is the null object. Shared pointers mirror shared references in the stream; the graph has no
// cycles (the reader refuses them).
using ValuePtr = std::shared_ptr<Value>;

struct Class {
  std::string name;
  std::string library;  // full library name; empty for the system library
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
  std::vector<ValuePtr> values;
  // Written inline where declared by its own type (structs and boxed enums), else by reference.
  bool valueType = false;

  const ValuePtr* Find(std::string_view member) const;
  // Typed members; the fallback when missing or of another kind.
  std::optional<std::string> String(std::string_view member) const;
  int64_t Int(std::string_view member, int64_t fallback = 0) const;
  double Number(std::string_view member, double fallback = 0) const;
  bool Bool(std::string_view member, bool fallback = false) const;
};

enum class ArrayShape : uint8_t { SinglePrimitive, SingleString, SingleObject, Binary };

struct Array {
  ArrayShape shape = ArrayShape::SingleObject;
  MemberType element;            // for SinglePrimitive (its primitive) and Binary
  uint8_t binaryArrayType = 0;   // for Binary: 0 single, 1 jagged, 2 rectangular, 3-5 with lower bounds
  std::vector<int32_t> lengths;  // one per rank
  std::vector<int32_t> lowerBounds;
  std::vector<ValuePtr> items;  // row-major
};

struct Value {
  std::variant<Primitive, std::string, Class, Array> data;

  const Primitive* AsPrimitive() const { return std::get_if<Primitive>(&data); }
  const std::string* AsString() const { return std::get_if<std::string>(&data); }
  const Class* AsClass() const { return std::get_if<Class>(&data); }
  const Array* AsArray() const { return std::get_if<Array>(&data); }
  Class* AsClass() { return std::get_if<Class>(&data); }
  Array* AsArray() { return std::get_if<Array>(&data); }
};

// Structural equality of two graphs (sharing is not compared).
bool Equal(const ValuePtr& a, const ValuePtr& b);

struct Limits {
  size_t maxRecords = 100000;
  size_t maxStringBytes = size_t{1} << 20;
  size_t maxArrayItems = size_t{1} << 20;  // per array, over all ranks
  int maxDepth = 64;                       // nesting of the resolved graph
};

// The root object of one stream. FormatError on truncated, malformed, hostile or oversized input.
ValuePtr Read(std::string_view bytes, const Limits& limits = {});

// One stream holding `root`, with the record kinds and the object numbering of the reference serialiser: strings
// and classes inline in members, other objects by reference in breadth-first order, repeated class layouts as
// references to the first, libraries announced before first use. ArgumentError for a graph that does not fit its
// declarations (a member of another type than declared, counts that differ).
std::string Write(const ValuePtr& root);

// --- Builders for what the application stores ---------------------------------------------------------------

inline constexpr std::string_view SystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// "Name, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null": how an unsigned library is named.
std::string LibraryName(std::string_view simpleName);
// "System.Collections.Generic.List`1[[T, library]]" for `generic` "System.Collections.Generic.List`1".
std::string GenericName(std::string_view generic, const std::vector<std::pair<std::string, std::string>>& arguments);

ValuePtr MakePrimitive(Primitive primitive);
ValuePtr MakeBool(bool value);
ValuePtr MakeInt32(int32_t value);
ValuePtr MakeInt64(int64_t value);
ValuePtr MakeSingle(float value);
ValuePtr MakeDouble(double value);
ValuePtr MakeString(std::string value);

struct Member {
  Member(std::string name, ValuePtr value, std::optional<MemberType> type = std::nullopt)
      : name(std::move(name)), value(std::move(value)), type(std::move(type)) {}
  std::string name;
  ValuePtr value;
  std::optional<MemberType> type;  // inferred from the value when absent; required for a null
};
// Raises ArgumentError for a null member without a type.
ValuePtr MakeClass(std::string name, std::string library, std::vector<Member> members, bool valueType = false);
// How a value is declared when nothing else says: its primitive, string, class or array type.
MemberType TypeOf(const ValuePtr& value);

// A generic list stores a capacity and a change counter. Left out, they are what adding the items one by one gives.
struct ListShape {
  std::optional<int32_t> capacity{};
  std::optional<int32_t> version{};
};
ValuePtr MakeStringList(const std::vector<std::string>& items, ListShape shape = {});
// A list of an enum whose underlying type is int: each item a boxed enum of `enumName` in `library`.
ValuePtr MakeEnumList(std::string enumName, std::string library, const std::vector<int32_t>& items,
                      ListShape shape = {});
// A list of class records of one type (null items allowed).
ValuePtr MakeClassList(std::string className, std::string library, std::vector<ValuePtr> items, ListShape shape = {});
// Dictionary<string, T> for T = `valueName` in `valueLibrary`: version, comparer, hash size and key-value pairs.
// Keys are string values, so that a value that holds its own key can share it (ArgumentError for another kind).
ValuePtr MakeStringDictionary(std::string valueName, std::string valueLibrary,
                              std::vector<std::pair<ValuePtr, ValuePtr>> entries,
                              std::optional<int32_t> version = std::nullopt);

// The first `_size` items of a generic list; FormatError when the value is not one.
std::vector<ValuePtr> ListItems(const ValuePtr& list);
std::vector<std::string> ReadStringList(const ValuePtr& list);  // null items read as ""
std::vector<int32_t> ReadEnumList(const ValuePtr& list);
// The pairs of a Dictionary<string, T> in stored order; FormatError when the value is not one.
std::vector<std::pair<std::string, ValuePtr>> ReadStringDictionary(const ValuePtr& dictionary);

}  // namespace host::io::nrbf
