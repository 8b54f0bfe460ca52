#pragma once
// A pool of reusable items: handed out ones come back through the return action each item is given. Main thread.
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace TreskScripts::Utils {

class PoolItem {
 public:
  virtual ~PoolItem() = default;
  virtual void SetPoolReturnAction(std::function<void(PoolItem*)> action) = 0;
  virtual void BeforeReturningToPool() = 0;
  virtual void Activate() = 0;
};

class PoolManager {
 public:
  virtual ~PoolManager() = default;
  virtual PoolItem* GetItem(bool activate) = 0;
  virtual void ReturnItem(PoolItem* item) = 0;
};

// Owns every item it creates; they live as long as the pool.
class PoolManagerImpl final : public PoolManager {
 public:
  explicit PoolManagerImpl(std::function<std::unique_ptr<PoolItem>()> itemCreation)
      : ItemCreation(std::move(itemCreation)) {}

  PoolItem* GetItem(bool activate) override;
  // An item that is not handed out (never was, or already came back) is ignored.
  void ReturnItem(PoolItem* item) override;

  size_t FreeCount() const { return _pool.size(); }

  std::function<std::unique_ptr<PoolItem>()> ItemCreation;

 private:
  std::vector<std::unique_ptr<PoolItem>> _owned;
  std::deque<PoolItem*> _pool;
  std::vector<PoolItem*> _realesedObjects;
};

}  // namespace TreskScripts::Utils
