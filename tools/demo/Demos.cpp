#include "tools/demo/Demos.h"

namespace rondix::demo {

const std::vector<Demo>& AllDemos() {
  static const std::vector<Demo> demos = {
      {"remote-config", "resolve, list and delete remote configuration keys", BuildRemoteConfigDemo},
      {"abtest", "resolve, list and delete A/B test keys", BuildAbTestDemo},
      {"audio-player", "load, play, pause, stop and seek a test track", BuildAudioPlayerDemo},
      {"onboarding", "the built-in three-slide introduction", BuildOnboardingDemo},
  };
  return demos;
}

const Demo* FindDemo(const std::string& name) {
  for (const Demo& d : AllDemos())
    if (d.name == name) return &d;
  return nullptr;
}

}  // namespace rondix::demo
