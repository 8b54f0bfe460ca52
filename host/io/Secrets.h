#pragma once
// Secrets at rest (tokens, passwords): sealed with libsodium's secretbox under a key of 32 random bytes. The key
// lives in the desktop's secret store when the folders allow it and the store answers quickly; otherwise, or when
// it was made there before, in a key file under the data folder that only the user may read (0600).
#include <array>
#include <cstdint>
#include <filesystem>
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

struct SecretKeyOptions {
  std::string name;                 // one key per name: "account" and so on; a plain file name
  std::filesystem::path keyFolder;  // where the key file goes when the store is not used
  bool trySecretStore = false;      // ask the desktop's store first
  double storeWaitSeconds = 1.0;    // the store is asked on a thread of its own; past this, it is given up
};

// The key of that name, made on first use. IoError when no key can be read or made. Any thread; it may wait up
// to storeWaitSeconds for the store.
SecretBox LoadSecretBox(const SecretKeyOptions& options);

// The options for a key of the running host's folders: the key file under DataFolder()/keys, and the store
// only when the folders are the default ones. Main thread.
SecretKeyOptions SecretKeyOptionsFor(std::string name);

}  // namespace host::io
