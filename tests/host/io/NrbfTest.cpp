/*
 * Tests the reader and writer of .NET binary-formatter streams against stored fixtures, hand-built
 * byte strings and damaged copies. Read turns bytes into a graph of shared ValuePtr nodes, Write
 * turns such a graph back into bytes, and the Make functions build graphs without a stream. Plain
 * flattens a graph to JSON so that it can be compared with contents.json. Bad input must surface
 * as host::FormatError, while misuse of the builders gives host::ArgumentError.
 */
#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "host/io/Json.h"
#include "host/io/Nrbf.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace host::io;
using namespace host::io::nrbf;

namespace {

const std::filesystem::path Fixtures = rondix::test::SourceDir() / "tests/fixtures/records";

// What a stored object means to its reader: lists as their items, dictionaries as objects, boxed enums as numbers.
Json Plain(const ValuePtr& value) {
  // The order of these checks matters: once null, string, primitive and array are ruled out, the
  // value is taken to be a class and AsClass is dereferenced without a test. The recursion has no
  // guard against cycles, so it relies on Read refusing an object that holds itself.
  if (!value) return nullptr;
  if (auto* s = value->AsString()) return *s;
  if (auto* p = value->AsPrimitive()) return std::visit([](const auto& v) { return Json(v); }, p->value);
  if (auto* a = value->AsArray()) {
    Json out = Json::array();
    for (const auto& item : a->items) out.push_back(Plain(item));
    return out;
  }
  const Class& c = *value->AsClass();
  // .NET keeps an enum's number in a single field called value__, so a class of just that member
  // is reduced to the number.
  if (c.memberNames.size() == 1 && c.memberNames[0] == "value__") return Plain(c.values[0]);
  // ListItems is used in place of the general member walk below, which would show the list's
  // internal fields, including a backing array that may be longer than the list.
  if (c.name.starts_with("System.Collections.Generic.List`1")) {
    Json out = Json::array();
    for (const auto& item : ListItems(value)) out.push_back(Plain(item));
    return out;
  }
  if (c.name.starts_with("System.Collections.Generic.Dictionary`2")) {
    Json out = Json::object();
    for (const auto& [key, item] : ReadStringDictionary(value)) out[key] = Plain(item);
    return out;
  }
  Json out = Json::object();
  // Names and values are parallel: the value at index i belongs to the member name at index i.
  for (size_t i = 0; i < c.values.size(); ++i) out[c.memberNames[i]] = Plain(c.values[i]);
  return out;
}

std::string Fixture(const std::string& name) { return ReadFile(Fixtures / name); }

}  // namespace

TEST(Nrbf, EveryFixtureReadsToItsContentAndWritesBackByteForByte) {
  Json contents = ParseJson(ReadFile(Fixtures / "contents.json"));
  // The fixed count keeps the loop from passing on an empty or shortened contents.json.
  ASSERT_EQ(contents.size(), 9u);
  for (const auto& [name, expected] : contents.items()) {
    SCOPED_TRACE(name);
    std::string bytes = Fixture(name);
    ValuePtr root = Read(bytes);
    EXPECT_EQ(Plain(root), expected);
    // Comparing bytes is stricter than comparing content: record order, object numbers and spare
    // list capacity must all survive the trip.
    std::string written = Write(root);
    EXPECT_EQ(written, bytes);
    EXPECT_TRUE(Equal(Read(written), root));
  }
}

