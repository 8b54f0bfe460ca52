#include "host/core/Errors.h"
#include "host/io/Nrbf.h"

#include <fmt/format.h>
#include <bit>
#include <cstring>
#include <unordered_map>

namespace host::io::nrbf {
namespace {

enum Record : uint8_t {
  Header = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  ObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  Library = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

struct Layout {
  std::string name, library;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
};

class Reader {
 public:
  Reader(std::string_view in, const Limits& limits) : _in(in), _limits(limits) {}

  ValuePtr Run() {
    if (Byte() != Header) Fail("the stream does not start with a header");
    int32_t rootId = Int32();
    Int32();  // header id
    if (Int32() != 1 || Int32() != 0) Fail("unknown format version");
    for (;;) {
      uint8_t tag = Byte();
      if (tag == MessageEnd) break;
      if (tag == Library) {
        ReadLibrary();
        continue;
      }
      bool object =
          (tag >= ClassWithId && tag <= BinaryArray) || (tag >= ArraySinglePrimitive && tag <= ArraySingleString);
      if (!object) Fail(fmt::format("record type {} where an object must stand", tag));
      ValuePtr slot;
      size_t nulls = 0;
      ReadRecord(tag, slot, nullptr, nulls);
    }
    if (_pos != _in.size()) Fail("bytes follow the end of the stream");
    for (auto& [slot, id] : _fixups) {
      auto it = _objects.find(id);
      if (it == _objects.end()) Fail(fmt::format("a reference names the missing object {}", id));
      *slot = it->second;
    }
    auto root = _objects.find(rootId);
    if (root == _objects.end()) Fail("the root object is missing");
    try {
      std::unordered_map<const Value*, int> heights;
      for (auto& [id, value] : _objects) Height(value.get(), heights, 0);
    } catch (...) {
      // The references are resolved by now, so a refused graph may hold a cycle of shared pointers: cut every
      // link, or the objects would never be freed.
      for (auto& [id, value] : _objects) {
        if (auto* c = value->AsClass()) c->values.clear();
        if (auto* a = value->AsArray()) a->items.clear();
      }
      throw;
    }
    return root->second;
  }

 private:
  [[noreturn]] void Fail(std::string_view why) const {
    throw FormatError(fmt::format("Malformed binary records at byte {}: {}", _pos, why));
  }

  void Need(size_t n) const {
    if (_in.size() - _pos < n) Fail("the stream ends early");
  }
  uint8_t Byte() {
    Need(1);
    return static_cast<uint8_t>(_in[_pos++]);
  }
  template <class T>
  T Raw() {
    Need(sizeof(T));
    T value;
    std::memcpy(&value, _in.data() + _pos, sizeof(T));
    _pos += sizeof(T);
    return value;  // little-endian machines only, as the format
  }
  int32_t Int32() { return Raw<int32_t>(); }
  int32_t Count(std::string_view what) {
    int32_t n = Int32();
    if (n < 0) Fail(fmt::format("a negative {}", what));
    return n;
  }

  std::string String() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail("a string length is too long");
      uint8_t b = Byte();
      length |= static_cast<uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    if (length > _limits.maxStringBytes) Fail("a string is longer than allowed");
    Need(length);
    std::string s(_in.substr(_pos, length));
    _pos += length;
    return s;
  }

  void Counted() {
    if (++_records > _limits.maxRecords) Fail("more records than allowed");
  }

  void ReadLibrary() {
    Counted();
    int32_t id = Int32();
    if (!_libraries.emplace(id, String()).second) Fail("a library number is used twice");
  }

  const std::string& LibraryOf(int32_t id) {
    auto it = _libraries.find(id);
    if (it == _libraries.end()) Fail(fmt::format("the library {} is not announced", id));
    return it->second;
  }

  PrimitiveType PrimitiveTag() {
    uint8_t t = Byte();
    bool known = t >= 1 && t <= 16 && t != 4;
    if (!known) Fail(fmt::format("unknown primitive type {}", t));
    return static_cast<PrimitiveType>(t);
  }

