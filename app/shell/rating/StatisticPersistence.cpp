#include "app/shell/rating/StatisticPersistence.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Nrbf.h"

#include <fmt/format.h>

namespace Rating {
namespace nrbf = host::io::nrbf;
namespace {

constexpr size_t MaxRecordBytes = 64 << 10;

// The stream's root, checked to be a record of the class.
nrbf::ValuePtr ReadRecord(std::string_view bytes, std::string_view className) {
  nrbf::ValuePtr root = nrbf::Read(bytes);
  const nrbf::Class* record = root ? root->AsClass() : nullptr;
  if (!record || record->name != className)
    throw host::FormatError(fmt::format("The stream does not hold a {}", className));
  return root;
}

int32_t IntMember(const nrbf::Class& record, std::string_view name) {
  const nrbf::ValuePtr* value = record.Find(name);
  const nrbf::Primitive* primitive = value && *value ? (*value)->AsPrimitive() : nullptr;
  if (!primitive || primitive->type != nrbf::PrimitiveType::Int32)
    throw host::FormatError(fmt::format("{} has no 32-bit member {}", record.name, name));
  return static_cast<int32_t>(std::get<int64_t>(primitive->value));
}

std::optional<std::string> StringMember(const nrbf::Class& record, std::string_view name) {
  const nrbf::ValuePtr* value = record.Find(name);
  if (!value) throw host::FormatError(fmt::format("{} has no member {}", record.name, name));
  if (!*value) return std::nullopt;
  const std::string* text = (*value)->AsString();
  if (!text) throw host::FormatError(fmt::format("{} member {} is not a string", record.name, name));
  return *text;
}

nrbf::Member Int(const char* name, int32_t value) { return {name, nrbf::MakeInt32(value)}; }

}  // namespace

std::string Serialize(const StatisticPersistence& r) {
  nrbf::ValuePtr version = r.LastLaunchAppVersion ? nrbf::MakeString(*r.LastLaunchAppVersion) : nullptr;
  return nrbf::Write(nrbf::MakeClass(StatisticPersistence::ClassName, nrbf::LibraryName(RecordLibrary),
                                     {Int("AppLaunches", r.AppLaunches),
                                      Int("TotalNumberOfGames", r.TotalNumberOfGames),
                                      Int("NbSamplePackLoaded", r.NbSamplePackLoaded),
                                      {"LastLaunchAppVersion", version, nrbf::MemberType::String()}}));
}

std::string Serialize(const RatingStatisticPersistence& r) {
  return nrbf::Write(nrbf::MakeClass(RatingStatisticPersistence::ClassName, nrbf::LibraryName(RecordLibrary),
                                     {Int("NumRatingRequestForThisVersion", r.NumRatingRequestForThisVersion),
                                      Int("NumRatingAcceptedForThisVersion", r.NumRatingAcceptedForThisVersion)}));
}

StatisticPersistence ParseStatisticPersistence(std::string_view bytes) {
  auto root = ReadRecord(bytes, StatisticPersistence::ClassName);
  const auto& record = *root->AsClass();
  return {IntMember(record, "AppLaunches"), IntMember(record, "TotalNumberOfGames"),
          IntMember(record, "NbSamplePackLoaded"), StringMember(record, "LastLaunchAppVersion")};
}

RatingStatisticPersistence ParseRatingStatisticPersistence(std::string_view bytes) {
  auto root = ReadRecord(bytes, RatingStatisticPersistence::ClassName);
  const auto& record = *root->AsClass();
  return {IntMember(record, "NumRatingRequestForThisVersion"), IntMember(record, "NumRatingAcceptedForThisVersion")};
}

std::filesystem::path RecordPath(const std::filesystem::path& dataFolder, const char* fileName) {
  return std::filesystem::path(dataFolder.string() + fileName);
}

namespace {
StatisticPersistence Parse(std::string_view bytes, const StatisticPersistence*) {
  return ParseStatisticPersistence(bytes);
}
RatingStatisticPersistence Parse(std::string_view bytes, const RatingStatisticPersistence*) {
  return ParseRatingStatisticPersistence(bytes);
}
}  // namespace

template <class Record>
Record LoadRecord(const std::filesystem::path& file) {
  try {
    auto bytes = host::io::ReadFileIfExists(file, MaxRecordBytes);
    if (bytes) return Parse(*bytes, static_cast<const Record*>(nullptr));
  } catch (const std::exception& e) {
    host::log::Warn("{} cannot be read, its counters start again: {}", file.string(), e.what());
  }
  return Record{};
}

template <class Record>
void SaveRecord(const std::filesystem::path& file, const Record& record) {
  try {
    host::io::WriteFileAtomic(file, Serialize(record));
  } catch (const std::exception& e) {
    host::log::Warn("{} cannot be saved, the change is kept for this run only: {}", file.string(), e.what());
  }
}

template StatisticPersistence LoadRecord<StatisticPersistence>(const std::filesystem::path&);
template RatingStatisticPersistence LoadRecord<RatingStatisticPersistence>(const std::filesystem::path&);
template void SaveRecord<StatisticPersistence>(const std::filesystem::path&, const StatisticPersistence&);
template void SaveRecord<RatingStatisticPersistence>(const std::filesystem::path&, const RatingStatisticPersistence&);

}  // namespace Rating
