#pragma once
// What the benches need to know of their surroundings: where the services answer, the demo application keys
// and the test track. Main thread.
#include <filesystem>
#include <string>

namespace host::device {
struct Options;
}

namespace rondix::demo {

struct DemoSettings {
  std::string servicesOrigin;
  // The development services accept any key; these are the benches' own, overridable through
  // RONDIX_DEMO_APP_KEY.
  std::string demoAppKeyAndroid;
  std::string demoAppKeyIos;
  std::filesystem::path testTrack;
  std::filesystem::path contentFolder;  // what the build rendered: the packs, their covers, the sounds

  static DemoSettings From(const host::device::Options& options);
};

}  // namespace rondix::demo
