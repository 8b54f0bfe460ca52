/*
 * Converts a catalogue to a tree of nrbf records and back. Each struct has a writer and a reader
 * that know its members by name, and the nesting runs from the catalogue over packs and lessons
 * down to the inputs of a step. An absent optional is written as a null member and read back as
 * absent. Reading raises FormatError for a record of another class or a text member of another
 * kind, but does not judge the values: ranges and repeats are CheckCatalogue's concern.
 */
#include "app/packs/catalogue/CatalogueConfigRawData.h"

#include "host/core/Errors.h"

#include <fmt/format.h>

#include <functional>
#include <map>

namespace GorrinScripts {
namespace {

namespace nrbf = host::io::nrbf;
using namespace RemoteConfig;
using nrbf::MakeBool;
using nrbf::MakeInt32;
using nrbf::MakeSingle;
using nrbf::Member;
using nrbf::MemberType;
using nrbf::ValuePtr;

// Built at the first call and shared from then on, so that records and list types all name the
// same library.
const std::string& Library() {
  static const std::string library = nrbf::LibraryName("Rondix");
  return library;
}

// Ends in a dot because the bare struct name is appended: "PackRaw" becomes
// "GorrinScripts.RemoteConfig.PackRaw". The root record lies outside this namespace and spells its
// name in full.
const std::string Namespace = "GorrinScripts.RemoteConfig.";

// --- writing -------------------------------------------------------------------------------------------------

Member Text(std::string name, const std::optional<std::string>& value) {
  // The type is stated beside the value because a null value cannot show what it would have been.
  return {std::move(name), value ? nrbf::MakeString(*value) : nullptr, MemberType::String()};
}

// The type of a list is named by its element's class and library, so it can be stated even where
// the list itself is null.
MemberType ListType(const std::string& className, const std::string& library) {
  return MemberType::ClassNamed(nrbf::GenericName("System.Collections.Generic.List`1", {{className, library}}));
}

Member Texts(std::string name, const std::optional<std::vector<std::string>>& value) {
  return {std::move(name), value ? nrbf::MakeStringList(*value) : nullptr, ListType("System.String", "")};
}

// Takes the bare struct name and adds the namespace, as RecordOf does when reading; the two must
// agree or no record is recognised.
ValuePtr Record(const std::string& type, std::vector<Member> members) {
  return nrbf::MakeClass(Namespace + type, Library(), std::move(members));
}

// T follows from both the list and the writer, so a writer for another struct does not compile.
template <class T>
Member Records(std::string name, const std::string& type, const std::optional<std::vector<T>>& list,
               ValuePtr (*write)(const T&)) {
  ValuePtr value;
  // An absent list leaves the value null, while an empty one still becomes a list, with no items.
  if (list) {
    std::vector<ValuePtr> items;
    for (const T& item : *list) items.push_back(write(item));
    value = nrbf::MakeClassList(Namespace + type, Library(), std::move(items));
  }
  return {std::move(name), std::move(value), ListType(Namespace + type, Library())};
}

ValuePtr WriteCategory(const CategoryRaw& c) {
  return Record("CategoryRaw", {Text("categoryId", c.categoryId), Texts("orderedSamplePacks", c.orderedSamplePacks)});
}

ValuePtr WriteCover(const CoverFilesIdRaw& c) {
  return Record("CoverFilesIdRaw", {Text("size", c.size), Text("fileId", c.fileId)});
}

// Numbers and flags are plain fields that always have a value, so unlike the texts they need no
// stated type.
ValuePtr WriteSample(const SampleRaw& s) {
  return Record("SampleRaw", {Text("sampleId", s.sampleId),
                              Text("sampleName", s.sampleName),
                              {"midiId", MakeInt32(s.midiId)},
                              Text("sampleGroup", s.sampleGroup),
                              Text("sampleMp3Filepath", s.sampleMp3Filepath),
                              Text("sampleOpusFilepath", s.sampleOpusFilepath),
                              Text("loopType", s.loopType)});
}

// The member names are capitalised here but not in the sample and pack records; ReadInput must ask
// for them in the same spelling.
ValuePtr WriteInput(const LessonStepInputRaw& i) {
  return Record("LessonStepInputRaw", {{"MidiId", MakeInt32(i.MidiId)}, {"ActiveState", MakeBool(i.ActiveState)}});
}

ValuePtr WriteStep(const LessonStepRaw& s) {
  return Record("LessonStepRaw",
                {Records("InputInfos", "LessonStepInputRaw", s.InputInfos, &WriteInput), {"Time", MakeSingle(s.Time)}});
}

ValuePtr WriteLesson(const LessonRaw& l) {
  return Record("LessonRaw", {Text("LessonId", l.LessonId),
                              Text("SamplePackId", l.SamplePackId),
                              {"TotalTime", MakeSingle(l.TotalTime)},
                              Records("Steps", "LessonStepRaw", l.Steps, &WriteStep)});
}

// A member added here needs its counterpart in ReadPack, otherwise it is stored but lost at the
// next read.
ValuePtr WritePack(const PackRaw& p) {
  return Record("PackRaw", {Text("id", p.id),
                            Text("title", p.title),
                            Text("artist", p.artist),
                            {"bpm", MakeInt32(p.bpm)},
                            {"embedded", MakeBool(p.embedded)},
                            Text("previewQuvId", p.previewQuvId),
                            Text("opusFileQuvId", p.opusFileQuvId),
                            Text("mp3FileQuvId", p.mp3FileQuvId),
                            Records("coverFilesId", "CoverFilesIdRaw", p.coverFilesId, &WriteCover),
                            Records("samples", "SampleRaw", p.samples, &WriteSample),
                            Records("lessons", "LessonRaw", p.lessons, &WriteLesson)});
}

// Equal texts are written once and referred to after, as the stored copies of earlier versions hold them.
void ShareEqualTexts(ValuePtr& value, std::map<std::string, ValuePtr, std::less<>>& seen) {
  // Takes the pointer by reference, so that a repeated text is replaced inside its parent. If a
  // tree holds "loop" in three places, the second and third end up pointing to the value of the
  // first.
  if (!value) return;
  if (const std::string* text = value->AsString()) {
    // When the text is known already, emplace leaves the map alone and returns the earlier entry.
    auto [it, added] = seen.emplace(*text, value);
    if (!added) value = it->second;
  } else if (nrbf::Class* c = value->AsClass()) {
    for (ValuePtr& member : c->values) ShareEqualTexts(member, seen);
  } else if (nrbf::Array* a = value->AsArray()) {
    for (ValuePtr& item : a->items) ShareEqualTexts(item, seen);
  }
}

// --- reading -------------------------------------------------------------------------------------------------

const nrbf::Class& ClassNamed(const ValuePtr& value, const std::string& name) {
  // A null value and one that is no class both give a null c, so a single test covers them and the
  // wrong name.
  const nrbf::Class* c = value ? value->AsClass() : nullptr;
  if (!c || c->name != name) throw host::FormatError(fmt::format("The stored record is not a {}", name));
  return *c;
}

const nrbf::Class& RecordOf(const ValuePtr& value, const std::string& type) {
  return ClassNamed(value, Namespace + type);
}

// Two levels of pointer: a null v means the record has no such member, a null *v that the member
// holds null. Both read as absent; only a value of another kind is an error.
std::optional<std::string> ReadText(const nrbf::Class& c, std::string_view member) {
  const ValuePtr* v = c.Find(member);
  if (!v || !*v) return std::nullopt;
  if (!(*v)->AsString()) throw host::FormatError(fmt::format("The stored {} is not a text", member));
  return *(*v)->AsString();
}

// Folds a missing and a null member into one null result for the list readers. The pointer leads
// into the record and is good only while that lives.
const ValuePtr* Present(const nrbf::Class& c, std::string_view member) {
  const ValuePtr* v = c.Find(member);
  return v && *v ? v : nullptr;
}

std::optional<std::vector<std::string>> ReadTexts(const nrbf::Class& c, std::string_view member) {
  const ValuePtr* v = Present(c, member);
  if (!v) return std::nullopt;
  return nrbf::ReadStringList(*v);
}

template <class T>
std::optional<std::vector<T>> ReadRecords(const nrbf::Class& c, std::string_view member, T (*read)(const ValuePtr&)) {
  const ValuePtr* v = Present(c, member);
  if (!v) return std::nullopt;
  std::vector<T> out;
  // A null item is not skipped: it reaches the reader, whose class check raises FormatError.
  for (const ValuePtr& item : nrbf::ListItems(*v)) out.push_back(read(item));
  return out;
}

CategoryRaw ReadCategory(const ValuePtr& v) {
  const auto& c = RecordOf(v, "CategoryRaw");
  return {ReadText(c, "categoryId"), ReadTexts(c, "orderedSamplePacks")};
}

CoverFilesIdRaw ReadCover(const ValuePtr& v) {
  const auto& c = RecordOf(v, "CoverFilesIdRaw");
  return {ReadText(c, "size"), ReadText(c, "fileId")};
}

SampleRaw ReadSample(const ValuePtr& v) {
  const auto& c = RecordOf(v, "SampleRaw");
  // Values are matched to fields by position. The mp3 and opus paths have the same type, so
  // swapping them would compile and go unnoticed.
  return {ReadText(c, "sampleId"),    ReadText(c, "sampleName"),        static_cast<int32_t>(c.Int("midiId")),
          ReadText(c, "sampleGroup"), ReadText(c, "sampleMp3Filepath"), ReadText(c, "sampleOpusFilepath"),
          ReadText(c, "loopType")};
}

LessonStepInputRaw ReadInput(const ValuePtr& v) {
  const auto& c = RecordOf(v, "LessonStepInputRaw");
  // Braces refuse an implicit narrowing, hence the written casts here and in the other readers.
  return {static_cast<int32_t>(c.Int("MidiId")), c.Bool("ActiveState")};
}

LessonStepRaw ReadStep(const ValuePtr& v) {
  const auto& c = RecordOf(v, "LessonStepRaw");
  // Back to float, the width in which MakeSingle wrote it.
  return {ReadRecords(c, "InputInfos", &ReadInput), static_cast<float>(c.Number("Time"))};
}

LessonRaw ReadLesson(const ValuePtr& v) {
  const auto& c = RecordOf(v, "LessonRaw");
  return {ReadText(c, "LessonId"), ReadText(c, "SamplePackId"), static_cast<float>(c.Number("TotalTime")),
          ReadRecords(c, "Steps", &ReadStep)};
}

PackRaw ReadPack(const ValuePtr& v) {
  const auto& c = RecordOf(v, "PackRaw");
  PackRaw p;
  // Assigned field by field, so here the order of the lines carries no meaning.
  p.id = ReadText(c, "id");
  p.title = ReadText(c, "title");
  p.artist = ReadText(c, "artist");
  p.bpm = static_cast<int32_t>(c.Int("bpm"));
  p.embedded = c.Bool("embedded");
  p.previewQuvId = ReadText(c, "previewQuvId");
  p.opusFileQuvId = ReadText(c, "opusFileQuvId");
  p.mp3FileQuvId = ReadText(c, "mp3FileQuvId");
  p.coverFilesId = ReadRecords(c, "coverFilesId", &ReadCover);
  p.samples = ReadRecords(c, "samples", &ReadSample);
  p.lessons = ReadRecords(c, "lessons", &ReadLesson);
  return p;
}

}  // namespace

nrbf::ValuePtr CatalogueConfigRawData::ToRecord() const {
  // Records takes optional lists, so both are copied into one. They are always present, and an
  // empty catalogue is written with empty lists, not null ones.
  std::optional<std::vector<CategoryRaw>> c(categories);
  std::optional<std::vector<PackRaw>> p(packs);
  ValuePtr root =
      nrbf::MakeClass("GorrinScripts.CatalogueConfigRawData", Library(),
                      {Text("configFileId", configFileId), Records("categories", "CategoryRaw", c, &WriteCategory),
                       Records("packs", "PackRaw", p, &WritePack)});
  // Runs once over the finished tree with a single map, so that texts are shared across packs and
  // categories and not just within one record.
  std::map<std::string, ValuePtr, std::less<>> seen;
  ShareEqualTexts(root, seen);
  return root;
}

CatalogueConfigRawData CatalogueConfigRawData::FromRecord(const nrbf::ValuePtr& record) {
  const auto& c = ClassNamed(record, "GorrinScripts.CatalogueConfigRawData");
  CatalogueConfigRawData data;
  // Missing members become empty values instead of errors. A record without packs therefore reads
  // well, but CheckCatalogue then refuses it for want of the default pack.
  data.configFileId = ReadText(c, "configFileId").value_or("");
  data.categories = ReadRecords(c, "categories", &ReadCategory).value_or(std::vector<CategoryRaw>{});
  data.packs = ReadRecords(c, "packs", &ReadPack).value_or(std::vector<PackRaw>{});
  return data;
}

}  // namespace GorrinScripts
