#include "host/io/Nrbf.h"

#include "host/core/Errors.h"

#include <fmt/format.h>

namespace host::io::nrbf {
namespace {

constexpr std::string_view ListGeneric = "System.Collections.Generic.List`1";

int32_t ListCapacity(size_t count) {
  // A list grows from 4 by doubling as items are added.
  if (count == 0) return 0;
  size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return static_cast<int32_t>(capacity);
}

bool IsPrime(int32_t n) {
  if (n < 2) return false;
  for (int32_t d = 2; static_cast<int64_t>(d) * d <= n; ++d)
    if (n % d == 0) return false;
  return true;
}

// The bucket count a dictionary has after `count` additions: 3 at first, then the first suitable prime of at least
// twice the count each time it fills up.
int32_t HashSize(size_t count) {
  static constexpr int32_t Primes[] = {3,    7,    11,   17,   23,   29,   37,   47,   59,   71,   89,   107,
                                       131,  163,  197,  239,  293,  353,  431,  521,  631,  761,  919,  1103,
                                       1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103};
  auto prime = [](int32_t min) {
    for (int32_t p : Primes)
      if (p >= min) return p;
    for (int32_t n = min | 1;; n += 2)
      if (IsPrime(n) && (n - 1) % 101 != 0) return n;
  };
  int32_t size = 0;
  for (size_t i = 0; i < count; ++i) {
    if (size == 0)
      size = prime(0);
    else if (static_cast<int32_t>(i) == size)
      size = prime(static_cast<int32_t>(2 * i));
  }
  return size;
}

ValuePtr Wrap(Array array) { return std::make_shared<Value>(Value{std::move(array)}); }

ValuePtr ListOf(std::string name, MemberType itemsType, ValuePtr items, size_t size, ListShape shape) {
  return MakeClass(std::move(name), {},
                   {{"_items", std::move(items), std::move(itemsType)},
                    {"_size", MakeInt32(static_cast<int32_t>(size)), std::nullopt},
                    {"_version", MakeInt32(shape.version.value_or(static_cast<int32_t>(size))), std::nullopt}});
}

const Class& ClassOrFail(const ValuePtr& value, std::string_view what) {
  const Class* c = value ? value->AsClass() : nullptr;
  if (!c) throw FormatError(fmt::format("The stored object is not {}", what));
  return *c;
}

}  // namespace

const ValuePtr* Class::Find(std::string_view member) const {
  for (size_t i = 0; i < memberNames.size() && i < values.size(); ++i)
    if (memberNames[i] == member) return &values[i];
  return nullptr;
}

std::optional<std::string> Class::String(std::string_view member) const {
  const ValuePtr* v = Find(member);
  if (!v || !*v || !(*v)->AsString()) return std::nullopt;
  return *(*v)->AsString();
}

int64_t Class::Int(std::string_view member, int64_t fallback) const {
  const ValuePtr* v = Find(member);
  const Primitive* p = v && *v ? (*v)->AsPrimitive() : nullptr;
  if (!p) return fallback;
  if (auto* s = std::get_if<int64_t>(&p->value)) return *s;
  if (auto* u = std::get_if<uint64_t>(&p->value)) return static_cast<int64_t>(*u);
  return fallback;
}

double Class::Number(std::string_view member, double fallback) const {
  const ValuePtr* v = Find(member);
  const Primitive* p = v && *v ? (*v)->AsPrimitive() : nullptr;
  if (!p) return fallback;
  if (auto* f = std::get_if<float>(&p->value)) return *f;
  if (auto* d = std::get_if<double>(&p->value)) return *d;
  if (std::holds_alternative<int64_t>(p->value) || std::holds_alternative<uint64_t>(p->value))
    return static_cast<double>(Int(member));
  return fallback;
}

bool Class::Bool(std::string_view member, bool fallback) const {
  const ValuePtr* v = Find(member);
  const Primitive* p = v && *v ? (*v)->AsPrimitive() : nullptr;
  return p && std::holds_alternative<bool>(p->value) ? std::get<bool>(p->value) : fallback;
}

bool Equal(const ValuePtr& a, const ValuePtr& b) {
  if (a == b) return true;
  if (!a || !b || a->data.index() != b->data.index()) return false;
  auto same = [](const std::vector<ValuePtr>& x, const std::vector<ValuePtr>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
      if (!Equal(x[i], y[i])) return false;
    return true;
  };
  if (auto* p = a->AsPrimitive()) return *p == *b->AsPrimitive();
  if (auto* s = a->AsString()) return *s == *b->AsString();
  if (auto* c = a->AsClass()) {
    const Class& d = *b->AsClass();
    return c->name == d.name && c->library == d.library && c->memberNames == d.memberNames &&
           c->memberTypes == d.memberTypes && c->valueType == d.valueType && same(c->values, d.values);
  }
  const Array& x = *a->AsArray();
  const Array& y = *b->AsArray();
  return x.shape == y.shape && x.element == y.element && x.binaryArrayType == y.binaryArrayType &&
         x.lengths == y.lengths && x.lowerBounds == y.lowerBounds && same(x.items, y.items);
}

std::string LibraryName(std::string_view simpleName) {
  return fmt::format("{}, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", simpleName);
}

std::string GenericName(std::string_view generic, const std::vector<std::pair<std::string, std::string>>& arguments) {
  std::string name(generic);
  name += '[';
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i) name += ',';
    const auto& [type, library] = arguments[i];
    name += fmt::format("[{}, {}]", type, library.empty() ? SystemLibrary : std::string_view(library));
  }
  name += ']';
  return name;
}

