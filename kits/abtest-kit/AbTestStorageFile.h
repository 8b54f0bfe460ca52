#pragma once
// The stored variations in "ab-test-storage-file" + storage version of the data folder: a dictionary of text keys
// to class records "QUV.Kit.AbtestKit.AbTestValue" {key, variation, local}, in the binary record format. Rewritten
// whole after every save and every delete. Main thread.
#include "kits/abtest-kit/AbTestValue.h"
#include "kits/base-kit/generics/KeyedValues.h"

#include <filesystem>

namespace QUV::Kit::AbtestKit {

class AbTestStorageFile final : public AbTestStorage {
 public:
  static std::filesystem::path AbTestStorageDataPath();
  static constexpr std::string_view ValueClassName = "QUV.Kit.AbtestKit.AbTestValue";
  static constexpr std::string_view LibrarySimpleName = "com.quv.kits.abtest-kit";

  // A missing file gives an empty store. So does an unreadable one, with a logged warning: a damaged file must
  // not stop every later start, and a lost variation only means the test is asked again.
  explicit AbTestStorageFile(std::string_view storageVersion);

  std::optional<AbTestValue> GetSavedValue(std::string_view key) const override;
  std::vector<AbTestValue> GetAllSavedValues() const override { return _abTestValues.All(); }
  void SaveValue(const AbTestValue& value) override;
  // Rewrites the file also when nothing was removed.
  bool DeleteValue(std::string_view key) override;

  const std::filesystem::path& FilePath() const { return _filePath; }

 private:
  void Load();
  void Write() const;

  std::filesystem::path _filePath;
  BaseKit::Generics::KeyedValues<AbTestValue> _abTestValues;
};

}  // namespace QUV::Kit::AbtestKit
