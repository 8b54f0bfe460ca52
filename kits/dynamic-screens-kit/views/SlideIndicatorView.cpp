#include "kits/dynamic-screens-kit/views/SlideIndicatorView.h"

#include "host/core/Host.h"
#include "host/scene/Node.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Graphic.h"
#include "kits/dynamic-screens-kit/containers/ScrollView.h"
#include "kits/dynamic-screens-kit/contracts/IPageContainer.h"

#include <algorithm>
#include <cmath>

namespace QUV::Kit::DynamicScreens {

bool SlideIndicatorView::SpecializedSetup(const AssetsGraph*) {
  SetBackgroundColor(host::render::colors::White.WithAlpha(0));
  if (const auto& style = Description.typeParameters.style) _baseColor = *style == "dark" ? 0.f : 1.f;

  BuildDots(PageContainer->PageCount());
  if (auto* scroll = PageContainer->GetScrollView()) {
    _slides = scroll->OnSlideDidShow.Subscribe(
        [this](std::optional<int> previous, int next) { OnSlideDidShow(previous, next); });
    _position = scroll->OnSlidePositionChanged.Subscribe([this](float position) { OnSlidePositionChanged(position); });
  }
  return true;
}

void SlideIndicatorView::BuildDots(int n) {
  for (auto* dot : _indicatorsImages) dot->GetNode().Destroy();
  _indicatorsImages.clear();
  const auto& screen = host::Host::Current().Screen();
  const auto& rect = GetNode().Rect();
  const host::Vec2 min = rect.anchorMin(), max = rect.anchorMax();
  const float boxWidth = (max.x - min.x) * static_cast<float>(screen.width);
  // Each dot is as wide as the view is high.
  const float r = boxWidth > 0 ? (max.y - min.y) * static_cast<float>(screen.height) / boxWidth : 0;
  const float x0 = 0.5f - (2.f * static_cast<float>(n) - 1) * 0.5f * r;
  for (int i = 0; i < n; ++i) {
    auto& dotNode = GetNode().AddChild("Dot " + std::to_string(i));
    const float x = x0 + 2 * r * static_cast<float>(i);
    dotNode.Rect().SetAnchors({x, 0}, {x + r, 1});
    dotNode.Rect().SetSizeDelta({0, 0});
    dotNode.Rect().SetAnchoredPosition({0, 0});
    auto& dot = dotNode.AddComponent<host::ui::Image>();
    dot.SetRadius(1e6f);  // round whatever the size
    dot.SetRaycastTarget(false);
    dot.SetColor({_baseColor, _baseColor, _baseColor, i == 0 ? 1.f : 0.5f});
    _indicatorsImages.push_back(&dot);
  }
}

void SlideIndicatorView::OnSlideDidShow(std::optional<int>, int newSlide) {
  // Pages are set up one after the other: the carousel's full count is known once a slide shows.
  if (const int n = PageContainer->PageCount(); n != static_cast<int>(_indicatorsImages.size())) BuildDots(n);
  for (size_t i = 0; i < _indicatorsImages.size(); ++i)
    _indicatorsImages[i]->SetColor({_baseColor, _baseColor, _baseColor, static_cast<int>(i) == newSlide ? 1.f : 0.5f});
}

// A dot is fully lit with its slide in place and at rest light with its neighbour in place, in proportion between.
void SlideIndicatorView::OnSlidePositionChanged(float position) {
  for (size_t i = 0; i < _indicatorsImages.size(); ++i) {
    const float near = std::max(0.f, 1 - std::abs(position - static_cast<float>(i)));
    _indicatorsImages[i]->SetColor({_baseColor, _baseColor, _baseColor, 0.5f + 0.5f * near});
  }
}

}  // namespace QUV::Kit::DynamicScreens
