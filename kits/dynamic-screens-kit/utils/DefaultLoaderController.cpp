#include "kits/dynamic-screens-kit/utils/DefaultLoaderController.h"

#include "host/ui/Button.h"
#include "host/ui/Canvas.h"

namespace QUV::Kit::DynamicScreens {

void ShowGroup(host::ui::CanvasGroup* group, bool visible) {
  if (!group) return;
  group->SetAlpha(visible ? 1.0f : 0.0f);
  group->SetInteractable(visible);
  group->SetBlocksRaycasts(visible);
}

void DefaultLoaderController::OnCreate() {
  if (_cancelButton) _cancelSubscription = _cancelButton->OnClick().Subscribe([this] { _onCancelClicked.Raise(); });
  if (_retryButton) _retrySubscription = _retryButton->OnClick().Subscribe([this] { _onRetryClicked.Raise(); });
}

void DefaultLoaderController::SetVisibilityState(LoaderState loaderState, LoaderEvents::LoaderOrigin) {
  ShowGroup(_loaderGroup, loaderState != LoaderState::Hidden);
  ShowGroup(_spinnerGroup, loaderState == LoaderState::Loading);
  ShowGroup(_retryButtonGroup, loaderState == LoaderState::Retry);
}

void DefaultLoaderController::SetCancellable(bool cancellable) { ShowGroup(_cancelButtonGroup, cancellable); }

}  // namespace QUV::Kit::DynamicScreens
