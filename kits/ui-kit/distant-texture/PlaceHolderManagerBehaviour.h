#pragma once
// Placeholder pictures by placement ("cover" for pack covers), set on the pad scene. Main thread.
#include "host/scene/Component.h"
#include "kits/ui-kit/distant-texture/TextureCall.h"

#include <string>
#include <vector>

namespace QUV::Kit::UiKit::DistantTexture {

struct PlaceHolderData {
  std::string placementType;
  Sprite sprite1x;
};

class IPlaceHolderManager {
 public:
  virtual ~IPlaceHolderManager() = default;
  // Checks the scene's data against the placements the caller expects; raises on the first mismatch.
  virtual void Init(const std::vector<std::string>& placeHolderIds) = 0;
  // The first entry of exactly that placement; null when there is none.
  virtual Sprite GetPlaceHolder(const std::string& placemenType) const = 0;
};

class PlaceHolderManagerBehaviour final : public host::Component, public IPlaceHolderManager {
 public:
  void SetPlaceHolders(std::vector<PlaceHolderData> placeHolders) { _placeHolders = std::move(placeHolders); }
  void Init(const std::vector<std::string>& placeHolderIds) override;
  Sprite GetPlaceHolder(const std::string& placemenType) const override;

 private:
  std::vector<PlaceHolderData> _placeHolders;
};

}  // namespace QUV::Kit::UiKit::DistantTexture