TEST(Nrbf, BuildersWriteWhatTheReferenceSerialiserWrote) {
  const std::string app = LibraryName("Rondix");
  EXPECT_EQ(Write(MakeString("lofi_tape")), Fixture("last-used_sample_pack_id"));
  EXPECT_EQ(Write(MakeStringList({"retro_wave", "deep_house", "lofi_tape"})),
            Fixture("recently-used-sample-packs-ids"));
  // Capacity and version are part of a stored list, so a list that once grew to 8 slots and
  // changed three times needs both given to match its fixture. Three items alone would not tell
  // the writer either number.
  EXPECT_EQ(Write(MakeStringList({"deep_house", "lofi_tape", "retro_wave"}, {.capacity = 8, .version = 3})),
            Fixture("sample-packs-ids_played"));
  EXPECT_EQ(Write(MakeEnumList("TreskScripts.FeatureDiscovery.Feature", app, {3, 0, 9})),
            Fixture("features-discovered"));
  EXPECT_EQ(Write(MakeClass("Rating.StatisticPersistence", app,
                            {{"AppLaunches", MakeInt32(12)},
                             {"TotalNumberOfGames", MakeInt32(1)},
                             {"NbSamplePackLoaded", MakeInt32(3)},
                             {"LastLaunchAppVersion", MakeString("1.4.2")}})),
            Fixture("baseStatistics.dat"));

  const std::string kit = LibraryName("com.quv.kits.abtest-kit");
  // The string k serves both as the dictionary key and as the value's "key" member, so the graph
  // holds one shared object. Two strings of equal text would make a different graph.
  auto entry = [&](std::string key, std::string variation, bool local) {
    auto k = MakeString(std::move(key));
    auto value =
        MakeClass("QUV.Kit.AbtestKit.AbTestValue", kit,
                  {{"key", k}, {"variation", MakeString(std::move(variation))}, {"local", MakeBool(local)}}, true);
    return std::pair{k, value};
  };
  auto dictionary =
      MakeStringDictionary("QUV.Kit.AbtestKit.AbTestValue", kit,
                           {entry("amplitude_event_001", "control", true), entry("pad_layout_002", "wide", false)});
  EXPECT_EQ(Write(dictionary), Fixture("ab-test-storage-file_v1"));
}

TEST(Nrbf, ReadersOfListsAndDictionariesTakeWhatIsStored) {
  EXPECT_EQ(ReadStringList(Read(Fixture("sample-packs-ids_played"))),
            (std::vector<std::string>{"deep_house", "lofi_tape", "retro_wave"}));
  EXPECT_EQ(ReadEnumList(Read(Fixture("features-discovered"))), (std::vector<int32_t>{3, 0, 9}));
  auto pairs = ReadStringDictionary(Read(Fixture("ab-test-storage-file_v1")));
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[1].first, "pad_layout_002");
  EXPECT_EQ(pairs[1].second->AsClass()->String("variation"), "wide");
  // The fallback is true, so a false result can only come from the stored member.
  EXPECT_FALSE(pairs[1].second->AsClass()->Bool("local", true));

  // Empty containers, and what a list of class records round-trips to.
  EXPECT_TRUE(ReadStringList(Read(Write(MakeStringList({})))).empty());
  EXPECT_TRUE(ReadStringDictionary(Read(Write(MakeStringDictionary("T", LibraryName("L"), {})))).empty());
  // The same record goes in at positions 0 and 2 with a null between them. Comparing the pointers
  // after the round trip shows whether sharing was kept, which equal contents would not. The gain
  // of 0.5 is exact in single precision, so it can be compared with a double directly.
  auto record = MakeClass("App.Record", LibraryName("App"), {{"name", MakeString("a")}, {"gain", MakeSingle(0.5f)}});
  auto list = MakeClassList("App.Record", LibraryName("App"), {record, nullptr, record});
  auto items = ListItems(Read(Write(list)));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1], nullptr);
  EXPECT_EQ(items[0], items[2]) << "a shared record stays shared";
  EXPECT_EQ(items[2]->AsClass()->Number("gain"), 0.5);

  EXPECT_THROW(ReadStringList(MakeString("not a list")), host::FormatError);
  // A null value carries no type of its own, so a null member needs an explicit MemberType, as the
  // Box built in the bounds test has.
  EXPECT_THROW(MakeClass("A", "", {{"missing", nullptr}}), host::ArgumentError);
  EXPECT_THROW(Write(MakeClass("A", "", {{"n", MakeString("x"), MemberType::Of(PrimitiveType::Int32)}})),
               host::ArgumentError);
}

TEST(Nrbf, TruncatedOrCorruptedStreamsGiveFormatErrors) {
  for (const auto& name : {"ab-test-storage-file_v1", "features-discovered",
                           "catalogConfigStorage/catalogStorageFilev1", "ratingStatistics.dat"}) {
    SCOPED_TRACE(name);
    std::string bytes = Fixture(name);
    // Each proper prefix is tried, from the empty one to the one lacking just the last byte.
    for (size_t length = 0; length < bytes.size(); ++length)
      EXPECT_THROW(Read(std::string_view(bytes).substr(0, length)), host::FormatError) << length;
    // Every single-byte change either reads or is refused; none may crash or hang.
    if (bytes.size() > 2000) continue;
    // Five full reads per byte make the work grow with the square of the file size, hence the cut
    // at 2000 bytes. ArgumentError is accepted as well because a changed stream may read and then
    // hold something Write refuses.
    for (size_t i = 0; i < bytes.size(); ++i)
      for (uint8_t change : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
        std::string mutated = bytes;
        mutated[i] = static_cast<char>(change);
        try {
          Write(Read(mutated));
        } catch (const host::FormatError&) {
        } catch (const host::ArgumentError&) {
        }
      }
  }
}

