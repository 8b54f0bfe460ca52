/*
 * Keeps a state for each feature in memory and the list of discovered ones in storage. The
 * constructor derives the states from the stored list, and marking a feature writes the list
 * before changing anything in memory. Two features are held back until another one is discovered,
 * and marking that other one releases them with an event of their own. States set through
 * SetDiscoveryState are never written, so the next start derives them afresh.
 */
#include "app/shell/discovery/FeatureDiscoveryManager.h"

#include "host/core/Errors.h"
#include "kits/base-kit/utils/Precondition.h"

#include <algorithm>

namespace TreskScripts::FeatureDiscovery {

FeatureDiscoveryManagerPersistent::FeatureDiscoveryManagerPersistent(std::shared_ptr<FeatureDiscoveryStorage> storage)
    : _storage(std::move(storage)) {
  QUV::Kit::BaseKit::Utils::Precondition::CheckNotNull(_storage);
  _featuresDiscovered = _storage->ReadFeaturesDiscovered();
  for (int32_t f = 0; f < FeatureCount; ++f) _discoveryStates[static_cast<Feature>(f)] = DiscoveryState::ToDiscover;
  // Runs after the defaults so that the stored features overwrite them.
  for (Feature f : _featuresDiscovered) _discoveryStates[f] = DiscoveryState::Discovered;
  // A step of an introduction waits until the introduction before it has been seen.
  if (!IsDiscovered(Feature::ManualLessonStep) && !IsDiscovered(Feature::StartAutoLesson))
    _discoveryStates[Feature::ManualLessonStep] = DiscoveryState::NotToDiscover;
  // Testing the feature itself keeps one already seen as Discovered. With an empty list,
  // OpenCatalogue and ManualLessonStep start as NotToDiscover and the other nine as ToDiscover.
  if (!IsDiscovered(Feature::OpenCatalogue) && !IsDiscovered(Feature::OpenLessons))
    _discoveryStates[Feature::OpenCatalogue] = DiscoveryState::NotToDiscover;
}

bool FeatureDiscoveryManagerPersistent::IsDiscovered(Feature feature) const {
  return std::find(_featuresDiscovered.begin(), _featuresDiscovered.end(), feature) != _featuresDiscovered.end();
}

// Throws std::out_of_range for a value that has no state; the constructor gives one to each of the
// eleven features.
DiscoveryState FeatureDiscoveryManagerPersistent::GetDiscoveryState(Feature feature) {
  return _discoveryStates.at(feature);
}

// Does not compare with the old state, so listeners also hear about a state set again unchanged.
void FeatureDiscoveryManagerPersistent::Change(Feature feature, DiscoveryState state) {
  _discoveryStates[feature] = state;
  _discoveryStateChangeEvent.Raise(feature, state);
}

void FeatureDiscoveryManagerPersistent::MarkFeatureAsDiscovered(Feature feature) {
  // Marking a feature twice neither writes the file nor raises an event.
  if (IsDiscovered(feature)) return;
  // Written first: when the file cannot be, the feature is not counted as seen either.
  auto discovered = _featuresDiscovered;
  discovered.push_back(feature);
  _storage->WriteFeaturesDiscovered(discovered);
  _featuresDiscovered = std::move(discovered);
  // Set before the event, so a listener that asks for the state already gets Discovered.
  _discoveryStates[feature] = DiscoveryState::Discovered;
  _discoveryStateChangeEvent.Raise(feature, DiscoveryState::Discovered);
  if (feature == Feature::OpenLessons) Change(Feature::OpenCatalogue, DiscoveryState::ToDiscover);
  if (feature == Feature::StartAutoLesson) Change(Feature::ManualLessonStep, DiscoveryState::ToDiscover);
}

void FeatureDiscoveryManagerPersistent::SetDiscoveryState(Feature feature, DiscoveryState state) {
  if (state == DiscoveryState::Discovered)
    throw host::InvalidOperation(
        "[FeatureDiscovery] To set a feature as discovered use MarkFeatureAsDiscovered instead");
  Change(feature, state);
}

}  // namespace TreskScripts::FeatureDiscovery
