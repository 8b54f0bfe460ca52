#pragma once
// The kit's look: a template per view kind and the page-container root, the sign-in pictures and the system
// font per weight. Filled by whoever builds the kit's scene; read by page containers and views. Main thread.
#include "host/scene/Node.h"
#include "kits/dynamic-screens-kit/contracts/HostViews.h"

#include <functional>
#include <string>
#include <string_view>

namespace QUV::Kit::DynamicScreens {

// Builds an inactive subtree; the caller activates it.
using ElementTemplate = std::function<host::NodePtr()>;

struct AssetsGraph {
  ElementTemplate rootElement;
  ElementTemplate textElement;
  ElementTemplate textFieldElement;
  ElementTemplate viewElement;
  ElementTemplate customElement;
  ElementTemplate imageElement;
  ElementTemplate slideIndicatorElement;
  ElementTemplate buttonElement;
  ElementTemplate videoElement;
  ElementTemplate checkboxElement;
  Sprite appleSignInTexture;
  Sprite FBSignInTexture;
  // Font names as the text renderer knows them.
  std::string iOSSystemBlackFont;
  std::string iOSSystemBoldFont;
  std::string iOSSystemHeavyFont;
  std::string iOSSystemLightFont;
  std::string iOSSystemMediumFont;
  std::string iOSSystemRegularFont;
  std::string iOSSystemSemiboldFont;
  std::string iOSSystemThinFont;
  std::string iOSSystemUltralightFont;

  // The template of a view kind; an unknown kind logs "Unknown view type " and gives none.
  const ElementTemplate* ChooseTemplate(std::string_view viewType) const;
};

}  // namespace QUV::Kit::DynamicScreens