ValuePtr MakePrimitive(Primitive primitive) { return std::make_shared<Value>(Value{std::move(primitive)}); }
ValuePtr MakeBool(bool value) { return MakePrimitive({PrimitiveType::Boolean, value}); }
ValuePtr MakeInt32(int32_t value) { return MakePrimitive({PrimitiveType::Int32, int64_t{value}}); }
ValuePtr MakeInt64(int64_t value) { return MakePrimitive({PrimitiveType::Int64, value}); }
ValuePtr MakeSingle(float value) { return MakePrimitive({PrimitiveType::Single, value}); }
ValuePtr MakeDouble(double value) { return MakePrimitive({PrimitiveType::Double, value}); }
ValuePtr MakeString(std::string value) { return std::make_shared<Value>(Value{std::move(value)}); }

MemberType TypeOf(const ValuePtr& value) {
  if (!value) throw ArgumentError("A null member needs its declared type");
  if (auto* p = value->AsPrimitive()) return MemberType::Of(p->type);
  if (value->AsString()) return MemberType::String();
  if (auto* c = value->AsClass()) return MemberType::ClassNamed(c->name, c->library);
  const Array& a = *value->AsArray();
  switch (a.shape) {
    case ArrayShape::SingleString:
      return MemberType::StringArray();
    case ArrayShape::SinglePrimitive:
      return {BinaryType::PrimitiveArray, a.element.primitive, {}, {}};
    case ArrayShape::SingleObject:
      return {BinaryType::ObjectArray, {}, {}, {}};
    case ArrayShape::Binary:
      if (a.element.kind == BinaryType::Class || a.element.kind == BinaryType::SystemClass)
        return MemberType::ClassNamed(a.element.className + "[]", a.element.library);
      return MemberType::Object();
  }
  return MemberType::Object();
}

ValuePtr MakeClass(std::string name, std::string library, std::vector<Member> members, bool valueType) {
  Class c;
  c.name = std::move(name);
  c.library = std::move(library);
  c.valueType = valueType;
  for (auto& m : members) {
    c.memberTypes.push_back(m.type ? std::move(*m.type) : TypeOf(m.value));
    c.memberNames.push_back(std::move(m.name));
    c.values.push_back(std::move(m.value));
  }
  return std::make_shared<Value>(Value{std::move(c)});
}

ValuePtr MakeStringList(const std::vector<std::string>& items, ListShape shape) {
  Array array;
  array.shape = ArrayShape::SingleString;
  array.element = MemberType::String();
  int32_t capacity = std::max(shape.capacity.value_or(ListCapacity(items.size())), static_cast<int32_t>(items.size()));
  array.lengths = {capacity};
  array.items.resize(static_cast<size_t>(capacity));
  for (size_t i = 0; i < items.size(); ++i) array.items[i] = MakeString(items[i]);
  return ListOf(GenericName(ListGeneric, {{"System.String", ""}}), MemberType::StringArray(), Wrap(std::move(array)),
                items.size(), shape);
}

ValuePtr MakeEnumList(std::string enumName, std::string library, const std::vector<int32_t>& items, ListShape shape) {
  Array array;
  array.shape = ArrayShape::Binary;
  array.element = MemberType::ClassNamed(enumName, library);
  int32_t capacity = std::max(shape.capacity.value_or(ListCapacity(items.size())), static_cast<int32_t>(items.size()));
  array.lengths = {capacity};
  // Slots past the size hold the enum's zero, as an array of a value type does.
  for (int32_t i = 0; i < capacity; ++i) {
    int32_t v = static_cast<size_t>(i) < items.size() ? items[static_cast<size_t>(i)] : 0;
    array.items.push_back(MakeClass(enumName, library, {{"value__", MakeInt32(v), std::nullopt}}, true));
  }
  MemberType itemsType = MemberType::ClassNamed(enumName + "[]", library);
  return ListOf(GenericName(ListGeneric, {{enumName, library}}), std::move(itemsType), Wrap(std::move(array)),
                items.size(), shape);
}

