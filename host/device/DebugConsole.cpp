/*
 * Builds a console of option rows over the active scene on demand and tears it down on close.
 * AddAction and AddToggle append to the State kept in the host's slot, and the first call of Get
 * on a host also subscribes Watch to its input. Watch turns F12 or corner taps into a deferred
 * Open, which calls Build to make the rows afresh from the options. ConsoleBehaviour takes the
 * selection when the tree is activated and calls Close once the selection is cleared.
 */
#include "host/device/DebugConsole.h"

#include "host/core/Host.h"
#include "host/core/Input.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "host/ui/Toggle.h"
#include "host/ui/Ui.h"
#include "host/ui/detail/System.h"

#include <algorithm>
#include <map>
#include <vector>

namespace host::device::DebugConsole {
namespace {

using render::Color;

// Above every screen, toast and coach mark, below the dialogs its options may open.
constexpr int ConsoleSortingOrder = 29000;
constexpr float CornerPixels = 96;  // the square of the top left corner that counts taps
constexpr double TapWindow = 1.0;   // seconds within which three taps open the console
const Color Backdrop = Color::Rgba8(0x05, 0x00, 0x12, 235);
const Color Row = Color::Rgba8(0x1F, 0x0C, 0x55);
const Color Quiet = Color::Rgba8(0x96, 0x95, 0xFF);
const Color Accent = Color::Rgba8(0x00, 0xE0, 0xB0);

// The functions that are set decide the kind of row: AddAction leaves read and write empty,
// AddToggle leaves action empty, and AddOptionRow tests action.
struct Option {
  std::string name, category;
  int priority = 0;
  std::function<void()> action;  // an action, or
  std::function<bool()> read;    // a toggle
  std::function<void(bool)> write;
};

class ConsoleBehaviour;

struct State {
  std::vector<Option> options;
  // Null while the console is closed; IsOpen and Close go by this alone.
  Ref<Node> open;
  // Times of the recent corner taps in seconds since startup, oldest first.
  std::vector<double> cornerTaps;
  Subscription watch;
};

// Declared ahead because Build and Watch call it, while its own body needs Watch.
State& Get();

// Holding the selection makes Escape close the console instead of reaching the application's back key.
class ConsoleBehaviour final : public Component, public ui::SelectHandler {
 public:
  void OnDeselect() override {
    auto* events = ui::detail::TryEvents();
    // A selection that moved to another node, as when an option opens a dialog, leaves the console
    // up; only an empty selection closes it.
    if (!_closing && events && !events->Selected()) Close();
  }
  void Keep(Subscription s) { _subscriptions.push_back(std::move(s)); }

 protected:
  void OnEnable() override { ui::Ui::Get().Events().SetSelected(&GetNode()); }
  void OnDisable() override {
    auto* events = ui::detail::TryEvents();
    if (events && events->Selected() == &GetNode()) {
      // Clearing the selection can call OnDeselect on this same component; the flag keeps that
      // from running Close while the node is already being disabled.
      _closing = true;
      events->SetSelected(nullptr);
      _closing = false;
    }
  }

