#pragma once
// The common bench of the kits that keep a value per key: a key field, three buttons (show what is kept,
// resolve the key, delete it) and a log. Each kit's demo says how to resolve, list and delete. Reached from
// no screen of the application. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"

#include <string>
#include <vector>

namespace host::ui {
class Button;
class InputField;
class Text;
}  // namespace host::ui

namespace QUV::Kit::BaseKit::Demo {

class KeyStoreDemo : public host::Component {
 public:
  host::ui::InputField* _keyField = nullptr;
  host::ui::Button* _displayResolvedKeysButton = nullptr;
  host::ui::Button* _resolveKeyButton = nullptr;
  host::ui::Button* _deleteKeyButton = nullptr;
  host::ui::Text* _logs = nullptr;

  void OnDisplayResolvedKeysClicked();
  void OnResolveKeyClicked();
  void OnDeleteKeyClicked();

  // "key: K value: V local: True"
  static std::string ValueLine(const std::string& key, const std::string& value, bool local);

 protected:
  void OnCreate() override;

  // One line per kept value, each ended by a line break.
  virtual std::string DescribeResolvedKeys() = 0;
  // Resolves the key, then gives the line that describes what is kept for it.
  virtual host::Routine ResolveKey(std::string key) = 0;
  virtual std::string DescribeKey(const std::string& key) = 0;
  virtual bool DeleteKey(const std::string& key) = 0;

 private:
  static host::Routine Resolve(KeyStoreDemo* self, std::string key);
  void ShowLog(const std::string& text);
  std::string Key() const;

  std::vector<host::Subscription> _clicks;
};

}  // namespace QUV::Kit::BaseKit::Demo