  Primitive ReadPrimitive(PrimitiveType type) {
    Primitive p{type, {}};
    switch (type) {
      case PrimitiveType::Boolean:
        p.value = Byte() != 0;
        break;
      case PrimitiveType::Byte:
        p.value = uint64_t{Byte()};
        break;
      case PrimitiveType::SByte:
        p.value = int64_t{Raw<int8_t>()};
        break;
      case PrimitiveType::Int16:
        p.value = int64_t{Raw<int16_t>()};
        break;
      case PrimitiveType::UInt16:
        p.value = uint64_t{Raw<uint16_t>()};
        break;
      case PrimitiveType::Int32:
        p.value = int64_t{Raw<int32_t>()};
        break;
      case PrimitiveType::UInt32:
        p.value = uint64_t{Raw<uint32_t>()};
        break;
      case PrimitiveType::Int64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        p.value = Raw<int64_t>();
        break;
      case PrimitiveType::UInt64:
        p.value = Raw<uint64_t>();
        break;
      case PrimitiveType::Single:
        p.value = Raw<float>();
        break;
      case PrimitiveType::Double:
        p.value = Raw<double>();
        break;
      case PrimitiveType::Decimal:
        p.value = String();
        break;
      case PrimitiveType::Char: {
        uint8_t lead = static_cast<uint8_t>(_pos < _in.size() ? _in[_pos] : 0);
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0) Fail("a malformed character");
        Need(length);
        p.value = std::string(_in.substr(_pos, length));
        _pos += length;
        break;
      }
    }
    return p;
  }

  MemberType TypeInfo(BinaryType kind) {
    MemberType type{kind, PrimitiveType::Int32, {}, {}};
    switch (kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.primitive = PrimitiveTag();
        break;
      case BinaryType::SystemClass:
        type.className = String();
        break;
      case BinaryType::Class:
        type.className = String();
        type.library = LibraryOf(Int32());
        break;
      default:
        break;
    }
    return type;
  }

  BinaryType Kind() {
    uint8_t k = Byte();
    if (k > 7) Fail(fmt::format("unknown member type {}", k));
    return static_cast<BinaryType>(k);
  }

  void Register(int32_t id, const ValuePtr& value) {
    if (!_objects.emplace(id, value).second) Fail(fmt::format("the object number {} is used twice", id));
  }

  struct DepthGuard {
    Reader& r;
    explicit DepthGuard(Reader& reader) : r(reader) {
      if (++r._depth > r._limits.maxDepth) r.Fail("records nest deeper than allowed");
    }
    ~DepthGuard() { --r._depth; }
  };

  // One record in the place of a member or item. `nullsLeft`, when given, lets a null run cover several items.
  void ReadRecord(uint8_t tag, ValuePtr& slot, const size_t* itemsLeft, size_t& nulls) {
    while (tag == Library) {
      ReadLibrary();
      tag = Byte();
    }
    Counted();
    switch (tag) {
      case ClassWithId:
      case SystemClassWithMembers:
      case ClassWithMembers:
      case SystemClassWithMembersAndTypes:
      case ClassWithMembersAndTypes:
        slot = ReadClass(tag);
        return;
      case ObjectString: {
        int32_t id = Int32();
        slot = std::make_shared<Value>(Value{String()});
        Register(id, slot);
        return;
      }
      case BinaryArray:
      case ArraySinglePrimitive:
      case ArraySingleObject:
      case ArraySingleString:
        slot = ReadArray(tag);
        return;
      case MemberPrimitiveTyped:
        slot = std::make_shared<Value>(Value{ReadPrimitive(PrimitiveTag())});
        return;
      case MemberReference:
        _fixups.push_back({&slot, Int32()});
        return;
      case ObjectNull:
        slot = nullptr;
        return;
      case ObjectNullMultiple256:
      case ObjectNullMultiple: {
        if (!itemsLeft) Fail("a run of nulls outside an array");
        size_t n = tag == ObjectNullMultiple256 ? Byte() : static_cast<size_t>(Count("null count"));
        if (n == 0 || n > *itemsLeft) Fail("a run of nulls overruns its array");
        slot = nullptr;
        nulls = n;
        return;
      }
      default:
        Fail(fmt::format("unexpected record type {}", tag));
    }
  }

  void ReadMember(const MemberType& type, ValuePtr& slot) {
    if (type.kind == BinaryType::Primitive) {
      slot = std::make_shared<Value>(Value{ReadPrimitive(type.primitive)});
      return;
    }
    size_t nulls = 0;
    ReadRecord(Byte(), slot, nullptr, nulls);
  }

