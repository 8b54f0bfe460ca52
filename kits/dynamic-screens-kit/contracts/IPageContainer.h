#pragma once
// A page container as pages, views and actions see it. Main thread.
#include "host/core/Event.h"
#include "kits/dynamic-screens-kit/config/DynamicConfiguration.h"
#include "kits/dynamic-screens-kit/contracts/PageContainerData.h"

#include <optional>
#include <string>

namespace QUV::Kit::DynamicScreens {

class IPage;
class IEmbeddedUiElement;
class ScrollView;
class NavigationFlow;
struct ApplicationData;
struct PlacementData;

class IPageContainer {
 public:
  using PageContainerEvent = host::Event<const std::string& /*pageContainerUuid*/, bool /*isRootPageContainer*/>;

  virtual ~IPageContainer() = default;
  // Raised once, when the container starts inflating its pages.
  virtual PageContainerEvent& OnInflationStart() = 0;
  // Inflates now, or once the configuration synchronisation has ended.
  virtual void CheckSynchronizationState() = 0;
  virtual void BumpSortingOrder(int deltaChange) = 0;
  virtual GlobalOffer::Credentials GetCredentials() const = 0;
  // The current page's consent box; none when it has none.
  virtual std::optional<bool> GetRgpdStatus() const = 0;
  virtual ScrollView* GetScrollView() = 0;
  virtual const OrderedStringMap& ContextualStates() const = 0;
  // Sets a declared state and evaluates the moving pages' display rules again.
  virtual void HandleContextualStateChange(const std::string& stateIdentifier, const std::string& newValue) = 0;
  virtual const std::string& Uuid() const = 0;
  virtual int PageCount() const = 0;
  virtual IPage* GetPage(int pageIdx) = 0;
  virtual void ForceNextSlideIfCustom(IEmbeddedUiElement& embeddedUiElement) = 0;
  virtual void Destroy() = 0;
  // Becomes the top of the stack again.
  virtual void OnViewWillShow() = 0;
  // Covered or closed.
  virtual void OnViewWillHide() = 0;
  virtual const ApplicationData& GetApplicationData() const = 0;
  virtual const PlacementData& GetPlacementData() const = 0;
  virtual const NavigationFlow& CurrentNavigationFlow() const = 0;
};

}  // namespace QUV::Kit::DynamicScreens
