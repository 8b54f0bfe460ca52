#pragma once
// The application's loading screen as the server-driven screens' loader. It has no cancel button, so a flow
// waiting for its configuration can only be retried. Main thread.
#include "host/scene/Ref.h"
#include "kits/dynamic-screens-kit/contracts/LoaderController.h"

namespace TreskScripts::Screen {
class ScreenManager;
}

namespace TreskScripts::DynamicScreen {

class DynamicScreenLoaderWrapper final : public QUV::Kit::DynamicScreens::ILoaderController, public host::Object {
 public:
  // PreconditionError without a screen manager; it must outlive the wrapper.
  explicit DynamicScreenLoaderWrapper(Screen::ScreenManager* screenManager);

  host::Event<>& OnCancelClicked() override { return _onCancelClicked; }
  host::Event<>& OnRetryClicked() override { return _onRetryClicked; }
  // std::out_of_range for a state outside the enum.
  void SetVisibilityState(QUV::Kit::DynamicScreens::LoaderState loaderState,
                          QUV::Kit::DynamicScreens::LoaderEvents::LoaderOrigin origin) override;
  void SetCancellable(bool) override {}

 private:
  Screen::ScreenManager* _screenManager;
  host::Event<> _onCancelClicked;
  host::Event<> _onRetryClicked;
};

}  // namespace TreskScripts::DynamicScreen
