#pragma once
// The most recent requests, bounded in count and in body bytes so a flood cannot grow the process.
#include "services/Server.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace rondix::services {

class RequestLog {
 public:
  RequestLog(size_t maxCount, size_t maxBytes) : _maxCount(maxCount), _maxBytes(maxBytes) {}

  // Any thread. The oldest requests go first; a body larger than the whole budget is kept empty.
  void Add(ReceivedRequest request);
  std::vector<ReceivedRequest> Snapshot() const;
  void Clear();

 private:
  size_t _maxCount, _maxBytes;
  mutable std::mutex _mutex;
  std::deque<ReceivedRequest> _requests;
  size_t _bytes = 0;
};

}  // namespace rondix::services
