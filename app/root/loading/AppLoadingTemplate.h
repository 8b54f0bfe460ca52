#pragma once
// The look of the launch scene's loading screen: the product's name over the night ground and the loader ring
// below it. The root is named "AppLoadingScreen"; the caller adds it to the launch scene and activates it.
// Main thread.
#include "app/packs/catalogue/LocalContentAsset.h"
#include "host/scene/Node.h"

namespace GorrinScripts::Launch {

host::NodePtr AppLoadingTemplate(LocalContent::LocalContentAsset localContent);

}  // namespace GorrinScripts::Launch
