#pragma once
// Makes the application's file players; a scene component that lives as long as they do. Main thread.
#include "app/audio/player/AudioPlayer.h"
#include "host/scene/Component.h"

#include <memory>

namespace QUV::Audio {

class AudioPlayerFactory final : public host::Component {
 public:
  // The native player; in a development build it logs every call.
  std::unique_ptr<AudioPlayer> CreateAudioPlayer();
};

}  // namespace QUV::Audio