 private:
  bool _closing = false;
  std::vector<Subscription> _subscriptions;
};

ui::Text& Label(Node& parent, std::string name, std::string text, float size, int weight, Color color) {
  Node& node = parent.AddChild(std::move(name));
  auto& label = node.AddComponent<ui::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetWeight(weight);
  label.SetColor(color);
  label.SetAlignment(render::TextAlign::Left, render::VerticalAlign::Middle);
  label.SetRaycastTarget(false);
  // The preferred height follows the font at 1.6 times its size, so a category heading of 34 asks
  // for 54.4.
  node.AddComponent<ui::LayoutElement>().SetPreferred({-1, size * 1.6f});
  return label;
}

Node& RowNode(Node& list, const Option& option) {
  Node& row = list.AddChild("Debug:" + option.name);
  auto& face = row.AddComponent<ui::Image>();
  face.SetColor(Row);
  face.SetRadius(24);
  row.AddComponent<ui::LayoutElement>().SetPreferred({-1, 112});
  ui::Text& text = Label(row, "Label", option.name, 40, 500, render::colors::White);
  text.GetNode().Rect().SetAnchors({0, 0}, {1, 1});
  // The right margin of 200 keeps the name clear of the switch, which reaches 36 + 132 = 168 in
  // from that edge.
  text.GetNode().Rect().Stretch(36, 0, 200, 0);
  return row;
}

void AddOptionRow(Node& list, const Option& option, ConsoleBehaviour& console) {
  Node& row = RowNode(list, option);
  if (option.action) {
    auto& button = row.AddComponent<ui::Button>();
    button.SetTargetGraphic(row.GetComponent<ui::Image>());
    console.Keep(button.OnClick().Subscribe(option.action));
    Label(row, "Run", "RUN", 34, 700, Accent).SetAlignment(render::TextAlign::Right, render::VerticalAlign::Middle);
    row.Find("Run")->Rect().Stretch(0, 0, 36, 0);
    return;
  }
  Node& track = row.AddChild("Switch");
  track.Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
  track.Rect().SetPivot({1, 0.5f});
  track.Rect().SetAnchoredPosition({-36, 0});
  track.Rect().SetSizeDelta({132, 72});
  auto& trackFace = track.AddComponent<ui::Image>();
  trackFace.SetRadius(36);
  trackFace.SetColor(Color::Rgba8(0x34, 0x20, 0x78));
  Node& knob = track.AddChild("Knob");
  knob.Rect().Stretch(6, 6, 6, 6);
  auto& knobFace = knob.AddComponent<ui::Image>();
  knobFace.SetRadius(30);
  knobFace.SetColor(Accent);
  auto& toggle = row.AddComponent<ui::Toggle>();
  toggle.SetGraphic(&knobFace);
  // Set without notifying, so that showing the current value does not write it back. The value is
  // read only here: one that changes elsewhere while the console is open shows at the next
  // opening.
  toggle.SetIsOnWithoutNotify(option.read ? option.read() : false);
  // A copy, because option refers into the options vector, which may reallocate if an option is
  // added while the console is open.
  auto write = option.write;
  console.Keep(toggle.OnValueChanged().Subscribe([write](bool on) {
    if (write) write(on);
  }));
}

void Build() {
  State& state = Get();
  auto& scenes = SceneManager::Get();
  Scene* scene = scenes.ActiveScene();
  // Nothing is recorded in state.open on this path, so the console still counts as closed and a
  // later Open tries again.
  if (!scene) return;

  auto root = std::make_unique<Node>("DebugConsole");
  // Inactive until the tree is whole: activation leads to OnEnable, which takes the selection, and
  // by then the node must be in the scene and recorded in state.open for Close to find it.
  root->SetActive(false);
  root->AddComponent<ui::Canvas>().SetSortingOrder(ConsoleSortingOrder);
  root->AddComponent<ui::CanvasScaler>();
  auto& console = root->AddComponent<ConsoleBehaviour>();
  root->AddComponent<ui::Image>().SetColor(Backdrop);

  Node& column = root->AddChild("DebugColumn");
  column.Rect().Stretch(48, 48, 48, 96);
  auto& layout = column.AddComponent<ui::VerticalLayoutGroup>();
  layout.SetSpacing(20);
  layout.SetControlChildSize(true, true);
  layout.SetChildForceExpand(true, false);

  Node& header = column.AddChild("DebugHeader");
  header.AddComponent<ui::LayoutElement>().SetPreferred({-1, 120});
  ui::Text& title = Label(header, "Title", "Debug", 64, 800, render::colors::White);
  title.GetNode().Rect().Stretch();
  Node& close = header.AddChild("DebugConsoleClose");
  close.Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
  close.Rect().SetPivot({1, 0.5f});
  close.Rect().SetSizeDelta({220, 96});
  auto& closeFace = close.AddComponent<ui::Image>();
  closeFace.SetRadius(48);
  closeFace.SetColor(Quiet);
  auto& closeButton = close.AddComponent<ui::Button>();
  closeButton.SetTargetGraphic(&closeFace);
  ui::Text& closeText = Label(close, "Label", "Close", 38, 700, Color::Rgba8(0x0B, 0x00, 0x24));
  closeText.SetAlignment(render::TextAlign::Center, render::VerticalAlign::Middle);
  closeText.GetNode().Rect().Stretch();
  console.Keep(closeButton.OnClick().Subscribe([] { Close(); }));

  // Categories in the order their first option came, options by priority then arrival.
  std::vector<std::string> categories;
  for (const Option& o : state.options)
    if (std::find(categories.begin(), categories.end(), o.category) == categories.end())
      categories.push_back(o.category);
  for (const std::string& category : categories) {
    Label(column, "Category:" + category, category, 34, 700, Quiet);
    std::vector<std::pair<int, size_t>> in;  // priority, then arrival
    for (size_t i = 0; i < state.options.size(); ++i)
      if (state.options[i].category == category) in.emplace_back(state.options[i].priority, i);
    // Pairs compare by priority and then by index, so equal priorities keep their arrival order
    // although std::sort is not stable. Priorities 5, 0, 0 at indices 0, 1, 2 sort to (0, 1), (0,
    // 2), (5, 0).
    std::sort(in.begin(), in.end());
    for (auto [priority, i] : in) AddOptionRow(column, state.options[i], console);
  }

  Node& added = scene->AddRoot(std::move(root));
  scenes.DontDestroyOnLoad(added);
  state.open = &added;
  added.SetActive(true);
}

// The event that opens the console is still on its way to the interface, where a touch on empty space would
// take the selection, and with it the console, away again: it opens once that has passed.
void OpenSoon() {
  Host::Current().Defer(Phase::Update, [] { Open(); });
}

void Watch(const InputEvent& event) {
  State& state = Get();
  if (state.options.empty()) return;
  if (const auto* key = std::get_if<KeyDown>(&event)) {
    if (key->key == Key::F12) IsOpen() ? Close() : OpenSoon();
    return;
  }
  const auto* down = std::get_if<PointerDown>(&event);
  if (!down || IsOpen()) return;
  const double now = Host::Current().Time().realtimeSinceStartup;
  // A press outside the corner starts the count over, so the three taps must follow one another
  // there. A press at exactly 96 still counts.
  if (down->x > CornerPixels || down->y > CornerPixels) {
    state.cornerTaps.clear();
    return;
  }
  // The window slides with the newest tap. Taps at 0.0, 0.6 and 1.2 leave two after the first is
  // dropped, and a fourth at 1.5 makes three and opens the console.
  std::erase_if(state.cornerTaps, [now](double t) { return now - t > TapWindow; });
  state.cornerTaps.push_back(now);
  if (state.cornerTaps.size() >= 3) {
    state.cornerTaps.clear();
    OpenSoon();
  }
}

State& Get() {
  State& state = Host::Current().Slot<State>();
  if (!state.watch) state.watch = Host::Current().InputObserved().Subscribe(Watch);
  return state;
}

}  // namespace

void AddAction(const std::string& name, std::function<void()> action, const std::string& category, int sortPriority) {
  // Names are not checked for duplicates: adding one twice gives two rows.
  Get().options.push_back({name, category, sortPriority, std::move(action), {}, {}});
}

void AddToggle(const std::string& name, std::function<bool()> read, std::function<void(bool)> write,
               const std::string& category, int sortPriority) {
  Get().options.push_back({name, category, sortPriority, {}, std::move(read), std::move(write)});
}

int OptionCount() { return static_cast<int>(Get().options.size()); }

void Open() {
  // Several openings can be deferred before the first one runs; once the console is up, the check
  // turns the rest into nothing.
  if (!IsOpen()) Build();
}

void Close() {
  State& state = Get();
  if (Node* node = state.open.Get()) node->Destroy();
  // Cleared by hand, so IsOpen is false as soon as Close returns and a repeated Close finds no
  // node to destroy.
  state.open = nullptr;
}

bool IsOpen() { return Get().open.Get() != nullptr; }

}  // namespace host::device::DebugConsole
