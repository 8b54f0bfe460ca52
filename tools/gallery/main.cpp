// rondix-gallery-shot: builds the widget gallery on a simulated clock and writes what the window shows.
//   rondix-gallery-shot [--screen WxH] [--frames N] [--out FILE.png]
#include "host/core/Host.h"
#include "host/render/Surface.h"
#include "host/scene/Scene.h"
#include "host/ui/Ui.h"
#include "tools/gallery/Gallery.h"

#include <cstdio>
#include <cstring>
#include <string>

// Builds the gallery scene, steps it through a fixed number of simulated frames and saves the last
// one as a PNG.
int main(int argc, char** argv) {
  int width = 540, height = 1080, frames = 30;
  std::string out = "gallery.png";
  // Arguments are taken as name and value pairs: with argc 5, i is 1, then 3.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--screen" && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) continue;
    if (a == "--frames")
      frames = std::stoi(argv[i + 1]);
    else if (a == "--out")
      out = argv[i + 1];
    else if (a != "--screen") {
      std::fprintf(stderr, "usage: rondix-gallery-shot [--screen WxH] [--frames N] [--out FILE.png]\n");
      return 2;
    }
  }
  // The unique_ptr passed to the host owns the clock; this raw pointer is kept only to advance it
  // and must not be deleted.
  auto* clock = new host::SimulatedClock();
  host::Host host{std::unique_ptr<host::ClockSource>(clock)};
  host.SetScreen({width, height, 160, 0, 0, width, height});
  auto& scenes = host::SceneManager::Get();
  scenes.Register("Gallery", [](host::Scene& s) { BuildGallery(s); });
  scenes.LoadNow("Gallery");
  auto& ui = host::ui::Ui::Get();
  for (int i = 0; i < frames; ++i) {
    // Time moves only here, so the default 30 frames cover half a simulated second however long
    // rendering takes.
    clock->Advance(1.0 / 60);
    host.RunFrame();
  }
  host::ui::FrameView f = ui.Frame();
  // Pixels are 32-bit, so a stride of 540 becomes 2160 bytes.
  auto wrapped = host::render::Surface::Wrap(const_cast<uint32_t*>(f.pixels), f.width, f.height, f.stride * 4);
  wrapped->WritePng(out);
  std::printf("%s %dx%d\n", out.c_str(), f.width, f.height);
  return host::log::EscapedErrorCount() == 0 ? 0 : 1;
}
