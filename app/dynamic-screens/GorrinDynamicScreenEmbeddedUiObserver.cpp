/*
 * Puts a leaving cross into the embedded elements that carry the cross's id, and shows or hides it
 * along with the slide. The cross is built once per element, when the element is instantiated, and
 * hangs under that element's node. The later callbacks find it again by its parent, through weak
 * references that do not keep it alive.
 */
#include "app/dynamic-screens/GorrinDynamicScreenEmbeddedUiObserver.h"

#include "app/dynamic-screens/DynamicScreenConstants.h"
#include "app/theme/Builders.h"
#include "host/scene/Node.h"
#include "host/ui/Button.h"
#include "kits/dynamic-screens-kit/core/DynamicScreenKitCore.h"

namespace GorrinScripts::DynamicScreens {

std::string EmbeddedUiCross::GetId() const { return DynamicScreenConstants::EMBEDDED_CROSS_ID; }

std::unique_ptr<host::Node> EmbeddedUiCrossTemplate() {
  auto root = std::make_unique<host::Node>("EmbeddedUiCross");
  root->SetActive(false);
  root->Rect().Stretch();
  root->AddComponent<EmbeddedUiCross>();
  auto& button = theme::IconButton(*root, "EmbeddedCrossButton", "close", [] {
    // Leaving from the cross ends the flow as a "return to the app" would.
    QUV::Kit::DynamicScreens::DynamicScreenKitCore::Instance().UnloadAllPageContainers();
  });
  // Both anchors sit at the middle of the stretched root, which keeps the button centred whatever
  // size the element has.
  button.GetNode().Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  return root;
}

void GorrinDynamicScreenEmbeddedUiObserver::OnCustomViewInstantiated(
    QUV::Kit::DynamicScreens::IEmbeddedUiElement& embeddedUi) {
  if (embeddedUi.GetId() != DynamicScreenConstants::EMBEDDED_CROSS_ID || !_crossTemplate) return;
  auto* root = embeddedUi.GetRoot();
  // An element announced twice keeps its first cross instead of gaining a second.
  if (!root || CrossOf(embeddedUi)) return;
  std::erase_if(_crosses, [](const host::Ref<host::Node>& cross) { return !cross.Get(); });
  auto& cross = root->AddChild(_crossTemplate());
  // The template comes inactive, so the cross has to be switched on once it is in place.
  cross.SetActive(true);
  _crosses.emplace_back(&cross);
}

void GorrinDynamicScreenEmbeddedUiObserver::OnCustomViewWillBeDisplayed(
    QUV::Kit::DynamicScreens::IEmbeddedUiElement& embeddedUi) {
  if (auto* cross = CrossOf(embeddedUi)) cross->SetActive(true);
}

void GorrinDynamicScreenEmbeddedUiObserver::OnCustomViewHidden(
    QUV::Kit::DynamicScreens::IEmbeddedUiElement& embeddedUi) {
  if (auto* cross = CrossOf(embeddedUi)) cross->SetActive(false);
}

host::Node* GorrinDynamicScreenEmbeddedUiObserver::CrossOf(QUV::Kit::DynamicScreens::IEmbeddedUiElement& embeddedUi) {
  if (embeddedUi.GetId() != DynamicScreenConstants::EMBEDDED_CROSS_ID) return nullptr;
  auto* root = embeddedUi.GetRoot();
  // A reference can still yield a node already marked destroyed, which must not count as the
  // element's cross.
  for (const auto& ref : _crosses)
    if (auto* cross = ref.Get(); cross && !cross->Destroyed() && cross->Parent() == root) return cross;
  return nullptr;
}

}  // namespace GorrinScripts::DynamicScreens
