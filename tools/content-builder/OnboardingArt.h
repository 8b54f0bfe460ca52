#pragma once
// The pictures of the first-launch slides, drawn in code on the night ground: the pads, the effects area
// and a take being recorded. Their file ids are fixed, because the screens' configuration names them.
#include <filesystem>
#include <string>
#include <vector>

namespace rondix::content {

struct OnboardingPicture {
  std::string fileId;
  std::string motif;  // pads, effects, record
};

const std::vector<OnboardingPicture>& OnboardingPictures();

// Pictures are square, `size` pixels a side, on a transparent ground so they sit on the page's colour.
// Throws std::runtime_error when the file cannot be written.
void DrawOnboardingPicture(const OnboardingPicture& picture, int size, const std::filesystem::path& path);

}  // namespace rondix::content
