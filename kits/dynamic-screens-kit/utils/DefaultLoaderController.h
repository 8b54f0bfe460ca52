#pragma once
// The kit's own loading overlay: a spinner while loading, retry and cancel buttons. Its groups and buttons are
// set by the page-container root template, or made with their look by Build. Main thread.
#include "host/scene/Component.h"
#include "kits/dynamic-screens-kit/contracts/LoaderController.h"

namespace host {
class Node;
}

namespace host::ui {
class Button;
class CanvasGroup;
}  // namespace host::ui

namespace QUV::Kit::DynamicScreens {

class DefaultLoaderController final : public host::Component, public ILoaderController {
 public:
  host::Event<>& OnCancelClicked() override { return _onCancelClicked; }
  host::Event<>& OnRetryClicked() override { return _onRetryClicked; }
  // The loader shows unless Hidden, the spinner only while Loading, the retry button only in Retry.
  void SetVisibilityState(LoaderState loaderState, LoaderEvents::LoaderOrigin origin) override;
  void SetCancellable(bool cancellable) override;

  void OnCreate() override;
  // Turns the spinner while it shows.
  void OnUpdate() override;

  // The overlay over the whole of `parent`, hidden: a veil, a turning ring, round retry and cancel buttons.
  static DefaultLoaderController& Build(host::Node& parent);

  host::ui::CanvasGroup* _loaderGroup = nullptr;
  host::ui::CanvasGroup* _cancelButtonGroup = nullptr;
  host::ui::CanvasGroup* _retryButtonGroup = nullptr;
  host::ui::CanvasGroup* _spinnerGroup = nullptr;
  host::ui::Button* _cancelButton = nullptr;
  host::ui::Button* _retryButton = nullptr;
  host::Node* _spinner = nullptr;  // turned while the spinner group shows; may stay empty

 private:
  host::Event<> _onCancelClicked;
  host::Event<> _onRetryClicked;
  host::Subscription _cancelSubscription;
  host::Subscription _retrySubscription;
};

// Shows a group and lets it take touches, or hides it and lets them through.
void ShowGroup(host::ui::CanvasGroup* group, bool visible);

}  // namespace QUV::Kit::DynamicScreens
