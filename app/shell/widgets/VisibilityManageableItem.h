#pragma once
// A list cell that shows its content only while it is inside its list's visible area. Main thread.

namespace TreskScripts::Catalogue {

class VisibilityManageableItem {
 public:
  virtual ~VisibilityManageableItem() = default;
  virtual void SetContentVisibility(bool visible) = 0;
};

}  // namespace TreskScripts::Catalogue
