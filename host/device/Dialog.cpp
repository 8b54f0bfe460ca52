#include "host/device/Dialog.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/Text.h"
#include "host/ui/Ui.h"
#include "host/ui/detail/System.h"

#include <vector>

namespace host::device {
namespace {

using render::Color;

// Above every screen, toast and coach mark.
constexpr int DialogSortingOrder = 30000;
// The application's palette: this dialog opens over its screens and reads as one of its own pop-ups, with
// the same card and the same two kinds of button.
const Color Backdrop = Color::Rgba8(0x0B, 0x00, 0x24, 190);
const Color Card = Color::Rgba8(0x1F, 0x0C, 0x55);
const Color Edge = Color::Rgba8(0x34, 0x20, 0x78);
const Color Quiet = Color::Rgba8(0x96, 0x95, 0xFF);
const Color Ground = Color::Rgba8(0x0B, 0x00, 0x24);

// The dialogs that are open, newest last: closing the newest hands Escape back to the one beneath. Each
// dialog shares the list, so closing one never reaches into the host's slots, which may be going away.
using DialogStack = std::vector<Ref<Node>>;
struct OpenDialogs {
  std::shared_ptr<DialogStack> stack = std::make_shared<DialogStack>();
};

class DialogBehaviour final : public Component, public ui::SelectHandler {
 public:
  DialogBehaviour(std::function<void(DialogChoice)> done, bool twoButtons, std::shared_ptr<DialogStack> stack)
      : _done(std::move(done)),
        _escapeChoice(twoButtons ? DialogChoice::Cancel : DialogChoice::Confirm),
        _stack(std::move(stack)) {}

  void Keep(Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }

  void Choose(DialogChoice choice) {
    if (_answered) return;
    _answered = true;
    GetNode().Destroy();
    auto done = std::move(_done);
    if (done) done(choice);
  }

  // Holding the selection is how the dialog takes Escape: the event system answers Escape by clearing the
  // selection instead of raising the back key. A selection moved to another node (a dialog over this one)
  // is no answer.
  void OnDeselect() override {
    auto* events = ui::detail::TryEvents();
    if (!_answered && !_leaving && events && !events->Selected()) Choose(_escapeChoice);
  }

 protected:
  void OnEnable() override { ui::Ui::Get().Events().SetSelected(&GetNode()); }
  void OnDisable() override {
    std::erase_if(*_stack, [this](const Ref<Node>& n) { return !n || n.Get() == &GetNode(); });
    // While the host shuts down the interface system may already be gone.
    auto* events = ui::detail::TryEvents();
    if (!events) return;
    if (events->Selected() == &GetNode()) {
      _leaving = true;  // letting go of the selection here is no answer
      events->SetSelected(nullptr);
      _leaving = false;
    }
    if (!_stack->empty() && !events->Selected()) events->SetSelected(_stack->back().Get());
  }

 private:
  std::function<void(DialogChoice)> _done;
  DialogChoice _escapeChoice;
  std::shared_ptr<DialogStack> _stack;
  bool _answered = false;
  bool _leaving = false;
  std::vector<Subscription> _subscriptions;
};

Node& Label(Node& parent, std::string name, std::string text, float size, int weight, Color color) {
  Node& node = parent.AddChild(std::move(name));
  auto& label = node.AddComponent<ui::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetWeight(weight);
  label.SetColor(color);
  label.SetWrap(true);
  label.SetAlignment(render::TextAlign::Center, render::VerticalAlign::Middle);
  label.SetRaycastTarget(false);
  return node;
}

void AddButton(Node& row, std::string name, std::string text, bool primary, DialogBehaviour& dialog,
               DialogChoice choice) {
  Node& node = row.AddChild(std::move(name));
  auto& face = node.AddComponent<ui::Image>();
  face.SetRadius(60);
  face.SetColor(primary ? render::colors::White : Card);
  if (!primary) face.SetOutline(3, Edge);
  auto& button = node.AddComponent<ui::Button>();
  button.SetTargetGraphic(&face);
  node.AddComponent<ui::LayoutElement>().SetPreferred({-1, 120});
  Node& label = Label(node, "Label", std::move(text), 40, 700, primary ? Ground : Quiet);
  label.Rect().Stretch(24, 0, 24, 0);
  dialog.Keep(button.OnClick().Subscribe(Guard(&dialog, [&dialog, choice] { dialog.Choose(choice); })));
}

}  // namespace

Node& ShowDialog(const DialogSpec& spec, std::function<void(DialogChoice)> done) {
  auto& scenes = SceneManager::Get();
  Scene* scene = scenes.ActiveScene();
  if (!scene) throw InvalidOperation("A dialog needs a loaded scene to open in");

  auto root = std::make_unique<Node>("Dialog");
  root->SetActive(false);
  root->AddComponent<ui::Canvas>().SetSortingOrder(DialogSortingOrder);
  root->AddComponent<ui::CanvasScaler>();
  auto stack = Host::Current().Slot<OpenDialogs>().stack;
  auto& dialog = root->AddComponent<DialogBehaviour>(std::move(done), spec.cancelLabel.has_value(), stack);

  Node& backdrop = root->AddChild("DialogBackdrop");
  backdrop.Rect().SetAnchors({0, 0}, {1, 1});
  backdrop.Rect().Stretch();
  backdrop.AddComponent<ui::Image>().SetColor(Backdrop);  // and it stops every touch meant for below

  Node& card = root->AddChild("DialogCard");
  card.Rect().SetSizeDelta({1000, 0});
  auto& cardFace = card.AddComponent<ui::Image>();
  cardFace.SetColor(Card);
  cardFace.SetRadius(42);
  cardFace.SetOutline(3, Edge);
  auto& column = card.AddComponent<ui::VerticalLayoutGroup>();
  column.SetPadding({48, 48, 48, 48});
  column.SetSpacing(28);
  column.SetControlChildSize(true, true);
  column.SetChildForceExpand(true, false);
  card.AddComponent<ui::ContentSizeFitter>().SetFit(ui::ContentSizeFitter::Fit::Unconstrained,
                                                    ui::ContentSizeFitter::Fit::PreferredSize);

  Label(card, "DialogTitle", spec.title, 56, 700, render::colors::White);
  if (!spec.message.empty()) Label(card, "DialogMessage", spec.message, 44, 400, Quiet);
  // Stacked as the pop-ups stack theirs: the answer the dialog asks for first, across the card.
  Node& row = card.AddChild("DialogButtons");
  auto& buttons = row.AddComponent<ui::VerticalLayoutGroup>();
  buttons.SetSpacing(28);
  buttons.SetControlChildSize(true, true);
  buttons.SetChildForceExpand(true, false);
  AddButton(row, "DialogConfirm", spec.confirmLabel, true, dialog, DialogChoice::Confirm);
  if (spec.cancelLabel) AddButton(row, "DialogCancel", *spec.cancelLabel, false, dialog, DialogChoice::Cancel);

  Node& added = scene->AddRoot(std::move(root));
  scenes.DontDestroyOnLoad(added);
  stack->push_back(&added);
  added.SetActive(true);
  return added;
}

}  // namespace host::device
