/*
 * Gathers the benches' settings from the device options, the environment and the location of the
 * assets folder.
 */
#include "tools/demo/DemoSettings.h"

#include "host/device/Options.h"
#include "host/io/Files.h"
#include "kits/base-kit/network/UrlLibrary.h"

#include <cstdlib>

namespace rondix::demo {

namespace {
constexpr const char* DemoAppKey = "Dm0QkoxnPnr4Dr6Jx6Fu6Mb3Qb9Xi1Ue1Ou1Tc7Pa1Ei9Ev6Wi3Wy7Sq0Dc9Wt7D";
}

DemoSettings DemoSettings::From(const host::device::Options& options) {
  DemoSettings s;
  s.servicesOrigin = options.services.value_or(std::string(QUV::Kit::BaseKit::Network::ServiceOrigins::LocalOrigin));
  // A variable that is set but empty still replaces the built-in key, as only an unset one gives
  // null.
  const char* key = std::getenv("RONDIX_DEMO_APP_KEY");
  s.demoAppKeyAndroid = key ? key : DemoAppKey;
  s.demoAppKeyIos = s.demoAppKeyAndroid;
  // Two levels above the assets folder: for build/app/assets this is build/content.
  s.contentFolder = host::io::AssetsFolder().parent_path().parent_path() / "content";
  s.testTrack = s.contentFolder / "sounds" / "welcome.mp3";
  return s;
}

}  // namespace rondix::demo
