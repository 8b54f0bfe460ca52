#include "app/Boot.h"

#include "host/device/Options.h"
#include "host/scene/Scene.h"
#include "tools/gallery/Gallery.h"

namespace rondix {

// Until the application's shell takes over, the programs open on the widget gallery.
void Boot(const host::device::Options&) {
  auto& scenes = host::SceneManager::Get();
  scenes.Register("Gallery", [](host::Scene& scene) { BuildGallery(scene); });
  scenes.LoadNow("Gallery");
}

}  // namespace rondix
