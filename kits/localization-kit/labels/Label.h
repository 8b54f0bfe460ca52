#pragma once
// A text written through one interface, whatever component shows it. Main thread.
#include <memory>
#include <string>

namespace host {
class Component;
}
namespace host::ui {
class Text;
}

namespace QUV::Kit::LocalizationKit {

class ILabel {
 public:
  virtual ~ILabel() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(std::string text) = 0;
};

// A label over the interface's text component; it must outlive the label.
class TextLabel final : public ILabel {
 public:
  explicit TextLabel(host::ui::Text& text) : _text(&text) {}
  std::string Text() const override;
  void SetText(std::string text) override;

 private:
  host::ui::Text* _text;
};

struct LabelFactory {
  static std::unique_ptr<ILabel> CreateLabel(host::ui::Text& text);
  // The label for a component that shows text, none for none or any other kind.
  static std::unique_ptr<ILabel> CreateLabel(host::Component* component);
};

}  // namespace QUV::Kit::LocalizationKit
