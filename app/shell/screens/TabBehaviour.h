#pragma once
// The base of the catalogue screen's tab views: a tab is shown by activating its object.
#include "app/shell/widgets/VisibilityManageableItem.h"
#include "host/scene/Component.h"
#include "host/scene/Node.h"

namespace TreskScripts::Catalogue {

class TabBehaviour : public host::Component {
 public:
  virtual void Show() { GetNode().SetActive(true); }
  virtual void Hide() { GetNode().SetActive(false); }
};

}  // namespace TreskScripts::Catalogue
