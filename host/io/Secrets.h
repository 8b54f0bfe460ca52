#pragma once
// Secrets at rest (tokens, passwords): sealed with libsodium's secretbox under a key of 32 random bytes. The key
// lives in the desktop's secret store when the folders allow it and the store answers; otherwise, or when it was
// made there before, in a key file under the data folder that only the user may read (0600).
#include "host/core/Errors.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace host::io {

enum class SecretKeyPlace { SecretStore, KeyFile };

class SecretBox {
 public:
  static constexpr size_t KeyBytes = 32;
  using Key = std::array<uint8_t, KeyBytes>;

  explicit SecretBox(const Key& key, SecretKeyPlace place = SecretKeyPlace::KeyFile);

  // Base64 text of a fresh nonce followed by the sealed bytes. Any thread.
  std::string Seal(std::string_view plain) const;
  // FormatError when the text was not sealed by this key or was altered. Any thread.
  std::string Open(std::string_view sealed) const;

  SecretKeyPlace Place() const { return _place; }

 private:
  Key _key;
  SecretKeyPlace _place;
};

// The desktop's secret store as key loading sees it. Its calls may block for long (the store may have to start
// over the session bus), so they are made on a thread of their own. Any thread.
class SecretStore {
 public:
  enum class Outcome { Found, Missing, Failed };
  struct Lookup {
    Outcome outcome = Outcome::Failed;
    std::string secret;  // when Found
  };
  virtual ~SecretStore() = default;
  virtual Lookup Find(const std::string& name) = 0;
  // False when the store would not keep it.
  virtual bool Store(const std::string& name, const std::string& label, const std::string& secret) = 0;
};

// Main thread; kept in a slot of the running host. Without a call, the desktop's store over libsecret.
void SetSecretStore(std::shared_ptr<SecretStore> store);
std::shared_ptr<SecretStore> CurrentSecretStore();

// No key could be had, and a new one may not be made, because something sealed with the old one is kept.
class SecretKeyUnavailable : public IoError {
 public:
  using IoError::IoError;
};

struct SecretKeyOptions {
  std::string name;                 // one key per name: "account" and so on; a plain file name
  std::filesystem::path keyFolder;  // where the key file goes when the store is not used
  bool trySecretStore = false;      // ask the desktop's store first
  double storeWaitSeconds = 1.0;    // how long one attempt waits for the store
  // While sealed data exists, a store that fails is asked again and a silent one waited for again, up to this
  // many attempts in all.
  int storeAttempts = 3;
  // Something sealed with this key is kept: a key that cannot be had is then never replaced by a new one, or
  // that would be lost for good.
  bool sealedDataExists = false;
  std::shared_ptr<SecretStore> store;  // none: the desktop's
};

// The key of that name, made on first use. SecretKeyUnavailable when it cannot be had while sealed data exists;
// IoError when no key can be read or made. Any thread; it may wait storeWaitSeconds, or storeAttempts times
// that while sealed data exists.
SecretBox LoadSecretBox(const SecretKeyOptions& options);

// The options for a key of the running host's folders: the key file under DataFolder()/keys, and the store
// only when the folders are the default ones. Main thread.
SecretKeyOptions SecretKeyOptionsFor(std::string name);

}  // namespace host::io
