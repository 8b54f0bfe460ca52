#pragma once
// What the links of a container's chains reach besides their own place in the chain, and the base of the links
// that reach it. A link answered by the host after its container has gone does nothing more: the container
// took the loader and the carousel with it. Main thread.
#include "kits/dynamic-screens-kit/actions/GenericAction.h"

#include <functional>
#include <memory>
#include <string>

namespace host {
class Component;
}

namespace QUV::Kit::DynamicScreens {

class IActionsManager;
class IDynamicScreenKitCore;
class InquiriesHandler;
struct UserStatusFlags;

struct ChainServices {
  GenericAction::LoaderCallback setLoaderVisible;
  IAnalyticsSender* analyticsSender = nullptr;
  IPageContainer* pageContainer = nullptr;
  InquiriesHandler* inquiriesHandler = nullptr;
  UserStatusFlags* userStatusFlags = nullptr;
  host::Component* routineHolder = nullptr;
  IActionsManager* actionsManager = nullptr;
  IDynamicScreenKitCore* kitCore = nullptr;  // where navigation goes
  std::string usersApiUrl;                   // base address of the users service
  std::weak_ptr<const bool> alive;           // expires with the actions manager
  // The one-button information pop-up failures are reported with; the native dialog when empty.
  std::function<void(const std::string& title, const std::string& message, const std::string& button)> popup;
};

class ChainAction : public GenericAction {
 public:
  ChainAction(const ChainServices& services, OperationChainMetadata chainData, int indexInChain);

 protected:
  // True once the container that started the chain has gone; its host answers are then dropped.
  bool ContainerGone() const { return _services.alive.expired(); }
  IPageContainer* LivePageContainer() const override { return ContainerGone() ? nullptr : _pageContainer; }
  // A host callback that finishes this link only while its container lives, and keeps the link alive until then.
  template <typename F>
  auto Guarded(F handler) {
    return [self = shared_from_this(), this, handler = std::move(handler)](auto&&... args) {
      if (!ContainerGone()) handler(std::forward<decltype(args)>(args)...);
    };
  }

  void ShowInformationPopup(const std::string& title, const std::string& message, const std::string& button) const;

  ChainServices _services;
};

// The native one-button information pop-up.
void ShowNativeInformationPopup(const std::string& title, const std::string& message, const std::string& button);

}  // namespace QUV::Kit::DynamicScreens
