#pragma once
// Writes audio as Ogg Opus (what the app's engine loads on devices) or MP3 (the editor's archive and the
// previews), through FFmpeg's libraries.
#include "tools/content-builder/Audio.h"

#include <filesystem>

namespace rondix::content {

enum class Codec { Opus, Mp3 };

// Throws std::runtime_error when the encoder or the file fails.
void Encode(const Audio& audio, Codec codec, int kbps, const std::filesystem::path& path);

}  // namespace rondix::content
