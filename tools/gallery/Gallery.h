#pragma once
// A scene that shows every widget of the interface in the application's look, for pictures, drivers and
// the frame budget: 24 animated tiles, a scroll list, a panel whose button destroys it, an input field, a
// toggle and a slider.
namespace host {
class Scene;
}

void BuildGallery(host::Scene& scene);
// Stops the tiles' pulse, so the gallery can fall idle.
void StopGalleryAnimations(host::Scene& scene);
