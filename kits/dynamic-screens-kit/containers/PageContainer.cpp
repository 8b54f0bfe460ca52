/*
 * Drives one screen from its configuration to inflated pages, then answers questions about the
 * slide in view. CheckSynchronizationState either goes straight to ShowContainer or starts a
 * routine that gets there once the synchronization ends. ShowContainer resolves the container's
 * record and Inflate turns it into pages through the view, which are then handed to the scroll
 * view as slides. Failures on that path end in CloseBecause, except a configuration that did not
 * load, which leaves the loader offering a retry. The pages are held as plain pointers, and _view
 * turns null once the view is gone, so code that uses it checks first.
 */
#include "kits/dynamic-screens-kit/containers/PageContainer.h"

#include "host/core/Log.h"
#include "host/scene/Component.h"
#include "kits/dynamic-screens-kit/containers/ScrollView.h"
#include "kits/dynamic-screens-kit/contracts/IActionsManager.h"
#include "kits/dynamic-screens-kit/contracts/IPage.h"
#include "kits/dynamic-screens-kit/sync/DynamicConfigurationSynchronizer.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"
#include "kits/dynamic-screens-kit/views/CheckboxView.h"
#include "kits/dynamic-screens-kit/views/TextFieldView.h"
#include "kits/dynamic-screens-kit/views/UiElement.h"

#include <algorithm>

