#pragma once
// The loading overlay a page container drives, and where its state changes come from. Main thread.
#include "host/core/Event.h"

#include <string>

namespace QUV::Kit::DynamicScreens {

enum class LoaderState { Hidden = 0, Loading = 1, Retry = 2 };

struct LoaderEvents {
  enum class LoaderOrigin {
    PCWaitForSynchro,
    PCSynchroConfigNotLoaded,
    PCHandleSynchroEnd,
    PCCancelClick,
    Register,
    Login,
    AppleSignIn,
    FacebookLogin,
    RewardedVideo,
    NavigationNext,
    NavigationOpenView,
    NavigationNextClose,
    NavigationReturnApp
  };

  // The member's name; std::out_of_range for a value outside the enum.
  static std::string ToStringValue(LoaderOrigin origin);
  static std::string ToStringValue(LoaderState state);
};

class ILoaderController {
 public:
  virtual ~ILoaderController() = default;
  virtual host::Event<>& OnCancelClicked() = 0;
  virtual host::Event<>& OnRetryClicked() = 0;
  virtual void SetVisibilityState(LoaderState loaderState, LoaderEvents::LoaderOrigin origin) = 0;
  virtual void SetCancellable(bool cancellable) = 0;
};

}  // namespace QUV::Kit::DynamicScreens