ValuePtr MakeClassList(std::string className, std::string library, std::vector<ValuePtr> items, ListShape shape) {
  Array array;
  array.shape = ArrayShape::Binary;
  array.element = MemberType::ClassNamed(className, library);
  int32_t capacity = std::max(shape.capacity.value_or(ListCapacity(items.size())), static_cast<int32_t>(items.size()));
  array.lengths = {capacity};
  size_t size = items.size();
  array.items = std::move(items);
  array.items.resize(static_cast<size_t>(capacity));
  MemberType itemsType = MemberType::ClassNamed(className + "[]", library);
  return ListOf(GenericName(ListGeneric, {{className, library}}), std::move(itemsType), Wrap(std::move(array)), size,
                shape);
}

ValuePtr MakeStringDictionary(std::string valueName, std::string valueLibrary,
                              std::vector<std::pair<ValuePtr, ValuePtr>> entries, std::optional<int32_t> version) {
  std::vector<std::pair<std::string, std::string>> arguments{{"System.String", ""}, {valueName, valueLibrary}};
  std::string pairName = GenericName("System.Collections.Generic.KeyValuePair`2", arguments);
  std::string comparerName =
      GenericName("System.Collections.Generic.GenericEqualityComparer`1", {{"System.String", ""}});
  std::vector<Member> members{
      {"Version", MakeInt32(version.value_or(static_cast<int32_t>(entries.size()))), std::nullopt},
      {"Comparer", MakeClass(comparerName, {}, {}), std::nullopt},
      {"HashSize", MakeInt32(HashSize(entries.size())), std::nullopt},
  };
  // A dictionary that never held anything has no buckets and leaves the pairs out.
  if (!entries.empty()) {
    Array pairs;
    pairs.shape = ArrayShape::Binary;
    pairs.element = MemberType::ClassNamed(pairName);
    pairs.lengths = {static_cast<int32_t>(entries.size())};
    for (auto& [key, value] : entries) {
      if (!key || !key->AsString()) throw ArgumentError("A dictionary key must be a string");
      pairs.items.push_back(MakeClass(pairName, {},
                                      {{"key", std::move(key), std::nullopt},
                                       {"value", std::move(value), MemberType::ClassNamed(valueName, valueLibrary)}},
                                      true));
    }
    members.push_back({"KeyValuePairs", Wrap(std::move(pairs)), MemberType::ClassNamed(pairName + "[]")});
  }
  return MakeClass(GenericName("System.Collections.Generic.Dictionary`2", arguments), {}, std::move(members));
}

std::vector<ValuePtr> ListItems(const ValuePtr& list) {
  const Class& c = ClassOrFail(list, "a list");
  const ValuePtr* items = c.Find("_items");
  int64_t size = c.Int("_size", -1);
  const Array* array = items && *items ? (*items)->AsArray() : nullptr;
  if (!array || size < 0 || static_cast<size_t>(size) > array->items.size())
    throw FormatError(fmt::format("The stored {} is not a well-formed list", c.name));
  return {array->items.begin(), array->items.begin() + size};
}

std::vector<std::string> ReadStringList(const ValuePtr& list) {
  std::vector<std::string> out;
  for (const auto& item : ListItems(list)) {
    if (item && !item->AsString()) throw FormatError("A list of strings holds something else");
    out.push_back(item ? *item->AsString() : std::string());
  }
  return out;
}

std::vector<int32_t> ReadEnumList(const ValuePtr& list) {
  std::vector<int32_t> out;
  for (const auto& item : ListItems(list)) {
    const Class* boxed = item ? item->AsClass() : nullptr;
    const Primitive* p = item ? item->AsPrimitive() : nullptr;
    if (boxed && boxed->Find("value__"))
      out.push_back(static_cast<int32_t>(boxed->Int("value__")));
    else if (p && std::holds_alternative<int64_t>(p->value))
      out.push_back(static_cast<int32_t>(std::get<int64_t>(p->value)));
    else
      throw FormatError("A list of enum values holds something else");
  }
  return out;
}

std::vector<std::pair<std::string, ValuePtr>> ReadStringDictionary(const ValuePtr& dictionary) {
  const Class& c = ClassOrFail(dictionary, "a dictionary");
  std::vector<std::pair<std::string, ValuePtr>> out;
  const ValuePtr* pairs = c.Find("KeyValuePairs");
  if (!pairs || !*pairs) return out;
  const Array* array = (*pairs)->AsArray();
  if (!array) throw FormatError("The stored dictionary's pairs are not an array");
  for (const auto& item : array->items) {
    const Class* pair = item ? item->AsClass() : nullptr;
    auto key = pair ? pair->String("key") : std::nullopt;
    if (!key || !pair->Find("value")) throw FormatError("The stored dictionary holds a malformed pair");
    out.emplace_back(std::move(*key), *pair->Find("value"));
  }
  return out;
}

}  // namespace host::io::nrbf
