#pragma once
// Pictures the application ships for the kit's views, where the configuration cannot supply them. Main thread.
#include "kits/dynamic-screens-kit/contracts/HostViews.h"

namespace QUV::Kit::DynamicScreens {

struct AssetsGraph {
  Sprite appleSignInTexture;
  Sprite FBSignInTexture;
};

}  // namespace QUV::Kit::DynamicScreens
