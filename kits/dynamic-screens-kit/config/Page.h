#pragma once
// A page file: one page for every orientation, or a portrait and a landscape one. Plain data. Any thread.
#include "kits/dynamic-screens-kit/config/UiElementDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace QUV::Kit::DynamicScreens {

struct Page {
  std::string viewID;  // reported in analytics
  std::vector<std::string> capabilities;
  std::vector<UiElementDescription> views;  // bottom first
  std::string backgroundColor;              // HTML notation; empty when absent
  std::string backgroundImage;
  bool scrollable = false;
  bool hideIfRegistered = false;
  bool hideIfTrackingPermissionDetermined = false;
  std::optional<std::string> transition;  // absent or "slide": slides in
  bool locked = false;
  bool isOverriden = false;

  bool SlidesIn() const { return !transition || *transition == "slide"; }
};

struct OrientedPage {
  std::optional<Page> portrait;
  std::optional<Page> landscape;
};

}  // namespace QUV::Kit::DynamicScreens
