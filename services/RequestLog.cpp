#include "services/RequestLog.h"

namespace rondix::services {

void RequestLog::Add(ReceivedRequest request) {
  if (_maxCount == 0) return;
  if (request.body.size() > _maxBytes) request.body.clear();
  std::lock_guard lock(_mutex);
  _bytes += request.body.size();
  _requests.push_back(std::move(request));
  while (_requests.size() > _maxCount || _bytes > _maxBytes) {
    _bytes -= _requests.front().body.size();
    _requests.pop_front();
  }
}

std::vector<ReceivedRequest> RequestLog::Snapshot() const {
  std::lock_guard lock(_mutex);
  return {_requests.begin(), _requests.end()};
}

void RequestLog::Clear() {
  std::lock_guard lock(_mutex);
  _requests.clear();
  _bytes = 0;
}

}  // namespace rondix::services
