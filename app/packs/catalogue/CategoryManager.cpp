/*
 * Holds the categories in a vector for file order, with a map from id to position for lookup; each
 * configuration replaces both together.
 */
#include "app/packs/catalogue/CategoryManager.h"

#include "host/core/Errors.h"

namespace GorrinScripts {

void CategoryManagerImpl::SetConfig(const std::vector<RemoteConfig::CategoryRaw>& categoryConfig) {
  std::vector<RemoteConfig::CategoryRaw> categories;
  std::map<std::string, size_t> index;
  for (const auto& category : categoryConfig) {
    std::string id = category.categoryId.value_or("");
    if (index.contains(id)) continue;  // the first of a repeated id wins
    // The position is taken before the push: with ids a, a, b, the second a is skipped and b gets
    // 1.
    index.emplace(std::move(id), categories.size());
    categories.push_back(category);
    // An absent list becomes an empty one, so GetSamplePackIdForCategory can dereference it
    // unchecked.
    if (!categories.back().orderedSamplePacks) categories.back().orderedSamplePacks.emplace();
  }
  _categories = std::move(categories);
  _index = std::move(index);
}

// The reference points into _categories and ends with the next SetConfig.
const std::vector<std::string>& CategoryManagerImpl::GetSamplePackIdForCategory(const std::string& categoryId) const {
  auto it = _index.find(categoryId);
  if (it == _index.end()) throw host::ArgumentError("No category with the id " + categoryId);
  return *_categories[it->second].orderedSamplePacks;
}

std::vector<std::string> CategoryManagerImpl::GetAllCategories() const {
  std::vector<std::string> ids;
  ids.reserve(_categories.size());
  for (const auto& category : _categories) ids.push_back(category.categoryId.value_or(""));
  return ids;
}

}  // namespace GorrinScripts
