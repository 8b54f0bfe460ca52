#pragma once
// The base of the catalogue screen's tab views: a tab is shown by activating its object.
#include "host/scene/Component.h"
#include "host/scene/Node.h"

namespace TreskScripts::Catalogue {

class TabBehaviour : public host::Component {
 public:
  virtual void Show() { GetNode().SetActive(true); }
  virtual void Hide() { GetNode().SetActive(false); }
};

// Implemented by a list cell that shows its content only while inside its list's visible area.
class VisibilityManageableItem {
 public:
  virtual ~VisibilityManageableItem() = default;
  virtual void SetContentVisibility(bool visible) = 0;
};

}  // namespace TreskScripts::Catalogue
