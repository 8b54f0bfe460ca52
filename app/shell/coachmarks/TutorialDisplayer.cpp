/*
 * Shows the copy of a button with a bubble over an overlay and reports how the user answered.
 * DisplayTutorial builds both nodes, then records the mark, its nodes and its click subscription
 * in separate lists. A tap on the copy goes through WhenTutoClicked, which reports true and drops
 * that mark's record before calling Clear. Dismiss and a background tap call Clear directly, which
 * reports false for the records left and removes all nodes. So one tap closes every mark, not just
 * its own.
 */
#include "app/shell/coachmarks/TutorialDisplayer.h"

#include "app/shell/ApplicationGraph.h"
#include "app/shell/widgets/CopyInPlace.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/localization-kit/ILocalizationManager.h"

#include <algorithm>

namespace TreskScripts::Tutorial {

using QUV::Kit::BaseKit::Utils::Precondition;

void TutorialDisplayerBehaviour::OnCreate() {
  if (_bgButton) _background = _bgButton->OnClick().Subscribe(host::Guard(this, [this] { UserClickElsewhere(); }));
  ShowOverlay(false);
}

// Put off until the first mark is shown, so the managers may be set at any time before that. If a
// check raises, _initialized stays false and the next call tries again.
void TutorialDisplayerBehaviour::Initialize() {
  if (!_localizationManager) _localizationManager = ApplicationPackage::ApplicationGraph::GetLocalizationManager();
  Precondition::CheckNotNull(_localizationManager);
  Precondition::CheckNotNull(_featureDiscoveryManager);
  _temporaryElements.clear();
  _currentlyDisplayedTip.clear();
  _initialized = true;
}

void TutorialDisplayerBehaviour::DisplayTutorial(Feature featureEnum, bool callBaseButtonClick,
                                                 bool forceUserToFollowTuto, std::function<void(bool)> callback) {
  auto it = std::ranges::find_if(_tutorials, [&](const ButtonTip& t) { return t.feature == featureEnum; });
  // An entry whose button was not set is treated like a missing one.
  if (it == _tutorials.end() || !it->buttonToCopy) return;
  DisplayTutorial(*it->buttonToCopy, it->alignment, it->localizeKey, featureEnum, callBaseButtonClick,
                  forceUserToFollowTuto, std::move(callback));
}

void TutorialDisplayerBehaviour::DisplayTutorial(host::ui::Button& toCopy, TutorialTipAlignment alignment,
                                                 const std::string& localizeKey, Feature featureEnum,
                                                 bool callBaseButtonClick, bool forceUserToFollowTuto,
                                                 std::function<void(bool)> callback) {
  if (!_initialized) Initialize();
  // The feature identifies a mark. A second request for one already shown is dropped, and its
  // callback is never called.
  if (std::ranges::any_of(_currentlyDisplayedTip, [&](const auto& d) { return d.featureEnum == featureEnum; })) return;
  Precondition::CheckNotNull("TutorialDisplayerBehaviour", container);
  if (!_toolTip) throw host::InvalidOperation("TutorialDisplayerBehaviour has no tooltip template");

  host::Node& bubbleNode = container->AddChild(_toolTip());
  bubbleNode.SetActive(true);
  auto* bubble = bubbleNode.GetComponent<ToolTipBehaviour>();
  if (!bubble) throw host::InvalidOperation("The tooltip template has no ToolTipBehaviour");
  bubble->SetText(_localizationManager->GetLocalizedValue(localizeKey));

  host::Node& copy = Utils::CopyInPlace(toCopy.GetNode(), *container);
  bubble->PlaceToolTip(copy, alignment, true, BubbleDistance);
  // The background button is shared by all marks, so the latest one decides: an unforced mark
  // shown after a forced one makes the background tappable again.
  if (_bgButton) _bgButton->SetInteractable(!forceUserToFollowTuto);

  // The copy answers to this displayer only: whatever listened to the original must not fire from it.
  if (auto* copied = copy.GetComponent<host::ui::Button>()) copy.DestroyComponent(*copied);
  auto& fresh = copy.AddComponent<host::ui::Button>();

  // PlaceToolTip has made the bubble a child of the copy. Listing the bubble first makes Clear
  // destroy the child before its parent.
  _temporaryElements.emplace_back(bubbleNode);
  _temporaryElements.emplace_back(copy);
  CurrentlyDisplayedTipData data{callBaseButtonClick, host::Ref<host::ui::Button>(toCopy), std::move(callback),
                                 featureEnum};
  // Must come before the move below: the lambda takes its own copy of data, and after the move the
  // callback in it could be empty.
  _copyClicks.push_back(fresh.OnClick().Subscribe(host::Guard(this, [this, data] { WhenTutoClicked(data); })));
  ShowOverlay(true);
  _currentlyDisplayedTip.push_back(std::move(data));
}

void TutorialDisplayerBehaviour::WhenTutoClicked(const CurrentlyDisplayedTipData& tipDatas) {
  // The record goes away below, with the subscription that holds it: work on a copy.
  CurrentlyDisplayedTipData data = tipDatas;
  // Marked before the callback and the button's press, so code run by either already finds the
  // feature marked.
  _featureDiscoveryManager->MarkFeatureAsDiscovered(data.featureEnum);
  if (data.callback) data.callback(true);
  if (data.useBaseButtonClick && data.originalButton) data.originalButton->Press();
  // The record has to go before Clear, or this callback would hear false right after true.
  // Callbacks of other marks on screen do hear false.
  std::erase_if(_currentlyDisplayedTip, [&](const auto& d) { return d.featureEnum == data.featureEnum; });
  Clear();
}

void TutorialDisplayerBehaviour::Dismiss() { Clear(); }

void TutorialDisplayerBehaviour::UserClickElsewhere() { Clear(); }

void TutorialDisplayerBehaviour::Clear() {
  // The list is emptied before any callback runs, so a callback that calls Dismiss finds no
  // records and no mark is answered twice.
  auto remaining = std::exchange(_currentlyDisplayedTip, {});
  for (auto& data : remaining) {
    if (data.callback) data.callback(false);
    if (_featureDiscoveryManager) _featureDiscoveryManager->MarkFeatureAsDiscovered(data.featureEnum);
  }
  for (auto& element : _temporaryElements)
    if (element) element->Destroy();
  _temporaryElements.clear();
  _copyClicks.clear();
  ShowOverlay(false);
}

void TutorialDisplayerBehaviour::ShowOverlay(bool shown) {
  if (!_canvasGroup) return;
  // The overlay is hidden by alpha, not deactivated, so raycast blocking must go off with it, or
  // an invisible overlay would still swallow taps.
  _canvasGroup->SetAlpha(shown ? 1 : 0);
  _canvasGroup->SetInteractable(shown);
  _canvasGroup->SetBlocksRaycasts(shown);
}

}  // namespace TreskScripts::Tutorial