  ValuePtr ReadClass(uint8_t tag) {
    DepthGuard depth(*this);
    int32_t id = Int32();
    std::shared_ptr<const Layout> layout;
    if (tag == ClassWithId) {
      auto it = _layouts.find(Int32());
      if (it == _layouts.end()) Fail("a class refers to a layout not seen before");
      layout = it->second;
    } else {
      auto fresh = std::make_shared<Layout>();
      fresh->name = String();
      int32_t count = Count("member count");
      if (static_cast<size_t>(count) > _in.size() - _pos) Fail("more members than bytes");
      for (int32_t i = 0; i < count; ++i) fresh->memberNames.push_back(String());
      if (tag == SystemClassWithMembersAndTypes || tag == ClassWithMembersAndTypes) {
        std::vector<BinaryType> kinds;
        kinds.reserve(count);
        for (int32_t i = 0; i < count; ++i) kinds.push_back(Kind());
        for (auto kind : kinds) fresh->memberTypes.push_back(TypeInfo(kind));
      } else {
        fresh->memberTypes.assign(count, MemberType::Object());
      }
      if (tag == ClassWithMembers || tag == ClassWithMembersAndTypes) fresh->library = LibraryOf(Int32());
      layout = fresh;
    }
    _layouts[id] = layout;
    auto value = std::make_shared<Value>(Value{Class{}});
    Class& c = *value->AsClass();
    c.name = layout->name;
    c.library = layout->library;
    c.memberNames = layout->memberNames;
    c.memberTypes = layout->memberTypes;
    c.valueType = _depth > 1;  // a class inside another record is a struct written in place
    c.values.resize(layout->memberNames.size());
    Register(id, value);
    for (size_t i = 0; i < c.values.size(); ++i) ReadMember(c.memberTypes[i], c.values[i]);
    return value;
  }

  ValuePtr ReadArray(uint8_t tag) {
    DepthGuard depth(*this);
    int32_t id = Int32();
    Array a;
    size_t total = 0;
    if (tag == BinaryArray) {
      a.shape = ArrayShape::Binary;
      a.binaryArrayType = Byte();
      if (a.binaryArrayType > 5) Fail("unknown array kind");
      int32_t rank = Count("rank");
      if (rank < 1 || rank > 32) Fail("an array rank out of range");
      total = 1;
      for (int32_t i = 0; i < rank; ++i) {
        a.lengths.push_back(Count("array length"));
        total = a.lengths.back() == 0 ? 0 : total * static_cast<size_t>(a.lengths.back());
        if (total > _limits.maxArrayItems) Fail("an array longer than allowed");
      }
      if (a.binaryArrayType >= 3)
        for (int32_t i = 0; i < rank; ++i) a.lowerBounds.push_back(Int32());
      a.element = TypeInfo(Kind());
    } else {
      a.lengths.push_back(Count("array length"));
      total = static_cast<size_t>(a.lengths.back());
      if (total > _limits.maxArrayItems) Fail("an array longer than allowed");
      if (tag == ArraySinglePrimitive) {
        a.shape = ArrayShape::SinglePrimitive;
        a.element = MemberType::Of(PrimitiveTag());
      } else if (tag == ArraySingleString) {
        a.shape = ArrayShape::SingleString;
        a.element = MemberType::String();
      } else {
        a.shape = ArrayShape::SingleObject;
      }
    }
    bool raw = a.element.kind == BinaryType::Primitive;
    // Each item takes at least one byte, except inside a run of nulls.
    if (raw && total > _in.size() - _pos) Fail("more items than bytes");
    auto value = std::make_shared<Value>(Value{std::move(a)});
    Array& array = *value->AsArray();
    array.items.resize(total);
    Register(id, value);
    for (size_t i = 0; i < total;) {
      if (raw) {
        array.items[i++] = std::make_shared<Value>(Value{ReadPrimitive(array.element.primitive)});
        continue;
      }
      size_t left = total - i, nulls = 0;
      ReadRecord(Byte(), array.items[i], &left, nulls);
      i += nulls ? nulls : 1;
    }
    return value;
  }

  // Refuses cycles and graphs deeper than allowed, in one pass.
  int Height(const Value* value, std::unordered_map<const Value*, int>& heights, int depth) {
    if (!value) return 0;
    auto [it, fresh] = heights.emplace(value, -1);
    if (!fresh) {
      if (it->second < 0) Fail("the objects refer to each other in a cycle");
      return it->second;
    }
    if (depth > _limits.maxDepth) Fail("objects nest deeper than allowed");
    int height = 1;
    auto visit = [&](const std::vector<ValuePtr>& children) {
      for (const auto& child : children) height = std::max(height, 1 + Height(child.get(), heights, depth + 1));
    };
    if (auto* c = value->AsClass()) visit(c->values);
    if (auto* a = value->AsArray()) visit(a->items);
    if (height > _limits.maxDepth) Fail("objects nest deeper than allowed");
    heights[value] = height;
    return height;
  }

  std::string_view _in;
  size_t _pos = 0;
  Limits _limits;
  size_t _records = 0;
  int _depth = 0;
  std::unordered_map<int32_t, std::string> _libraries;
  std::unordered_map<int32_t, ValuePtr> _objects;
  std::unordered_map<int32_t, std::shared_ptr<const Layout>> _layouts;
  std::vector<std::pair<ValuePtr*, int32_t>> _fixups;
};

static_assert(std::endian::native == std::endian::little);

}  // namespace

ValuePtr Read(std::string_view bytes, const Limits& limits) { return Reader(bytes, limits).Run(); }

}  // namespace host::io::nrbf
