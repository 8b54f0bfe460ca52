/*
 * Runs one countdown at a time as a job around the Count coroutine, which shows the view, feeds it
 * the numbers and hides it. The view calls CancelCountdown when it hides, so _job is emptied
 * before any step that could lead back there.
 */
#include "app/shell/countdown/CountdownPresenter.h"

#include "kits/base-kit/utils/Precondition.h"

namespace TreskScripts::Common {

using QUV::Kit::BaseKit::Utils::Precondition;

CountdownPresenter::CountdownPresenter(QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor,
                                       CountdownContract::View* view)
    : _asyncJobExecutor(asyncJobExecutor), _view(view) {
  Precondition::CheckNotNull("CountdownPresenter", asyncJobExecutor, view);
}

void CountdownPresenter::StartCountdown(int countStart, std::function<void(bool success)> callback) {
  CancelCountdown();
  _job = QUV::Kit::BaseKit::Async::MakeJob(Count(this, countStart), std::move(callback));
  _asyncJobExecutor->Execute(_job);
}

void CountdownPresenter::CancelCountdown() {
  // The exchange empties _job before the executor is called, so a nested call finds nothing to
  // cancel.
  if (auto job = std::exchange(_job, nullptr)) _asyncJobExecutor->Cancel(job);
}

host::Routine CountdownPresenter::Count(CountdownPresenter* self, int count) {
  self->_view->DisplayUI(true);
  // A count of 3 shows 3, 2 and 1 for a second each; zero or less goes straight to hiding.
  while (count > 0) {
    self->_view->DisplayText(std::to_string(count));
    --count;
    co_await host::Seconds(1);
  }
  // Hiding the view cancels the countdown; this one has ended, so there is nothing left to cancel.
  self->_job = nullptr;
  self->_view->DisplayUI(false);
}

}  // namespace TreskScripts::Common
