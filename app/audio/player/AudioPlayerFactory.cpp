/*
 * Builds the native file player and, in a development build, hands its ownership to a logging
 * wrapper, so callers hold one AudioPlayer either way.
 */
#include "app/audio/player/AudioPlayerFactory.h"

#include "app/audio/player/AndroidAudioPlayer.h"
#include "app/audio/player/DebugAudioPlayer.h"
#include "host/device/DeviceInfo.h"

namespace QUV::Audio {

std::unique_ptr<AudioPlayer> AudioPlayerFactory::CreateAudioPlayer() {
  std::unique_ptr<AudioPlayer> player = std::make_unique<Internal::Android::AndroidAudioPlayer>();
  if (host::device::DeviceInfo::Current().development)
    player = std::make_unique<Internal::Utils::DebugAudioPlayer>(std::move(player));
  return player;
}

}  // namespace QUV::Audio
