#include "kits/ads-kit/consent/AdsGdprRender.h"

#include "host/core/Errors.h"
#include "host/device/OpenUrl.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/Text.h"

#include <vector>

namespace QUVKits::AdsManager::Helper {
namespace {

using host::render::Color;

// Above the screens and the ads, below native dialogs.
constexpr int ConsentSortingOrder = 25000;
const Color Ground = Color::Rgba8(0x0B, 0x00, 0x24);
const Color Card = Color::Rgba8(0x16, 0x00, 0x41);
const Color Quiet = Color::Rgba8(0x96, 0x95, 0xFF);

// Holds the subscriptions of the template's buttons and links.
struct Wiring final : host::Component {
  std::vector<host::Subscription> subscriptions;
};

host::ui::Text& Label(host::Node& parent, std::string name, const std::string& text, float size, int weight,
                      Color color) {
  host::Node& node = parent.AddChild(std::move(name));
  auto& label = node.AddComponent<host::ui::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetWeight(weight);
  label.SetColor(color);
  label.SetWrap(true);
  label.SetAlignment(host::render::TextAlign::Center, host::render::VerticalAlign::Middle);
  label.SetRaycastTarget(false);
  return label;
}

host::ui::Button& AddButton(host::Node& row, std::string name, const std::string& text, bool primary) {
  host::Node& node = row.AddChild(std::move(name));
  auto& face = node.AddComponent<host::ui::Image>();
  face.SetRadius(60);
  face.SetColor(primary ? Quiet : Card);
  if (!primary) face.SetOutline(4, Quiet);
  auto& button = node.AddComponent<host::ui::Button>();
  button.SetTargetGraphic(&face);
  node.AddComponent<host::ui::LayoutElement>().SetPreferred({-1, 120});
  Label(node, "Label", text, 44, 600, primary ? Ground : host::render::colors::White)
      .GetNode()
      .Rect()
      .Stretch(24, 0, 24, 0);
  return button;
}

}  // namespace

void QUVConsentDialog::Show(std::function<void(bool)> callback) {
  _consentFlowCompletionCallback = std::move(callback);
  GetNode().SetActive(true);
}

void QUVConsentDialog::OnValidateClicked() {
  if (auto callback = _consentFlowCompletionCallback) callback(true);
  Close();
}

void QUVConsentDialog::OnDeclineClicked() {
  if (auto callback = _consentFlowCompletionCallback) callback(false);
  Close();
}

void QUVConsentDialog::OnLinkClicked(const std::string& linkId) {
  auto it = _links.find(linkId);
  if (it != _links.end()) host::device::OpenUrl(it->second);
}

void QUVConsentDialog::Close() { GetNode().SetActive(false); }

host::NodePtr ConsentDialogTemplate(const ConsentTexts& texts) {
  auto root = std::make_unique<host::Node>("ConsentDialog");
  root->SetActive(false);
  root->AddComponent<host::ui::Canvas>().SetSortingOrder(ConsentSortingOrder);
  root->AddComponent<host::ui::CanvasScaler>();
  auto& dialog = root->AddComponent<QUVConsentDialog>();
  auto& wiring = root->AddComponent<Wiring>();
  dialog._links = texts.links;

  host::Node& backdrop = root->AddChild("ConsentBackdrop");
  backdrop.Rect().SetAnchors({0, 0}, {1, 1});
  backdrop.Rect().Stretch();
  backdrop.AddComponent<host::ui::Image>().SetColor(Ground.WithAlpha(0.75f));  // and takes every touch below

  host::Node& card = root->AddChild("ConsentCard");
  dialog._popupContainer = &card;
  card.Rect().SetSizeDelta({1040, 0});
  auto& face = card.AddComponent<host::ui::Image>();
  face.SetColor(Card);
  face.SetRadius(48);
  face.SetOutline(2, Quiet.WithAlpha(0.35f));
  auto& column = card.AddComponent<host::ui::VerticalLayoutGroup>();
  column.SetPadding({64, 64, 72, 64});
  column.SetSpacing(40);
  column.SetControlChildSize(true, true);
  column.SetChildForceExpand(true, false);
  card.AddComponent<host::ui::ContentSizeFitter>().SetFit(host::ui::ContentSizeFitter::Fit::Unconstrained,
                                                          host::ui::ContentSizeFitter::Fit::PreferredSize);
  Label(card, "ConsentTitle", texts.title, 56, 700, host::render::colors::White);
  auto& description = Label(card, "ConsentDescription", texts.description, 42, 400, Quiet);
  description.SetRichText(true);
  description.SetRaycastTarget(true);  // its links take clicks
  wiring.subscriptions.push_back(description.LinkClicked().Subscribe(
      host::Guard(&dialog, [&dialog](const std::string& id) { dialog.OnLinkClicked(id); })));

  host::Node& row = card.AddChild("ConsentButtons");
  auto& buttons = row.AddComponent<host::ui::HorizontalLayoutGroup>();
  buttons.SetSpacing(32);
  buttons.SetControlChildSize(true, true);
  buttons.SetChildForceExpand(true, false);
  auto& decline = AddButton(row, "ConsentDecline", texts.decline, false);
  auto& accept = AddButton(row, "ConsentAccept", texts.accept, true);
  wiring.subscriptions.push_back(
      decline.OnClick().Subscribe(host::Guard(&dialog, [&dialog] { dialog.OnDeclineClicked(); })));
  wiring.subscriptions.push_back(
      accept.OnClick().Subscribe(host::Guard(&dialog, [&dialog] { dialog.OnValidateClicked(); })));
  return root;
}

void AdsGdprRender::DisplayGdpr(std::function<void(bool)> completionCallback) {
  auto& scenes = host::SceneManager::Get();
  host::Scene* scene = scenes.ActiveScene();
  if (!scene) throw host::InvalidOperation("The consent pop-up needs a loaded scene");
  host::Node& added = scene->AddRoot(_template());
  scenes.DontDestroyOnLoad(added);
  auto* dialog = added.GetComponent<QUVConsentDialog>();
  if (!dialog) throw host::ArgumentError("The consent template carries no QUVConsentDialog");
  dialog->Show(std::move(completionCallback));
}

}  // namespace QUVKits::AdsManager::Helper
