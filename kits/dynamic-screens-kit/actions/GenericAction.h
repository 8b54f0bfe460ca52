#pragma once
// One link of an operation chain: it shows the loader while it runs, reports its start and end, and hands
// over to the next link only when it succeeded. Every DoAction ends, at once or from a host callback, with
// exactly one FinishAction. Links are owned by the link before them and by the callbacks they hand out.
// Main thread.
#include "kits/dynamic-screens-kit/actions/ActionType.h"
#include "kits/dynamic-screens-kit/analytics/EventsSignatures.h"
#include "kits/dynamic-screens-kit/contracts/LoaderController.h"
#include "kits/dynamic-screens-kit/contracts/PageContainerData.h"

#include <functional>
#include <memory>

namespace QUV::Kit::DynamicScreens {

class IPageContainer;
class IAnalyticsSender;
using EventsSignatures::OperationEventParams;

class GenericAction : public std::enable_shared_from_this<GenericAction> {
 public:
  // The actions manager's loader switch; called with the type of the link that runs.
  using LoaderCallback = std::function<void(bool visible, ActionType origin)>;

  GenericAction(LoaderCallback setLoaderVisible, OperationChainMetadata chainData, int indexInChain,
                IAnalyticsSender* analyticsSender, IPageContainer* pageContainer);
  virtual ~GenericAction() = default;

  virtual ActionType GetActionType() const = 0;
  void Start();
  void FinishAction(bool successful);

  std::shared_ptr<GenericAction> NextAction;
  const OperationChainMetadata& ChainData() const { return _chainData; }
  int IndexInChain() const { return _indexInChain; }
  bool Finished() const { return _finished; }

 protected:
  virtual void DoAction() = 0;
  virtual void HandleActionDone(bool successful) {}
  // Only the account actions report their operations.
  virtual void SendOperationStartAnalytics(const OperationEventParams&) {}
  virtual void SendOperationSuccessAnalytics(const OperationEventParams&) {}
  virtual void SendOperationFailureAnalytics(const OperationEventParams&) {}
  // The placement, flow and chain of this link; fields are none without a page container.
  OperationEventParams GenerateAnalyticsBody() const;
  // The container that started the chain while it still exists.
  virtual IPageContainer* LivePageContainer() const { return _pageContainer; }

  IAnalyticsSender* _analyticsSender;
  IPageContainer* _pageContainer;

 private:
  LoaderCallback SetLoaderVisible;
  OperationChainMetadata _chainData;
  int _indexInChain;
  bool _finished = false;
};

// Runs one callback and succeeds.
class SimpleAction final : public GenericAction {
 public:
  SimpleAction(std::function<void()> callback, ActionType type, LoaderCallback setLoaderVisible,
               OperationChainMetadata chainData, int indexInChain, IAnalyticsSender* analyticsSender,
               IPageContainer* pageContainer);
  ActionType GetActionType() const override { return _type; }

 protected:
  void DoAction() override;

 private:
  std::function<void()> _callback;
  ActionType _type;
};

// Where the loader says a link of this type comes from; none for the types that never show it (a link,
// a contextual-state change), which leave the loader as it is.
std::optional<LoaderEvents::LoaderOrigin> ConvertActionToLoaderOrigin(ActionType type);

}  // namespace QUV::Kit::DynamicScreens
