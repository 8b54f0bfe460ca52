#pragma once
// Pieces of look the catalogue's templates share: rounded pictures, pill buttons over covers, the type of
// pack titles, and the placeholder painted while a cover is on its way. Main thread.
#include "host/render/Color.h"
#include "host/scene/Node.h"
#include "host/ui/Button.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

#include <functional>
#include <string>

namespace TreskScripts::Catalogue::Look {

// A node placed by its top left corner inside its parent's top left, y down from there.
host::Node& TopLeft(host::Node& parent, std::string name, float x, float y, float w, float h);
// A picture that covers its rectangle with rounded corners; raycasts off unless it is also a button.
host::ui::Image& Picture(host::Node& node, float radius);
// Puts a picture in one made by `Picture`, or empties it. An image's colour tints its sprite, so the tile's
// colour of an empty picture must go when a sprite comes, or the cover is drawn through it almost black.
void ShowPicture(host::ui::Image& image, host::ui::Image::Picture sprite);
// A label with the given size, weight and colour; one line, cut with an ellipsis.
host::ui::Text& Label(host::Node& parent, std::string name, const std::string& text, float size, int weight,
                      host::render::Color color, host::render::TextAlign align = host::render::TextAlign::Left);
// A round icon button, `size` across.
host::ui::Button& RoundIconButton(host::Node& parent, std::string name, const std::string& ligature, float size,
                                  host::render::Color fill, host::render::Color ink, std::function<void()> onClick);
// Keeps a subscription exactly as long as its node lives.
void Keep(host::Node& node, host::Subscription subscription);

}  // namespace TreskScripts::Catalogue::Look
