/*
 * Connects the bench's buttons to one key store and writes every outcome to the log text. OnCreate
 * subscribes the clicks, then builds the store through the given factory, so the handlers need
 * OnCreate to have finished. Showing and deleting answer within the click, while resolving runs as
 * a routine that logs once the store is done.
 */
#include "kits/base-kit/demo/KeyStoreDemo.h"

#include "host/scene/Ref.h"
#include "host/ui/Button.h"
#include "host/ui/InputField.h"
#include "host/ui/Text.h"
#include "kits/base-kit/InstallationIdProvider.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/devices/DeviceModule.h"

namespace QUV::Kit::BaseKit::Demo {

KeyStoreDemo::KeyStoreDemo(KeyStoreFactory makeKeyStore) : _makeKeyStore(std::move(makeKeyStore)) {}
// Defaulted here rather than in the header, which only forward-declares InstallationIdProvider:
// the unique_ptr needs the complete type to delete it.
KeyStoreDemo::~KeyStoreDemo() = default;

std::string KeyStore::ValueLine(const std::string& key, const std::string& value, bool local) {
  return "key: " + key + " value: " + value + " local: " + (local ? "True" : "False");
}

void KeyStoreDemo::OnCreate() {
  auto wire = [this](host::ui::Button* button, void (KeyStoreDemo::*member)()) {
    // A button that was not assigned is skipped, so a bench may leave some out. The subscriptions
    // live in _clicks, which is declared last and therefore dropped before the store is destroyed.
    if (button)
      _clicks.push_back(button->OnClick().Subscribe(host::Guard(this, [this, member] { (this->*member)(); })));
  };
  wire(_displayResolvedKeysButton, &KeyStoreDemo::OnDisplayResolvedKeysClicked);
  wire(_resolveKeyButton, &KeyStoreDemo::OnResolveKeyClicked);
  wire(_deleteKeyButton, &KeyStoreDemo::OnDeleteKeyClicked);
  _deviceManager = Devices::DeviceModule::ProvideDeviceManager();
  _installationId = std::make_unique<InstallationIdProvider>();
  const bool android = _deviceManager->GetDeviceTarget() == Devices::DeviceTarget::Android;
  // The settings carry a plain pointer to the device manager. _deviceManager is declared before
  // _keyStore, so it is destroyed after the store.
  _keyStore =
      _makeKeyStore(KeyStoreSettings{_deviceManager.get(), AbTestServiceUrl, android ? XAppKeyAndroid : XAppKeyIos,
                                     _installationId->GetInstallationId()});
}

void KeyStoreDemo::OnDisplayResolvedKeysClicked() { ShowLog(_keyStore->DescribeResolvedKeys()); }

void KeyStoreDemo::OnResolveKeyClicked() {
  std::string key = Key();
  if (key.empty()) {
    ShowLog("Key field is empty, can't resolve key");
    return;
  }
  StartRoutine(Resolve(this, std::move(key)), "ResolveKey");
}

// Takes the key by value so that the text lives in the routine's own frame; a reference to the
// click handler's local would dangle after the first suspension.
host::Routine KeyStoreDemo::Resolve(KeyStoreDemo* self, std::string key) {
  co_await self->_keyStore->ResolveKey(key);
  self->ShowLog(self->_keyStore->DescribeKey(key));
}

void KeyStoreDemo::OnDeleteKeyClicked() {
  const std::string key = Key();
  if (key.empty()) {
    ShowLog("Key field is empty, can't remove key");
    return;
  }
  const bool removed = _keyStore->DeleteKey(key);
  ShowLog("Key: " + key + " removed from the storage with " + (removed ? "success" : "failure"));
}

void KeyStoreDemo::ShowLog(const std::string& text) {
  if (_logs) _logs->SetText(text);
}

std::string KeyStoreDemo::Key() const { return _keyField ? _keyField->text() : std::string(); }

}  // namespace QUV::Kit::BaseKit::Demo
