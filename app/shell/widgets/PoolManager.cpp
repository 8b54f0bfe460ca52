/*
 * Items move between a free queue and a list of handed-out ones, while _owned keeps them alive in
 * both. Returned items join the back and GetItem takes from the front, so the one free longest is
 * reused first.
 */
#include "app/shell/widgets/PoolManager.h"

namespace TreskScripts::Utils {

PoolItem* PoolManagerImpl::GetItem(bool activate) {
  PoolItem* item = nullptr;
  if (_pool.empty()) {
    _owned.push_back(ItemCreation());
    item = _owned.back().get();
    // Captures this pool, so the action must not run after the pool is gone.
    item->SetPoolReturnAction([this](PoolItem* returned) { ReturnItem(returned); });
  } else {
    item = _pool.front();
    _pool.pop_front();
  }
  _realesedObjects.push_back(item);
  if (activate) item->Activate();
  return item;
}

void PoolManagerImpl::ReturnItem(PoolItem* item) {
  auto it = std::find(_realesedObjects.begin(), _realesedObjects.end(), item);
  if (it == _realesedObjects.end()) return;
  item->BeforeReturningToPool();
  _realesedObjects.erase(it);
  _pool.push_back(item);
}

}  // namespace TreskScripts::Utils
