#pragma once
// The common bench of the kits that keep a value per key: a key field, three buttons (show what is kept,
// resolve the key, delete it) and a log, against a development service. Each kit's bench gives the store that
// resolves, lists and deletes its keys. Reached from no screen of the application. Main thread.
#include "host/core/Event.h"
#include "host/scene/Component.h"

#include <functional>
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

// What a kit's bench does with its keys.
class KeyStore {
 public:
  virtual ~KeyStore() = default;
  // One line per kept value, each ended by a line break.
  virtual std::string DescribeResolvedKeys() const = 0;
  virtual host::Routine ResolveKey(std::string key) = 0;
  // The line that describes what is kept for the key.
  virtual std::string DescribeKey(const std::string& key) const = 0;
  virtual bool DeleteKey(const std::string& key) = 0;

 protected:
  // "key: K value: V local: True"
  static std::string ValueLine(const std::string& key, const std::string& value, bool local);
};

// What a store is built from; appKey is the key of the device's platform.
struct KeyStoreSettings {
  Devices::DeviceManager* deviceManager = nullptr;
  std::string serviceUrl;
  std::string appKey;
  std::string installationId;
};
using KeyStoreFactory = std::function<std::unique_ptr<KeyStore>(const KeyStoreSettings&)>;

class KeyStoreDemo : public host::Component {
 public:
  explicit KeyStoreDemo(KeyStoreFactory makeKeyStore);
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

 protected:
  void OnCreate() override;

 private:
  static host::Routine Resolve(KeyStoreDemo* self, std::string key);
  void ShowLog(const std::string& text);
  std::string Key() const;

  KeyStoreFactory _makeKeyStore;
  std::unique_ptr<Devices::DeviceManager> _deviceManager;
  std::unique_ptr<InstallationIdProvider> _installationId;
  std::unique_ptr<KeyStore> _keyStore;
  std::vector<host::Subscription> _clicks;
};

}  // namespace QUV::Kit::BaseKit::Demo
