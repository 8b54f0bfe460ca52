/*
 * Turns a graph of values into a .NET binary record stream. Run writes the header and then drains
 * a queue: WriteObject picks the record for a queued value, WriteSlot writes its members or items,
 * and Reference queues an object met for the first time, so objects come out breadth first.
 * Strings met in a slot, and structs declared by their type, are written in place instead. The
 * methods share one output string and one number counter, so the order of calls is part of the
 * output: moving a lookup changes the numbers after it.
 */
#include "host/core/Errors.h"
#include "host/io/Nrbf.h"

#include <fmt/format.h>
#include <cstring>
#include <deque>
#include <unordered_map>

namespace host::io::nrbf {
namespace {

// Follows the reference serialiser's numbering, so that what it wrote reads and writes back byte for byte: one
// counter for objects and libraries; every lookup of a reference object advances it (except a repeat of the
// object looked up just before), a struct written in place takes the next number negated.
class Writer {
 public:
  // The root takes number 1 and is queued by hand, since nothing refers to it yet. Writing an
  // object may queue more, so the loop ends once no new object turns up. The output is moved out,
  // so a Writer serves one run.
  std::string Run(const ValuePtr& root) {
    if (!root) throw ArgumentError("The root of a binary record stream cannot be null");
    bool fresh = false;
    int32_t rootId = Id(root.get(), fresh);
    Byte(0);
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
    _queue.emplace_back(root.get(), rootId);
    while (!_queue.empty()) {
      auto [value, id] = _queue.front();
      _queue.pop_front();
      WriteObject(*value, id);
    }
    Byte(11);
    return std::move(_out);
  }

 private:
  void Byte(uint8_t b) { _out.push_back(static_cast<char>(b)); }
  template <class T>
  void Raw(T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    _out.append(bytes, sizeof(T));
  }
  void Int32(int32_t v) { Raw(v); }
  void String(std::string_view s) {
    uint32_t length = static_cast<uint32_t>(s.size());
    // Seven bits go out at a time, lowest first, with the high bit set while more follow: 300
    // becomes 0xAC 0x02. Testing at the end lets an empty string still write its one zero byte.
    do {
      uint8_t b = length & 0x7f;
      length >>= 7;
      Byte(length ? (b | 0x80) : b);
    } while (length);
    _out.append(s);
  }

  // Objects are known by address, not by content. The number is taken before the table is asked,
  // so a known object uses one up: looking up A, B, A gives 1, 2, 1 and the next new object gets
  // 4.
  int32_t Id(const Value* value, bool& fresh) {
    if (value == _previous) {
      fresh = false;
      return _previousId;
    }
    int32_t candidate = _next++;
    auto [it, inserted] = _ids.emplace(value, candidate);
    fresh = inserted;
    _previous = value;
    _previousId = it->second;
    return it->second;
  }

  // Writes the library's record at once when the library is new, so a first call must come between
  // records, not inside one. Zero means that no library record is needed.
  int32_t LibraryId(const std::string& library) {
    if (library.empty() || library == SystemLibrary) return 0;
    if (auto it = _libraries.find(library); it != _libraries.end()) return it->second;
    int32_t id = _next++;
    // Forgetting the last object makes its next lookup advance the counter, even if no other
    // object came between.
    _previous = nullptr;
    _libraries.emplace(library, id);
    Byte(12);
    Int32(id);
    String(library);
    return id;
  }

