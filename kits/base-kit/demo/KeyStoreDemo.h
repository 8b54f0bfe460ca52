#pragma once
// The common bench of the kits that keep a value per key: a key field, three buttons (show what is kept,
// resolve the key, delete it) and a log, against a development service. Each kit's demo builds its resolver
// and says how to resolve, list and delete. Reached from no screen of the application. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace host::ui {
class Button;
class InputField;
class Text;
}  // namespace host::ui

namespace QUV::Kit::BaseKit {
class InstallationIdProvider;
}
namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}

namespace QUV::Kit::BaseKit::Demo {

class KeyStoreDemo : public host::Component {
 public:
  KeyStoreDemo();
  ~KeyStoreDemo() override;

  // Settings of the bench, given by whoever opens it: the service's address and the demo application keys.
  std::string AbTestServiceUrl;
  std::string XAppKeyIos;
  std::string XAppKeyAndroid;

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

  // Called once the device facts and the installation id are known; appKey is the key of the device's platform.
  virtual void BuildResolver(Devices::DeviceManager* deviceManager, const std::string& appKey,
                             const std::string& installationId) = 0;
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

  std::unique_ptr<Devices::DeviceManager> _deviceManager;
  std::unique_ptr<InstallationIdProvider> _installationId;
  std::vector<host::Subscription> _clicks;
};

}  // namespace QUV::Kit::BaseKit::Demo
