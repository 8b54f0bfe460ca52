/*
 * Matches the placeholder pictures set on the component against the placements a caller names,
 * then looks them up by exact placement. Init only checks and stores nothing, so GetPlaceHolder
 * answers from the component's list whether or not Init has run.
 */
#include "kits/ui-kit/distant-texture/PlaceHolderManagerBehaviour.h"

#include "host/core/Errors.h"

#include <fmt/format.h>
#include <algorithm>

namespace QUV::Kit::UiKit::DistantTexture {

void PlaceHolderManagerBehaviour::Init(const std::vector<std::string>& placeHolderIds) {
  // Refused even when the caller expects no ids, a case the size check below would let through as
  // 0 equal to 0.
  if (_placeHolders.empty())
    throw host::ArgumentError("[PlaceHolderManager] No placeholder data is set on the component");
  if (_placeHolders.size() != placeHolderIds.size())
    throw host::InvalidOperation(fmt::format(
        "[PlaceHolderManager] The number of placeholders on the component ({}) and at init ({}) do not match",
        _placeHolders.size(), placeHolderIds.size()));
  for (const auto& data : _placeHolders) {
    if (data.placementType.empty())
      throw host::InvalidOperation("[PlaceHolderManager] A placeholder data has an empty/null placementType");
    if (std::find(placeHolderIds.begin(), placeHolderIds.end(), data.placementType) == placeHolderIds.end())
      throw host::InvalidOperation("[PlaceHolderManager] The placeholder id: " + data.placementType +
                                   " is not present in the list given at init");
  }
}

Sprite PlaceHolderManagerBehaviour::GetPlaceHolder(const std::string& placemenType) const {
  for (const auto& data : _placeHolders)
    if (data.placementType == placemenType) return data.sprite1x;
  return nullptr;
}

}  // namespace QUV::Kit::UiKit::DistantTexture