  void WritePrimitive(const Primitive& p) {
    auto integer = [&]() -> int64_t {
      if (auto* s = std::get_if<int64_t>(&p.value)) return *s;
      if (auto* u = std::get_if<uint64_t>(&p.value)) return static_cast<int64_t>(*u);
      if (auto* b = std::get_if<bool>(&p.value)) return *b;
      throw ArgumentError("A primitive holds a value of another kind than its type");
    };
    auto real = [&]() -> double {
      if (auto* f = std::get_if<float>(&p.value)) return *f;
      if (auto* d = std::get_if<double>(&p.value)) return *d;
      return static_cast<double>(integer());
    };
    switch (p.type) {
      case PrimitiveType::Boolean:
        Byte(integer() != 0);
        break;
      case PrimitiveType::Byte:
        Byte(static_cast<uint8_t>(integer()));
        break;
      case PrimitiveType::SByte:
        Raw(static_cast<int8_t>(integer()));
        break;
      case PrimitiveType::Int16:
        Raw(static_cast<int16_t>(integer()));
        break;
      case PrimitiveType::UInt16:
        Raw(static_cast<uint16_t>(integer()));
        break;
      case PrimitiveType::Int32:
        Raw(static_cast<int32_t>(integer()));
        break;
      case PrimitiveType::UInt32:
        Raw(static_cast<uint32_t>(integer()));
        break;
      case PrimitiveType::Int64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
      case PrimitiveType::UInt64:
        Raw(integer());
        break;
      case PrimitiveType::Single:
        Raw(static_cast<float>(real()));
        break;
      case PrimitiveType::Double:
        Raw(real());
        break;
      case PrimitiveType::Char:
      case PrimitiveType::Decimal: {
        auto* text = std::get_if<std::string>(&p.value);
        if (!text || text->empty()) throw ArgumentError("A character or decimal primitive needs its text");
        if (p.type == PrimitiveType::Char)
          _out.append(*text);
        else
          String(*text);
        break;
      }
    }
  }

  // The first meeting writes the text on the spot, later ones only its number. Two separate values
  // with equal text are both written in full.
  void WriteStringValue(const Value& value) {
    bool fresh = false;
    int32_t id = Id(&value, fresh);
    if (fresh) {
      Byte(6);
      Int32(id);
      String(*value.AsString());
    } else {
      Byte(9);
      Int32(id);
    }
  }

  void Reference(const Value& value) {
    bool fresh = false;
    int32_t id = Id(&value, fresh);
    // Queueing only on the first meeting writes each body once and lets cycles end.
    if (fresh) _queue.emplace_back(&value, id);
    Byte(9);
    Int32(id);
  }

  // A member or an item in the place of its declared type.
  void WriteSlot(const MemberType& type, const ValuePtr& value) {
    // No type tag is written here, as the declaration already gives the type; hence the exact
    // match, and no null.
    if (type.kind == BinaryType::Primitive) {
      const Primitive* p = value ? value->AsPrimitive() : nullptr;
      if (!p || p->type != type.primitive)
        throw ArgumentError("A primitive member holds no value of its declared type");
      WritePrimitive(*p);
      return;
    }
    if (!value) {
      Byte(10);
      return;
    }
    if (const Primitive* p = value->AsPrimitive()) {
      if (type.kind != BinaryType::Object) throw ArgumentError("A primitive stands where an object is declared");
      Byte(8);
      Byte(static_cast<uint8_t>(p->type));
      WritePrimitive(*p);
      return;
    }
    if (value->AsString()) {
      WriteStringValue(*value);
      return;
    }
    const Class* c = value->AsClass();
    // A struct in a slot declared as a plain object goes by reference, like a class.
    bool inPlace = c && c->valueType && (type.kind == BinaryType::Class || type.kind == BinaryType::SystemClass);
    // The negated number is not entered in _ids, so the same struct in two slots is written twice.
    // With _next at 5 it gets -5.
    if (inPlace)
      WriteClass(*c, -(_next++));
    else
      Reference(*value);
  }

  // Only the root can arrive here as a string or a primitive, because WriteSlot handles both
  // itself.
  void WriteObject(const Value& value, int32_t id) {
    if (auto* s = value.AsString()) {
      Byte(6);
      Int32(id);
      String(*s);
    } else if (auto* c = value.AsClass()) {
      WriteClass(*c, id);
    } else if (auto* a = value.AsArray()) {
      WriteArray(*a, id);
    } else {
      throw ArgumentError("A primitive cannot stand alone as an object");
    }
  }

