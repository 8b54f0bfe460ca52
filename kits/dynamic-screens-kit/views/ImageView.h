#pragma once
// A remote picture with a tint; transparent until it arrives, and if it never does. Main thread.
#include "kits/dynamic-screens-kit/views/UiElement.h"

namespace QUV::Kit::DynamicScreens {

class ImageView final : public UiElement {
 public:
  bool SpecializedSetup(const AssetsGraph* assetsGraph) override;
  void AddAspectFitter() override;
  void ApplyDownloadedBackground(Sprite sprite) override;
  void HandleFailedBackgroundDownload(const BaseKit::Network::RequestError& error) override;

 private:
  void ApplyBackgroundColor();
};

}  // namespace QUV::Kit::DynamicScreens
