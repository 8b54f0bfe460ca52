#pragma once
// An installation's variation of one A/B test, and where it is kept. Main thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QUV::Kit::AbtestKit {

struct AbTestValue {
  std::string key;
  std::string variation;
  // True when `variation` is a default rather than a service answer.
  bool local = false;

  AbTestValue() = default;
  AbTestValue(std::string key, std::string variation, bool local)
      : key(std::move(key)), variation(std::move(variation)), local(local) {}
  bool operator==(const AbTestValue&) const = default;
};

class AbTestStorage {
 public:
  virtual ~AbTestStorage() = default;
  virtual std::optional<AbTestValue> GetSavedValue(std::string_view key) const = 0;
  virtual std::vector<AbTestValue> GetAllSavedValues() const = 0;
  virtual void SaveValue(const AbTestValue& value) = 0;
  virtual bool DeleteValue(std::string_view key) = 0;
};

}  // namespace QUV::Kit::AbtestKit