  void WriteClass(const Class& c, int32_t id) {
    size_t count = c.memberNames.size();
    if (c.memberTypes.size() != count || c.values.size() != count)
      throw ArgumentError(fmt::format("The class {} has differing numbers of member names, types and values", c.name));
    int32_t libraryId = LibraryId(c.library);
    // New libraries must be defined before the class record starts; TypeInfo then only finds their
    // numbers.
    for (const auto& type : c.memberTypes)
      if (type.kind == BinaryType::Class) LibraryId(type.library);
    // A layout equal in all parts is not repeated: the record names the number of the earlier
    // object, negative if that was a struct in place, and the values follow. A differing layout
    // under the same name replaces the remembered one.
    auto layout = _layouts.find(c.name);
    if (layout != _layouts.end() && layout->second.first->memberNames == c.memberNames &&
        layout->second.first->memberTypes == c.memberTypes && layout->second.first->library == c.library) {
      Byte(1);
      Int32(id);
      Int32(layout->second.second);
    } else {
      _layouts.insert_or_assign(c.name, std::pair{&c, id});
      Byte(libraryId ? 5 : 4);
      Int32(id);
      String(c.name);
      Int32(static_cast<int32_t>(count));
      for (const auto& name : c.memberNames) String(name);
      for (const auto& type : c.memberTypes) Byte(static_cast<uint8_t>(type.kind));
      for (const auto& type : c.memberTypes) TypeInfo(type);
      if (libraryId) Int32(libraryId);
    }
    for (size_t i = 0; i < count; ++i) WriteSlot(c.memberTypes[i], c.values[i]);
  }

  void TypeInfo(const MemberType& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        Byte(static_cast<uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass:
        String(type.className);
        break;
      case BinaryType::Class:
        String(type.className);
        Int32(LibraryId(type.library));
        break;
      default:
        break;
    }
  }

  void WriteArray(const Array& a, int32_t id) {
    size_t total = 1;
    for (int32_t length : a.lengths) total *= static_cast<size_t>(std::max(length, 0));
    if (a.lengths.empty() || total != a.items.size()) throw ArgumentError("An array's lengths do not match its items");
    MemberType element = a.element;
    switch (a.shape) {
      case ArrayShape::SinglePrimitive:
        Byte(15);
        Int32(id);
        Int32(a.lengths[0]);
        Byte(static_cast<uint8_t>(a.element.primitive));
        element = MemberType::Of(a.element.primitive);
        break;
      case ArrayShape::SingleString:
        Byte(17);
        Int32(id);
        Int32(a.lengths[0]);
        element = MemberType::String();
        break;
      case ArrayShape::SingleObject:
        Byte(16);
        Int32(id);
        Int32(a.lengths[0]);
        element = MemberType::Object();
        break;
      case ArrayShape::Binary:
        // The library's record has to precede the array's, as TypeInfo runs in the middle of the
        // latter.
        if (element.kind == BinaryType::Class) LibraryId(element.library);
        Byte(7);
        Int32(id);
        Byte(a.binaryArrayType);
        Int32(static_cast<int32_t>(a.lengths.size()));
        for (int32_t length : a.lengths) Int32(length);
        if (a.binaryArrayType >= 3) {
          if (a.lowerBounds.size() != a.lengths.size()) throw ArgumentError("An array's lower bounds are missing");
          for (int32_t bound : a.lowerBounds) Int32(bound);
        }
        Byte(static_cast<uint8_t>(element.kind));
        TypeInfo(element);
        break;
    }
    // Runs of nulls are gathered and written as one record before the next item or at the end: one
    // null gives 10, three give 13 and 3, 300 give 14 and a four-byte count.
    size_t nulls = 0;
    auto flush = [&] {
      if (nulls == 1) {
        Byte(10);
      } else if (nulls > 1 && nulls < 256) {
        Byte(13);
        Byte(static_cast<uint8_t>(nulls));
      } else if (nulls >= 256) {
        Byte(14);
        Int32(static_cast<int32_t>(nulls));
      }
      nulls = 0;
    };
    for (const auto& item : a.items) {
      // A null among primitive items is not counted, so it reaches WriteSlot and raises there.
      if (!item && element.kind != BinaryType::Primitive) {
        ++nulls;
        continue;
      }
      flush();
      WriteSlot(element, item);
    }
    flush();
  }

  std::string _out;
  int32_t _next = 1;
  const Value* _previous = nullptr;
  int32_t _previousId = 0;
  std::unordered_map<const Value*, int32_t> _ids;
  std::unordered_map<std::string, int32_t> _libraries;
  // Maps a class name to the object whose layout was last written in full, and its number. The
  // pointers here and in _queue need the caller's graph to stay alive during the run.
  std::unordered_map<std::string, std::pair<const Class*, int32_t>> _layouts;
  std::deque<std::pair<const Value*, int32_t>> _queue;
};

}  // namespace

std::string Write(const ValuePtr& root) { return Writer().Run(root); }

}  // namespace host::io::nrbf