namespace QUV::Kit::DynamicScreens::Containers {

// The view's scroll view must already exist, since its event is subscribed to here. The
// application data is kept by reference and the collaborators as plain pointers, so they have to
// outlive the container. Nothing is read or shown yet; that waits for CheckSynchronizationState.
PageContainer::PageContainer(std::string uuid, bool isRootPageContainer, PageContainerContract::View& view,
                             Collaborators collaborators, const ApplicationData& applicationData,
                             PlacementData placementData, NavigationFlow navigationFlow)
    : _view(&view),
      _c(std::move(collaborators)),
      _applicationData(applicationData),
      _placementData(std::move(placementData)),
      _currentNavigationFlow(std::move(navigationFlow)),
      _uuid(std::move(uuid)),
      _isRootPageContainer(isRootPageContainer) {
  _slideChanged = view.scrollView().OnSlideDidShow.Subscribe(
      [this](std::optional<int> previous, int next) { SendPageChangeEvent(previous, next); });
  if (_c.loader) {
    _cancel = _c.loader->OnCancelClicked().Subscribe([this] { HandleLoaderCancel(); });
    _retry = _c.loader->OnRetryClicked().Subscribe([this] { HandleLoaderRetry(); });
  }
  // Made last because the factory receives this container and may query it, so the other members
  // must be ready. Inflate dereferences the manager unchecked, so a container that is to be shown
  // needs a factory that returns one.
  if (_c.makeActionsManager) _actionsManager = _c.makeActionsManager(*this);
}

PageContainer::~PageContainer() { MarkDead(); }

// Dropping the subscriptions stops slide and loader events from reaching the presenter. With _view
// null, CurrentSlide reads 0, GetScrollView returns null and sorting changes do nothing.
void PageContainer::OnViewDestroyed() {
  _slideChanged = {};
  _cancel = {};
  _retry = {};
  _view = nullptr;
}

// Shows at once only when a configuration is loaded and no synchronization runs. During a running
// one it just waits, even if an older configuration is loaded, so the screen is not built from
// data about to be replaced.
void PageContainer::CheckSynchronizationState() {
  auto& parser = *_c.configurationParser;
  const bool synchronizing = _c.synchronizer && _c.synchronizer->IsSynchronizing();
  if (!synchronizing && parser.IsConfigurationLoaded()) return ShowContainer();
  // Started before the waiting routine, whose condition is simply that no synchronization is
  // running; in the other order it could find nothing to wait for.
  if (!synchronizing && _c.synchronizer)
    _c.routineHolder->StartRoutine(_c.synchronizer->Synchronize(&_applicationData), "ds-synchronize");
  _c.routineHolder->StartRoutine(WaitForSynchronizationEnd(host::Ref(this)), "ds-container-wait");
}

// Static, with a Ref instead of this, because the container can be destroyed while the routine is
// suspended. A dead Ref ends the wait as well, and the check after it then skips the handler.
host::Routine PageContainer::WaitForSynchronizationEnd(host::Ref<PageContainer> self) {
  if (self->_c.loader)
    self->_c.loader->SetVisibilityState(LoaderState::Loading, LoaderEvents::LoaderOrigin::PCWaitForSynchro);
  co_await host::Until([self] { return !self || !self->_c.synchronizer->IsSynchronizing(); });
  if (self) self->HandleSynchronizationEnd();
}

// A configuration that is still not loaded does not close the container: the loader switches to
// Retry, and HandleLoaderRetry runs the whole check again. The failure is reported on each such
// attempt, for a root container or not.
void PageContainer::HandleSynchronizationEnd() {
  if (!_c.configurationParser->IsConfigurationLoaded()) {
    if (_c.loader)
      _c.loader->SetVisibilityState(LoaderState::Retry, LoaderEvents::LoaderOrigin::PCSynchroConfigNotLoaded);
    _c.analyticsSender->SendPlacementRequestFailed({_placementData.Key, _placementData.DisplayAttemptId});
    return;
  }
  if (_c.loader) _c.loader->SetVisibilityState(LoaderState::Hidden, LoaderEvents::LoaderOrigin::PCHandleSynchroEnd);
  const auto graph = _c.configurationParser->GetNavigationGraphForPlacement(_placementData.Key);
  if (!graph) return CloseBecause("the placement " + _placementData.Key + " has no navigation graph");
  // Replaces even a uuid given to the constructor, so the configuration just synchronized decides
  // which screen comes first.
  _uuid = graph->root_page_container_uuid;
  ShowContainer();
}

// Does nothing once the container is inflated or closing, so a repeated call cannot add the pages
// twice.
void PageContainer::ShowContainer() {
  if (_inflated || _closing) return;
  try {
    const auto configuration = _c.configurationParser->ParseDynamicConfiguration();
    if (!configuration) return CloseBecause("no configuration could be read");
    if (_uuid.empty()) {
      // Created before a configuration was there: the placement's graph names the first screen.
      const auto graph = _c.configurationParser->GetNavigationGraphForPlacement(_placementData.Key);
      if (!graph) return CloseBecause("the placement " + _placementData.Key + " has no navigation graph");
      _uuid = graph->root_page_container_uuid;
    }
    const auto file = _c.configurationParser->GetPageContainerFilename(*configuration, _uuid);
    if (!file) return CloseBecause("no file describes it");
    _pageContainerDescription = _c.configurationParser->ParsePageContainer(*file);
    if (!_pageContainerDescription) return CloseBecause("its file could not be read");
    Inflate();
  } catch (const std::exception& error) {
    // Covers exceptions from the parser as well as from inflating the pages. _closing is then set,
    // so a half-inflated container is not inflated again.
    return CloseBecause(error.what());
  }
  // Unreadable pages are skipped one by one without an error; only when no moving page is left
  // does the container close. A background or foreground alone is not enough.
  if (_movingPages.empty()) CloseBecause("it has no page to show");
}

void PageContainer::CloseBecause(const std::string& why) {
  if (_closing) return;
  // Set before the loader and the unloader are called, so a failure raised again from inside those
  // calls returns at once and is reported once.
  _closing = true;
  host::log::Error("Page container {} cannot be shown and closes: {}", _uuid.empty() ? "(none)" : _uuid, why);
  // Only the root container stands for the placement request; a later screen that fails closes
  // without reporting the placement as failed.
  if (_isRootPageContainer)
    _c.analyticsSender->SendPlacementRequestFailed({_placementData.Key, _placementData.DisplayAttemptId});
  if (_c.loader) _c.loader->SetVisibilityState(LoaderState::Hidden, LoaderEvents::LoaderOrigin::PCCancelClick);
  if (_c.pageContainerUnloader) _c.pageContainerUnloader->FailLastPageContainer();
}

void PageContainer::Inflate() {
  const auto& record = *_pageContainerDescription;
  const bool single = std::holds_alternative<PageContainerSingle>(record);
  // The type and data are set before anything is raised, sent or inflated, because ContainerParams
  // and the pages read them.
  _containerType = single ? PageContainerType::SinglePageContainer : PageContainerType::HorizontalMultiPagesContainer;
  _pageContainerData = {_uuid, _containerType};
  // Comes before the analytics event and the pages, so a listener that calls AdoptNavigationFlow
  // here gets its pack and graph ids into both.
  _onInflationStart.Raise(_uuid, _isRootPageContainer);
  _contextualStates.clear();
  // A state declared with values "off", "on" starts as "off". One without values is left out, and
  // HandleContextualStateChange then treats it as undeclared.
  for (const auto& state : Common(record).contextual_states)
    if (!state.values.empty()) _contextualStates.emplace_back(state.identifier, state.values.front());
  _c.analyticsSender->SendPageContainerDisplayed(ContainerParams());

  auto& actions = *_actionsManager;
  auto& analytics = *_c.analyticsSender;
  auto inflate = [&](const std::string& file, const std::string& uuid, PageKind kind, int slide,
                     bool swipeable) -> IPage* {
    const auto page = _c.configurationParser->ParsePage(file);
    if (!page) return nullptr;
    return &_view->InflatePage(page, uuid, kind, actions, analytics, _placementData, _currentNavigationFlow,
                               _pageContainerData, slide, swipeable);
  };
  if (single) {
    const auto& description = std::get<PageContainerSingle>(record);
    if (auto* page = inflate(description.page_filename, description.page_uuid, PageKind::Moving, 0, false)) {
      _movingPages.push_back(page);
      _staticPages.push_back(nullptr);
    }
  } else {
    const auto& description = std::get<PageContainerHorizontal>(record);
    if (!description.background_page_filename.empty())
      _backgroundPage = inflate(description.background_page_filename, description.background_page_uuid,
                                PageKind::Background, 0, false);
    for (const auto& step : description.step_by_step_pages) {
      // Counts the pages inflated so far, not the steps: if the second of three steps cannot be
      // read, the third becomes slide 1. Slide numbers thus stay without gaps and match the
      // indexes of _movingPages.
      const int slide = static_cast<int>(_movingPages.size());
      if (auto* page = inflate(step.moving_page_filename, step.moving_page_uuid, PageKind::Moving, slide,
                               description.swipeable)) {
        _movingPages.push_back(page);
        // The null entry keeps _staticPages the same length as _movingPages.
        _staticPages.push_back(nullptr);
      }
    }
    if (!description.foreground_page_filename.empty())
      _foregroundPage = inflate(description.foreground_page_filename, description.foreground_page_uuid,
                                PageKind::Foreground, 0, false);
  }
  std::vector<ScrollablePage*> slides;
  slides.reserve(_movingPages.size());
  // A page that is not a ScrollablePage becomes a null entry instead of being dropped, so slide
  // indexes still match _movingPages.
  for (auto* page : _movingPages) slides.push_back(dynamic_cast<ScrollablePage*>(page));
  // Set before Setup, so a call to ShowContainer made from within it returns at once.
  _inflated = true;
  _view->scrollView().Setup(slides);
}

int PageContainer::CurrentSlide() const { return _view ? _view->scrollView().CurrentSlideIdx() : 0; }

IPage* PageContainer::GetPage(int pageIdx) {
  return pageIdx >= 0 && pageIdx < PageCount() ? _movingPages[pageIdx] : nullptr;
}

// The first field of each style decides, even if its value is empty: plain fields "x" and "y" with
// a password field "p" give username "x" and password "p". Both keys are in the result even for a
// slide out of range, then without values.
std::map<std::string, std::optional<std::string>> PageContainer::GetFormValues(int slideIndex) const {
  std::optional<std::string> username, password;
  bool plainSeen = false, passwordSeen = false;
  if (slideIndex >= 0 && slideIndex < static_cast<int>(_movingPages.size())) {
    for (auto* element : _movingPages[slideIndex]->UiElements()) {
      auto* field = dynamic_cast<TextFieldView*>(element);
      if (!field) continue;
      if (field->fieldStyle == TextFieldView::Style::PlainText && !plainSeen)
        username = field->Value(), plainSeen = true;
      if (field->fieldStyle == TextFieldView::Style::Password && !passwordSeen)
        password = field->Value(), passwordSeen = true;
    }
  }
  return {{UsernameFormKey, username}, {PasswordFormKey, password}};
}

// Missing fields become empty strings, so the caller cannot tell an absent field from a blank one;
// GetFormValues keeps that difference.
GlobalOffer::Credentials PageContainer::GetCredentials() const {
  auto values = GetFormValues(CurrentSlide());
  return {values[UsernameFormKey].value_or(""), values[PasswordFormKey].value_or("")};
}

// No value means that the current page has no gdpr checkbox, which is different from one that is
// not ticked. The first such checkbox on the page counts.
std::optional<bool> PageContainer::GetRgpdStatus() const {
  const int slide = CurrentSlide();
  if (slide < 0 || slide >= static_cast<int>(_movingPages.size())) return std::nullopt;
  for (auto* element : _movingPages[slide]->UiElements())
    if (auto* box = dynamic_cast<CheckboxView*>(element); box && box->type == CheckboxView::Type::gdpr)
      return box->GetValue();
  return std::nullopt;
}

ScrollView* PageContainer::GetScrollView() { return _view ? &_view->scrollView() : nullptr; }

// Only states declared in the container's record can change; an unknown identifier is logged and
// ignored, not added.
void PageContainer::HandleContextualStateChange(const std::string& stateIdentifier, const std::string& newValue) {
  auto state = std::ranges::find(_contextualStates, stateIdentifier, &OrderedStringMap::value_type::first);
  if (state == _contextualStates.end()) {
    host::log::Error("Dynamic contextual states need to be declared beforehand.");
    return;
  }
  host::log::Info("State {} now has value {}", stateIdentifier, newValue);
  state->second = newValue;
  // Goes through all moving pages, not just the current one, so slides that are out of view also
  // follow the new value.
  for (auto* page : _movingPages)
    for (auto* element : page->UiElements()) element->CheckIfConditionallyVisible();
}

void PageContainer::ForceNextSlideIfCustom(IEmbeddedUiElement& embeddedUiElement) {
  const int slide = CurrentSlide();
  auto* page = GetPage(slide);
  if (!page) return;
  const auto& elements = page->UiElements();
  // An element on another slide must not advance the carousel. The cast is needed for the
  // comparison, as the UiElement and IEmbeddedUiElement parts of one object can have different
  // addresses.
  const bool onSlide = std::ranges::any_of(
      elements, [&](UiElement* element) { return dynamic_cast<IEmbeddedUiElement*>(element) == &embeddedUiElement; });
  if (!onSlide) return;
  const IAnalyticsSender::EmbeddedUiElementEventParams params(
      _placementData.Key, _placementData.DisplayAttemptId, _currentNavigationFlow.NavigationPackId(),
      _currentNavigationFlow.NavigationGraphId(), _currentNavigationFlow.FlowId(), _uuid, _containerType,
      page->Description().viewID, page->Description().capabilities, embeddedUiElement.GetId());
  // Sent before moving on, while the page described in the parameters is still the current one.
  _c.analyticsSender->SendEmbeddedActionDone(params, "nextPage", "");
  if (_actionsManager) _actionsManager->ShowNextPage();
}

void PageContainer::BumpSortingOrder(int deltaChange) {
  if (_view) _view->BumpSortingOrder(deltaChange);
}

void PageContainer::Destroy() {
  // _view is cleared before the call, so a second Destroy does nothing, also when destroying the
  // view leads back here or to OnViewDestroyed.
  if (auto* view = std::exchange(_view, nullptr)) view->Destroy();
}

// Counterpart of OnViewWillHide: one releases the scroll view, the other blocks it, and both
// change inhibitScroll before notifying it. The analytics event goes out even when the view is
// already gone.
void PageContainer::OnViewWillShow() {
  _c.analyticsSender->SendPageContainerDisplayed(ContainerParams());
  if (!_view) return;
  _view->scrollView().inhibitScroll = false;
  _view->scrollView().OnViewDidAppear();
}

void PageContainer::OnViewWillHide() {
  _c.analyticsSender->SendPageContainerDismissed(ContainerParams());
  if (!_view) return;
  _view->scrollView().inhibitScroll = true;
  _view->scrollView().OnViewDidHide();
}

void PageContainer::SendPageChangeEvent(std::optional<int> previousSlide, int newSlide) {
  // Inflate derives _containerType from the record, so this check also keeps the std::get below
  // from throwing on a single page.
  if (_containerType != PageContainerType::HorizontalMultiPagesContainer || !_pageContainerDescription) return;
  const auto& steps = std::get<PageContainerHorizontal>(*_pageContainerDescription).step_by_step_pages;
  // Gives an empty id when there is no previous slide or the index lies outside the steps.
  auto idOf = [&](std::optional<int> slide) {
    return slide && *slide >= 0 && *slide < static_cast<int>(steps.size()) ? steps[*slide].moving_page_uuid
                                                                           : std::string();
  };
  _c.analyticsSender->SendHorizontalContainerPageChanged(ContainerParams(), newSlide, PageCount(), idOf(previousSlide),
                                                         idOf(newSlide),
                                                         IAnalyticsSender::PageEventParams::PageLayerId::Moving);
}

void PageContainer::HandleLoaderCancel() {
  if (_c.loader) _c.loader->SetVisibilityState(LoaderState::Hidden, LoaderEvents::LoaderOrigin::PCCancelClick);
  // Cancelling leaves the whole flow, not just this container.
  if (_c.pageContainerUnloader) _c.pageContainerUnloader->UnloadAllPageContainers();
}

void PageContainer::HandleLoaderRetry() {
  _c.analyticsSender->SendPlacementRetryButtonClicked({_placementData.Key, _placementData.DisplayAttemptId});
  CheckSynchronizationState();
}

// Built anew for each event, because the uuid and the navigation flow can change after
// construction.
IAnalyticsSender::PageContainerEventParams PageContainer::ContainerParams() const {
  return {_placementData.Key,
          _placementData.DisplayAttemptId,
          _currentNavigationFlow.NavigationPackId(),
          _currentNavigationFlow.NavigationGraphId(),
          _currentNavigationFlow.FlowId(),
          _uuid,
          _containerType};
}

}  // namespace QUV::Kit::DynamicScreens::Containers
