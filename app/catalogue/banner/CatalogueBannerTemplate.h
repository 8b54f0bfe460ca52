#pragma once
// The carousel's look: the list entry that holds it, its pages and its dots.
#include "host/scene/Node.h"

namespace TreskScripts::Catalogue {
struct CatalogueServices;
}

namespace TreskScripts::Banner {

// The banner entry of a list `width` canvas units wide.
host::NodePtr CatalogueBannerTemplate(const Catalogue::CatalogueServices& services, float width, bool tablet);

}  // namespace TreskScripts::Banner
