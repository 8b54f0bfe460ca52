/*
 * Checks the routines a job is built from and counts their answers until the last one triggers the
 * callback.
 */
#include "kits/base-kit/async/AsyncJob.h"

#include "host/core/Errors.h"
#include "kits/base-kit/utils/Precondition.h"

namespace QUV::Kit::BaseKit::Async {

using Utils::Precondition;

AsyncJob::AsyncJob(host::Routine task, Callback callback) : _callback(std::move(callback)) {
  Precondition::CheckNotNull(task.Valid() ? &task : nullptr);
  _tasks.push_back(std::move(task));
  _taskCount = 1;
}

AsyncJob::AsyncJob(std::vector<host::Routine> tasks, Callback callback) : _callback(std::move(callback)) {
  if (tasks.empty()) throw host::ArgumentError("AsyncJob : Must be at least one Task");
  for (auto& t : tasks) Precondition::CheckNotNull(t.Valid() ? &t : nullptr);
  _tasks = std::move(tasks);
  _taskCount = _tasks.size();
}

// Compares with the count saved at construction, since an executor takes the routines out. Answers
// true, false, true from three routines run the callback on the third call, with false.
void AsyncJob::NotifyCallback(bool success) {
  ++_answerReceived;
  _tasksSuccess = _tasksSuccess && success;
  if (_answerReceived == static_cast<int32_t>(_taskCount) && _callback) _callback(_tasksSuccess);
}

}  // namespace QUV::Kit::BaseKit::Async
