/*
 * Turns catalogue JSON text into plain records, from the root down: each Read function fills one
 * record type and goes through List for the arrays nested in it. The small helpers decide what a
 * missing or mistyped member becomes, which is absent for texts and lists and 0 for integers. An
 * array's length is checked before its items are copied, and one that is too long fails the whole
 * parse, not just its own record.
 */
#include "app/packs/catalogue/ConfigRaw.h"

#include "app/packs/catalogue/CatalogueBounds.h"
#include "host/core/Errors.h"
#include "host/io/Json.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <limits>

namespace GorrinScripts::RemoteConfig {
namespace {

using host::io::Json;

std::optional<std::string> Text(const Json& object, std::string_view key) {
  const Json* member = host::io::FindMember(object, key);
  if (!member || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

// Out of range counts as missing, like any other value the field cannot hold.
int32_t Int32(const Json& object, std::string_view key) {
  // Read as 64 bits so that the range can be tested before narrowing: 2147483648 gives 0 instead
  // of wrapping to a negative number.
  int64_t value = host::io::GetInt(object, key, 0);
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(value);
}

// The array under `key`, refused when it holds more than `bound` items.
const Json* Array(const Json& object, std::string_view key, size_t bound) {
  const Json* member = host::io::FindMember(object, key);
  if (!member || !member->is_array()) return nullptr;
  // A list of exactly the bound is still accepted.
  if (member->size() > bound)
    throw host::FormatError(
        fmt::format("\"{}\" lists {} items, more than the {} a catalogue may hold", key, member->size(), bound));
  return member;
}

// An absent member gives nullopt and an empty array gives an empty vector, so the two stay
// distinct in the record.
template <class T, class Read>
std::optional<std::vector<T>> List(const Json& object, std::string_view key, size_t bound, Read read) {
  const Json* member = Array(object, key, bound);
  if (!member) return std::nullopt;
  std::vector<T> out;
  out.reserve(member->size());
  // An item that is not an object is read as an empty object and yields a record of defaults, so
  // [5, {}] still gives two records and later items keep their positions.
  for (const Json& item : *member) out.push_back(read(item.is_object() ? item : Json::object()));
  return out;
}

std::optional<std::vector<std::string>> Texts(const Json& object, std::string_view key, size_t bound) {
  const Json* member = Array(object, key, bound);
  if (!member) return std::nullopt;
  std::vector<std::string> out;
  for (const Json& item : *member) out.push_back(item.is_string() ? item.get<std::string>() : std::string());
  return out;
}

CategoryRaw ReadCategory(const Json& j) {
  return {Text(j, "category_id"), Texts(j, "ordered_sample_packs", CatalogueBounds::PacksPerCategory)};
}

CoverFilesIdRaw ReadCover(const Json& j) { return {Text(j, "size"), Text(j, "file_id")}; }

SampleRaw ReadSample(const Json& j) {
  // The braces fill SampleRaw by position, so this order must follow the declaration; two swapped
  // texts would still compile. The other readers that return a braced list depend on order in the
  // same way.
  return {Text(j, "sample_id"),           Text(j, "sample_name"),          Int32(j, "midi_id"), Text(j, "sample_group"),
          Text(j, "sample_mp3_filepath"), Text(j, "sample_opus_filepath"), Text(j, "loop_type")};
}

LessonStepInputRaw ReadInput(const Json& j) { return {Int32(j, "midi_id"), host::io::GetBool(j, "active_state")}; }

LessonStepRaw ReadStep(const Json& j) {
  return {List<LessonStepInputRaw>(j, "input_infos", CatalogueBounds::InputsPerStep, ReadInput),
          host::io::GetFloat(j, "input_time")};
}

LessonRaw ReadLesson(const Json& j) {
  return {Text(j, "lesson_id"), Text(j, "sample_pack_id"), host::io::GetFloat(j, "total_time"),
          List<LessonStepRaw>(j, "steps", CatalogueBounds::StepsPerLesson, ReadStep)};
}

PackRaw ReadPack(const Json& j) {
  PackRaw p;
  p.id = Text(j, "id");
  p.title = Text(j, "title");
  p.artist = Text(j, "artist");
  p.bpm = Int32(j, "bpm");
  p.embedded = host::io::GetBool(j, "embedded");
  p.previewQuvId = Text(j, "preview_quv_id");
  p.opusFileQuvId = Text(j, "opus_file_quv_id");
  p.mp3FileQuvId = Text(j, "mp3_file_quv_id");
  p.coverFilesId = List<CoverFilesIdRaw>(j, "cover_files_quv_id", CatalogueBounds::CoversPerPack, ReadCover);
  p.samples = List<SampleRaw>(j, "samples", CatalogueBounds::SamplesPerPack, ReadSample);
  p.lessons = List<LessonRaw>(j, "lessons", CatalogueBounds::LessonsPerPack, ReadLesson);
  return p;
}

}  // namespace

ConfigRaw ParseConfigRaw(std::string_view json) {
  // This one limit covers the whole text, whatever the key; the bound of each list is applied
  // later, in Array, where the key is known.
  Json root = host::io::ParseJson(json, {.maxArrayItems = CatalogueBounds::LongestList + 1});
  if (!root.is_object()) throw host::FormatError("The catalogue's root is not an object");
  // A root without these keys is no error: {} parses to two absent lists.
  return {List<CategoryRaw>(root, "categories", CatalogueBounds::Categories, ReadCategory),
          List<PackRaw>(root, "packs", CatalogueBounds::Packs, ReadPack)};
}

}  // namespace GorrinScripts::RemoteConfig
