#pragma once
// The countdown over the pad screen: 3, 2, 1, one number a second, then it hides. Nothing starts one today;
// StartCountdown is how a feature would. Main thread.
#include "kits/base-kit/async/AsyncJob.h"

#include <functional>
#include <string>

namespace TreskScripts::Common {

struct CountdownContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void DisplayUI(bool visible) = 0;
    virtual void DisplayText(const std::string& text) = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void CancelCountdown() = 0;
  };
};

class CountdownPresenter final : public CountdownContract::Presenter {
 public:
  // Neither may be null; both outlive the presenter.
  CountdownPresenter(QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor, CountdownContract::View* view);

  // Cancels a running countdown (its completion answers false) and starts counting down from `countStart`.
  // The completion answers true once the overlay has hidden at the end of the count.
  void StartCountdown(int countStart, std::function<void(bool success)> callback);
  void CancelCountdown() override;
  bool Running() const { return _job != nullptr; }

 private:
  static host::Routine Count(CountdownPresenter* self, int count);

  QUV::Kit::BaseKit::Async::AsyncJobExecutor* _asyncJobExecutor;
  CountdownContract::View* _view;
  QUV::Kit::BaseKit::Async::AsyncJobPtr _job;
};

}  // namespace TreskScripts::Common
