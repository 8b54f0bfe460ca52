#pragma once
// Shows the translation of its key in the label of its node. Templates set the key, the capitals and the
// rectangle whose layout must follow the new text. It registers with the manager while enabled, so a change
// of language reaches it. Main thread.
#include "host/scene/Component.h"

#include <string>

namespace host {
class Node;
}
namespace host::ui {
class Text;
}

namespace QUV::Kit::LocalizationKit {

class ILocalizationManager;

class TranslatableElement final : public host::Component {
 public:
  std::string key;
  bool ForceAllCaps = false;
  host::Node* _recalculateAfterChange = nullptr;  // in the same subtree; may be none

  // Writes the translation of the key, without blanks and line feeds around the key, into the label.
  void Translate();

  std::unique_ptr<host::Component> Clone() const override;
  // The manager is going before its labels (its host slot is freed before the scenes): nothing to tell it.
  void ForgetManager() {
    _localizationManager = nullptr;
    _registered = false;
  }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  host::ui::Text* _basicTextContainer = nullptr;
  ILocalizationManager* _localizationManager = nullptr;
  bool _registered = false;
};

// Upper case by the letter rules of the device's language.
std::string ToUpperForDevice(std::string_view text);

}  // namespace QUV::Kit::LocalizationKit
