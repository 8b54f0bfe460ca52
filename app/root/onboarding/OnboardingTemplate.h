#pragma once
// The look of the built-in introduction, phone or tablet: a welcome slide, the genre slide with its carousel
// of covers, and the exclusive-content slide, above one Next button. Builds an inactive subtree. Main thread.
#include "host/scene/Node.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace host::render {
class Image;
}

namespace GorrinScripts::Onboarding {

class OnboardingManager;

struct OnboardingLook {
  std::vector<std::shared_ptr<const host::render::Image>> covers;  // at least one, else the cells stay empty
  std::filesystem::path welcomeSound;                              // may be empty
  std::filesystem::path music;                                     // may be empty
  bool tablet = false;
};

struct OnboardingParts {
  host::NodePtr root;
  OnboardingManager& manager;
};

OnboardingParts OnboardingTemplate(const OnboardingLook& look);

}  // namespace GorrinScripts::Onboarding
