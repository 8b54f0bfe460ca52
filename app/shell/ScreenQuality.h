#pragma once
// The application's screen quality class, from the screen's density; covers are chosen by it.
namespace TreskScripts::Quality {

enum class ScreenQuality { Poor = 0, Average = 1, Good = 2 };

}  // namespace TreskScripts::Quality

namespace TreskScripts::DistantTexture {

enum class CoverQuality { Small = 0, Medium = 1, Large = 2 };

}  // namespace TreskScripts::DistantTexture
