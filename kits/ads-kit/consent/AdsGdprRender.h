#pragma once
// Shows the consent pop-up for the ads manager. Main thread.
#include "host/scene/Component.h"
#include "host/scene/Node.h"

#include <functional>
#include <map>
#include <string>

namespace QUVKits::AdsManager::Helper {

class IAdsGdprRender {
 public:
  virtual ~IAdsGdprRender() = default;
  // The callback receives true when the user accepts, false when the user declines.
  virtual void DisplayGdpr(std::function<void(bool)> completionCallback) = 0;
};

// What the pop-up says. The description is rich text whose <link=ID> spans open the address of that id.
struct ConsentTexts {
  std::string title = "Ads in Rondix";
  std::string description =
      "Rondix shows house ads for its own sample packs, chosen without any data about you. Nothing leaves "
      "this device for them: no advertising id, no location, no usage. Your answer is kept on this device "
      "only and can be changed by reinstalling. <link=home>About our ads</link> \u00b7 "
      "<link=partners>Partners (none)</link> \u00b7 <link=privacy>Privacy</link>";
  std::string accept = "Accept";
  std::string decline = "Decline";
  std::map<std::string, std::string> links = {{"home", "https://rondix.app/ads"},
                                              {"partners", "https://rondix.app/ads/partners"},
                                              {"privacy", "https://rondix.app/privacy"}};
};

// The pop-up: "ConsentAccept" and "ConsentDecline" answer it and close it.
class QUVConsentDialog final : public host::Component {
 public:
  void Show(std::function<void(bool)> consentFlowCompletionCallback);
  void OnValidateClicked();
  void OnDeclineClicked();
  // A link of the description; an id without address does nothing.
  void OnLinkClicked(const std::string& linkId);
  void Close();

  // Wired by the template.
  host::Node* _popupContainer = nullptr;
  std::map<std::string, std::string> _links;

 private:
  std::function<void(bool)> _consentFlowCompletionCallback;
};

// The pop-up's look: an inactive subtree carrying QUVConsentDialog, to be added to a scene.
host::NodePtr ConsentDialogTemplate(const ConsentTexts& texts = {});

class AdsGdprRender final : public IAdsGdprRender {
 public:
  using Template = std::function<host::NodePtr()>;
  explicit AdsGdprRender(Template consentTemplate = [] { return ConsentDialogTemplate(); })
      : _template(std::move(consentTemplate)) {}
  // A fresh copy of the template, above the screens, in the scene that survives every unload.
  void DisplayGdpr(std::function<void(bool)> completionCallback) override;

 private:
  Template _template;
};

}  // namespace QUVKits::AdsManager::Helper
