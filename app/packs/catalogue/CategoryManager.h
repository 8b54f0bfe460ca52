#pragma once
// The catalogue's categories: rows of pack ids, in the order of the catalogue file.
#include "app/packs/catalogue/ConfigRaw.h"

#include <map>
#include <string>
#include <vector>

namespace GorrinScripts {

class CategoryManager {
 public:
  virtual ~CategoryManager() = default;
  virtual void SetConfig(const std::vector<RemoteConfig::CategoryRaw>& categoryConfig) = 0;
  // The category's own list; ArgumentError for an id that is not a category.
  virtual const std::vector<std::string>& GetSamplePackIdForCategory(const std::string& categoryId) const = 0;
  // A new list, in file order.
  virtual std::vector<std::string> GetAllCategories() const = 0;
};

// Main thread.
class CategoryManagerImpl final : public CategoryManager {
 public:
  void SetConfig(const std::vector<RemoteConfig::CategoryRaw>& categoryConfig) override;
  const std::vector<std::string>& GetSamplePackIdForCategory(const std::string& categoryId) const override;
  std::vector<std::string> GetAllCategories() const override;

 private:
  std::vector<RemoteConfig::CategoryRaw> _categories;  // file order; ids are unique in a checked catalogue
  std::map<std::string, size_t> _index;
};

}  // namespace GorrinScripts
