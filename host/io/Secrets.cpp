#include "host/io/Secrets.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"

#include <libsecret/secret.h>
#include <sodium.h>
#include <sys/stat.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace host::io {
namespace {

void EnsureSodium() {
  if (sodium_init() < 0) throw IoError("The cryptography library cannot start");
}

std::string ToBase64(const uint8_t* bytes, size_t size) {
  std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating zero
  return out;
}

std::optional<std::vector<uint8_t>> FromBase64(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::vector<uint8_t> out(text.size());
  size_t size = 0;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &size, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  out.resize(size);
  return out;
}

std::optional<SecretBox::Key> KeyFromText(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  auto bytes = FromBase64(text);
  if (!bytes || bytes->size() != SecretBox::KeyBytes) return std::nullopt;
  SecretBox::Key key;
  std::copy(bytes->begin(), bytes->end(), key.begin());
  return key;
}

const SecretSchema* Schema() {
  static const SecretSchema schema = {
      "org.rondix.Secret",
      SECRET_SCHEMA_NONE,
      {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &schema;
}

// What the store's thread found. The thread may outlive the wait, so the state is shared.
struct Probe {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::optional<SecretBox::Key> key;
};

// Looks the key up in the store, or stores `fresh` there when it has none. The store may need to start over
// the session bus, which can take far longer than a start may wait: this runs on a thread of its own.
void AskStore(const std::shared_ptr<Probe>& probe, const std::string& name, const std::string& freshText) {
  std::optional<SecretBox::Key> key;
  GError* error = nullptr;
  gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "name", name.c_str(), nullptr);
  if (error) {
    g_error_free(error);
  } else if (found) {
    key = KeyFromText(found);
    secret_password_free(found);
  } else {
    std::string label = "Rondix key: " + name;
    if (secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), freshText.c_str(), nullptr,
                                   &error, "name", name.c_str(), nullptr))
      key = KeyFromText(freshText);
    if (error) g_error_free(error);
  }
  std::lock_guard lock(probe->mutex);
  probe->key = key;
  probe->finished = true;
  probe->done.notify_all();
}

std::optional<SecretBox::Key> FromStore(const std::string& name, const std::string& freshText, double waitSeconds) {
  auto probe = std::make_shared<Probe>();
  try {
    std::thread(AskStore, probe, name, freshText).detach();
  } catch (const std::system_error&) {
    return std::nullopt;
  }
  std::unique_lock lock(probe->mutex);
  probe->done.wait_for(lock, std::chrono::duration<double>(waitSeconds), [&] { return probe->finished; });
  return probe->key;
}

std::optional<SecretBox::Key> FromKeyFile(const std::filesystem::path& path) {
  auto text = ReadFileIfExists(path, 4096);
  if (!text) return std::nullopt;
  struct stat info{};
  if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
    log::Warn("The key file {} could be read by others; it is now the user's alone", path.string());
    ::chmod(path.c_str(), 0600);
  }
  auto key = KeyFromText(*text);
  // What a damaged key sealed cannot be opened any more; a new key lets the application go on, and what it
  // kept starts again as on a first run.
  if (!key) log::Warn("The key file {} does not hold a key; a new one is made", path.string());
  return key;
}

}  // namespace

SecretBox::SecretBox(const Key& key, SecretKeyPlace place) : _key(key), _place(place) { EnsureSodium(); }

std::string SecretBox::Seal(std::string_view plain) const {
  std::vector<uint8_t> out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
  randombytes_buf(out.data(), crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(out.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const uint8_t*>(plain.data()),
                        plain.size(), out.data(), _key.data());
  return ToBase64(out.data(), out.size());
}

std::string SecretBox::Open(std::string_view sealed) const {
  auto bytes = FromBase64(sealed);
  if (!bytes || bytes->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    throw FormatError("The secret is not sealed");
  size_t cipherSize = bytes->size() - crypto_secretbox_NONCEBYTES;
  std::string plain(cipherSize - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<uint8_t*>(plain.data()), bytes->data() + crypto_secretbox_NONCEBYTES,
                                 cipherSize, bytes->data(), _key.data()) != 0)
    throw FormatError("The secret was sealed with another key or altered");
  return plain;
}

SecretBox LoadSecretBox(const SecretKeyOptions& options) {
  EnsureSodium();
  std::filesystem::path keyFile = options.keyFolder / (options.name + ".key");
  // A key once put in a file stays there, or what it sealed could no longer be opened.
  if (auto key = FromKeyFile(keyFile)) return SecretBox(*key, SecretKeyPlace::KeyFile);

  SecretBox::Key fresh;
  randombytes_buf(fresh.data(), fresh.size());
  std::string freshText = ToBase64(fresh.data(), fresh.size());
  if (options.trySecretStore) {
    if (auto key = FromStore(options.name, freshText, options.storeWaitSeconds))
      return SecretBox(*key, SecretKeyPlace::SecretStore);
    log::Info("No secret store answered; the key '{}' is kept in a file only the user can read", options.name);
  }
  std::error_code ec;
  std::filesystem::create_directories(options.keyFolder, ec);
  std::filesystem::permissions(options.keyFolder, std::filesystem::perms::owner_all, ec);
  WriteFileAtomic(keyFile, freshText, 0600);
  sodium_memzero(freshText.data(), freshText.size());
  return SecretBox(fresh, SecretKeyPlace::KeyFile);
}

SecretKeyOptions SecretKeyOptionsFor(std::string name) {
  SecretKeyOptions options;
  options.name = std::move(name);
  options.keyFolder = DataFolder() / "keys";
  options.trySecretStore = CurrentFolders().secretStore;
  return options;
}

}  // namespace host::io