TEST(Nrbf, HostileStreamsAreRefused) {
  // The explicit length 17 is needed because the literal contains zero bytes, where construction
  // from a plain C string would stop. The s suffix on the bodies does the same for them.
  auto stream = [](const std::string& body) {
    return std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17) + body + "\x0b";
  };
  using namespace std::string_literals;
  // Letters sit in literals of their own because a hex escape swallows the hex digits after it:
  // "\x01" followed directly by "A" would be read as one escape.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"an object that holds itself", stream("\x04\x01\x00\x00\x00\x01"
                                             "A"
                                             "\x01\x00\x00\x00\x04"
                                             "self"
                                             "\x03\x01"
                                             "A"
                                             "\x09\x01\x00\x00\x00"s)},
      {"a reference to nothing", stream("\x10\x01\x00\x00\x00\x01\x00\x00\x00\x09\x07\x00\x00\x00"s)},
      {"an array claiming two billion items", stream("\x11\x01\x00\x00\x00\xff\xff\xff\x7f"s)},
      {"primitives past the end", stream("\x0f\x01\x00\x00\x00\x00\x00\x10\x00\x08"s)},
      {"a run of nulls past the array", stream("\x10\x01\x00\x00\x00\x02\x00\x00\x00\x0d\x03"s)},
      {"an object number used twice", stream("\x06\x01\x00\x00\x00\x01"
                                             "a"
                                             "\x06\x01\x00\x00\x00\x01"
                                             "b"s)},
      {"a class of an unknown library", stream("\x05\x01\x00\x00\x00\x01"
                                               "A"
                                               "\x00\x00\x00\x00\x09\x00\x00\x00"s)},
      {"a layout never seen", stream("\x01\x01\x00\x00\x00\x05\x00\x00\x00"s)},
      {"a remote call record", stream("\x15\x00\x00\x00\x00"s)},
      {"a string length over five bytes", stream("\x06\x01\x00\x00\x00\xff\xff\xff\xff\xff\x01"s)},
      {"no root object", stream("\x06\x02\x00\x00\x00\x01"
                                "a"s)},
      {"bytes after the end", stream("\x06\x01\x00\x00\x00\x01"
                                     "a"s) +
                                  "x"},
  };
  for (const auto& c : cases) EXPECT_THROW(Read(c.bytes), host::FormatError) << c.what;
  // The same frame around a sound body is accepted, which shows that the cases above fail for
  // their bodies and not for the frame.
  EXPECT_NO_THROW(
      Read(stream("\x06\x01\x00\x00\x00\x01"
                  "a"s)));

  // Bounds, each just below and at what a stream holds.
  std::vector<std::string> many(100, "x");
  std::string list = Write(MakeStringList(many));
  // A hundred strings need at least a hundred records, so 50 is too few. The item bound applies to
  // the backing array of 128 slots, so 100 is refused even though the list has just 100 items.
  EXPECT_THROW(Read(list, {.maxRecords = 50}), host::FormatError);
  EXPECT_NO_THROW(Read(list, {.maxRecords = 200}));
  EXPECT_THROW(Read(list, {.maxArrayItems = 100}), host::FormatError);  // capacity 128
  // "lofi_tape" is nine bytes long, so a bound of 8 refuses it and 9 lets it through.
  EXPECT_THROW(Read(Fixture("last-used_sample_pack_id"), {.maxStringBytes = 8}), host::FormatError);
  EXPECT_NO_THROW(Read(Fixture("last-used_sample_pack_id"), {.maxStringBytes = 9}));

  // The innermost Box plus a hundred wrappers gives 101 levels, more than the default depth
  // allows. Each Read in the final comparison therefore has to raise the bound, including the one
  // that reads the rewritten stream.
  ValuePtr nested = MakeClass("Box", "", {{"inner", nullptr, MemberType::ClassNamed("Box")}}, true);
  for (int i = 0; i < 100; ++i)
    nested = MakeClass("Box", "", {{"inner", nested, MemberType::ClassNamed("Box")}}, i > 0);
  std::string deep = Write(nested);
  EXPECT_THROW(Read(deep), host::FormatError);
  EXPECT_TRUE(Equal(Read(deep, {.maxDepth = 200}), Read(Write(Read(deep, {.maxDepth = 200})), {.maxDepth = 200})));
}
