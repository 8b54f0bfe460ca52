/*
 * Holds the values in memory and mirrors them to one file. The constructor loads the file once;
 * after that reads are answered from memory, and each save or delete changes the memory first and
 * then has Write put out the whole set.
 */
#include "kits/abtest-kit/AbTestStorageFile.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Nrbf.h"

#include <algorithm>

namespace QUV::Kit::AbtestKit {

namespace nrbf = host::io::nrbf;

namespace {
// 4 MiB, or 4,194,304 bytes: the limit handed to the read in Load.
constexpr size_t MaxFileBytes = size_t{4} << 20;
}

std::filesystem::path AbTestStorageFile::AbTestStorageDataPath() {
  return host::io::DataFolder() / "ab-test-storage-file";
}

// The version is appended to the file name, not joined as a folder: "v1_" gives
// "ab-test-storage-filev1_". Another version therefore reads and writes another file.
AbTestStorageFile::AbTestStorageFile(std::string_view storageVersion)
    : _filePath(AbTestStorageDataPath().string() + std::string(storageVersion)) {
  Load();
}

void AbTestStorageFile::Load() {
  try {
    auto bytes = host::io::ReadFileIfExists(_filePath, MaxFileBytes);
    if (!bytes) return;
    for (const auto& [name, record] : nrbf::ReadStringDictionary(nrbf::Read(*bytes))) {
      // A null record and one that is not a class both end as a null value, which the check below
      // tests before it reads the name.
      const nrbf::Class* value = record ? record->AsClass() : nullptr;
      auto variation = value ? value->String("variation") : std::nullopt;
      if (!value || value->name != ValueClassName || !variation)
        throw host::FormatError("the value of " + name + " is not an A/B test value");
      // The dictionary's key is what the value is found under.
      _abTestValues.Put(AbTestValue(name, *variation, value->Bool("local")));
    }
  } catch (const std::exception& e) {
    host::log::Warn("[AbTestKit] {} is unreadable, starting empty: {}", _filePath.string(), e.what());
    // Records stored before the bad one are dropped too, so the store holds either the whole file
    // or nothing.
    _abTestValues.Clear();
  }
}

void AbTestStorageFile::Write() const {
  const std::string library = nrbf::LibraryName(LibrarySimpleName);
  std::vector<std::pair<nrbf::ValuePtr, nrbf::ValuePtr>> entries;
  for (const auto& v : _abTestValues.All()) {
    auto key = nrbf::MakeString(v.key);
    auto value = nrbf::MakeClass(
        std::string(ValueClassName), library,
        {{"key", key}, {"variation", nrbf::MakeString(v.variation)}, {"local", nrbf::MakeBool(v.local)}}, true);
    entries.emplace_back(key, value);
  }
  // A disk that refuses the file must not end the resolution that saves: the value is kept in memory for this
  // run, and the next save writes the whole store again.
  try {
    host::io::WriteFileAtomic(
        _filePath, nrbf::Write(nrbf::MakeStringDictionary(std::string(ValueClassName), library, std::move(entries))));
  } catch (const std::exception& e) {
    host::log::Warn("[AbTestKit] the store cannot be written, it is kept in memory: {}", e.what());
  }
}

std::optional<AbTestValue> AbTestStorageFile::GetSavedValue(std::string_view key) const {
  return _abTestValues.Get(key);
}

void AbTestStorageFile::SaveValue(const AbTestValue& value) {
  // Must come before Write, which takes its entries from memory.
  _abTestValues.Put(value);
  Write();
}

bool AbTestStorageFile::DeleteValue(std::string_view key) {
  bool removed = _abTestValues.Remove(key);
  Write();
  return removed;
}

}  // namespace QUV::Kit::AbtestKit
