#pragma once
// One dot per slide of the container, the current one opaque; while the slides move, the light passes from
// one dot to the next with them. Main thread.
#include "kits/dynamic-screens-kit/views/UiElement.h"

#include <optional>

namespace QUV::Kit::DynamicScreens {

class SlideIndicatorView final : public UiElement {
 public:
  bool SpecializedSetup(const AssetsGraph* assetsGraph) override;
  void BuildDots(int count);
  void OnSlideDidShow(std::optional<int> previousSlide, int newSlide);
  void OnSlidePositionChanged(float position);
  const std::vector<host::ui::Image*>& Dots() const { return _indicatorsImages; }

 private:
  std::vector<host::ui::Image*> _indicatorsImages;
  float _baseColor = 1;
  host::Subscription _slides, _position;
};

}  // namespace QUV::Kit::DynamicScreens
