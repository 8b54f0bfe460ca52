#pragma once
// The pictures of the hand that shows where to strike, by kind of lesson, as the content describes them.
// Nothing reads it yet. Main thread.
#include "kits/ui-kit/distant-texture/TextureCall.h"

#include <optional>
#include <string>
#include <vector>

namespace TreskScripts::Tutorial::HandAnimation {

enum class HandAnimationType { Beat = 0, Melody = 1, BeatAndMelody = 2 };

struct HandAnimationData {
  std::string titleTranslationKey;
  std::string buttonTranslationKey;
  HandAnimationType handAnimationType = HandAnimationType::Beat;
  std::vector<QUV::Kit::UiKit::DistantTexture::Sprite> steps;
  float animationSpeed = 1;
};

struct HandAnimationSO {
  std::vector<HandAnimationData> HandAnimationDatas;

  // The first entry of that kind, or none.
  std::optional<HandAnimationData> GetAnimationData(HandAnimationType type) const {
    for (const auto& data : HandAnimationDatas)
      if (data.handAnimationType == type) return data;
    return std::nullopt;
  }
};

}  // namespace TreskScripts::Tutorial::HandAnimation
