#include "host/io/Secrets.h"

#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/core/Log.h"
#include "host/io/Files.h"

#include <fmt/format.h>

#include <libsecret/secret.h>
#include <sodium.h>
#include <sys/stat.h>

#include <algorithm>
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

// The desktop's store over libsecret.
class DesktopSecretStore final : public SecretStore {
 public:
  Lookup Find(const std::string& name) override {
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "name", name.c_str(), nullptr);
    if (error) {
      g_error_free(error);
      return {Outcome::Failed, {}};
    }
    if (!found) return {Outcome::Missing, {}};
    Lookup lookup{Outcome::Found, found};
    secret_password_free(found);
    return lookup;
  }
  bool Store(const std::string& name, const std::string& label, const std::string& secret) override {
    GError* error = nullptr;
    bool stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                             nullptr, &error, "name", name.c_str(), nullptr);
    if (error) g_error_free(error);
    return stored && !error;
  }
};

struct SecretStoreSlot {
  std::shared_ptr<SecretStore> store;
};

// What one question to the store found. The thread may outlive the wait, so the state is shared.
struct Probe {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  SecretStore::Outcome outcome = SecretStore::Outcome::Failed;
  std::optional<SecretBox::Key> key;
};

// Looks the key up in the store; when it has none, stores `fresh` there, unless `mayCreate` is false.
void AskStore(const std::shared_ptr<Probe>& probe, const std::shared_ptr<SecretStore>& store, const std::string& name,
              const std::string& freshText, bool mayCreate) {
  SecretStore::Lookup lookup = store->Find(name);
  std::optional<SecretBox::Key> key;
  if (lookup.outcome == SecretStore::Outcome::Found) {
    key = KeyFromText(lookup.secret);
    // A value that is no key is as good as none; it is not overwritten, as it is not ours to judge.
    if (!key) lookup.outcome = SecretStore::Outcome::Failed;
  } else if (lookup.outcome == SecretStore::Outcome::Missing && mayCreate) {
    if (store->Store(name, "Rondix key: " + name, freshText)) {
      key = KeyFromText(freshText);
      lookup.outcome = SecretStore::Outcome::Found;
    }
  }
  sodium_memzero(lookup.secret.data(), lookup.secret.size());
  std::lock_guard lock(probe->mutex);
  probe->outcome = lookup.outcome;
  probe->key = key;
  probe->finished = true;
  probe->done.notify_all();
}

std::shared_ptr<Probe> StartProbe(const std::shared_ptr<SecretStore>& store, const std::string& name,
                                  const std::string& freshText, bool mayCreate) {
  auto probe = std::make_shared<Probe>();
  try {
    std::thread(AskStore, probe, store, name, freshText, mayCreate).detach();
  } catch (const std::system_error&) {
    std::lock_guard lock(probe->mutex);
    probe->finished = true;
  }
  return probe;
}

// The store's key, or stores `fresh` there when it has none and `mayCreate`. A store that fails is asked again,
// and one that keeps silent is waited for again on the same question: asking twice at once gains nothing.
std::optional<SecretBox::Key> FromStore(const SecretKeyOptions& options, const std::string& freshText, bool mayCreate) {
  std::shared_ptr<SecretStore> store = options.store;
  if (!store) store = std::make_shared<DesktopSecretStore>();
  std::shared_ptr<Probe> probe;
  // Without sealed data a fresh key costs nothing, so a start does not wait longer for it.
  int attempts = mayCreate ? 1 : std::max(1, options.storeAttempts);
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (!probe) probe = StartProbe(store, options.name, freshText, mayCreate);
    std::unique_lock lock(probe->mutex);
    probe->done.wait_for(lock, std::chrono::duration<double>(options.storeWaitSeconds),
                         [&] { return probe->finished; });
    if (!probe->finished) continue;
    if (probe->key) return probe->key;
    // The store answered that it has no such key: asking again would not change that.
    if (probe->outcome == SecretStore::Outcome::Missing) return std::nullopt;
    lock.unlock();
    probe.reset();
  }
  return std::nullopt;
}

std::optional<SecretBox::Key> FromKeyFile(const std::filesystem::path& path, bool sealedDataExists) {
  auto text = ReadFileIfExists(path, 4096);
  if (!text) return std::nullopt;
  struct stat info{};
  if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
    log::Warn("The key file {} could be read by others; it is now the user's alone", path.string());
    ::chmod(path.c_str(), 0600);
  }
  auto key = KeyFromText(*text);
  if (!key && sealedDataExists)
    throw SecretKeyUnavailable(fmt::format("The key file {} does not hold a key; it is left as it is", path.string()));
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
  if (auto key = FromKeyFile(keyFile, options.sealedDataExists)) return SecretBox(*key, SecretKeyPlace::KeyFile);

  SecretBox::Key fresh;
  randombytes_buf(fresh.data(), fresh.size());
  std::string freshText = ToBase64(fresh.data(), fresh.size());
  bool mayCreate = !options.sealedDataExists;
  if (options.trySecretStore) {
    if (auto key = FromStore(options, freshText, mayCreate)) {
      sodium_memzero(freshText.data(), freshText.size());
      return SecretBox(*key, SecretKeyPlace::SecretStore);
    }
    if (mayCreate)
      log::Info("No secret store answered; the key '{}' is kept in a file only the user can read", options.name);
  }
  if (!mayCreate) {
    sodium_memzero(freshText.data(), freshText.size());
    // A new key here would make what the old one sealed unreadable for good, even once the store answers.
    throw SecretKeyUnavailable(fmt::format("The key '{}' cannot be had now; what it sealed is kept", options.name));
  }
  std::error_code ec;
  std::filesystem::create_directories(options.keyFolder, ec);
  std::filesystem::permissions(options.keyFolder, std::filesystem::perms::owner_all, ec);
  WriteFileAtomic(keyFile, freshText, 0600);
  sodium_memzero(freshText.data(), freshText.size());
  return SecretBox(fresh, SecretKeyPlace::KeyFile);
}

void SetSecretStore(std::shared_ptr<SecretStore> store) {
  Host::Current().Slot<SecretStoreSlot>().store = std::move(store);
}

std::shared_ptr<SecretStore> CurrentSecretStore() {
  auto& slot = Host::Current().Slot<SecretStoreSlot>();
  if (!slot.store) slot.store = std::make_shared<DesktopSecretStore>();
  return slot.store;
}

SecretKeyOptions SecretKeyOptionsFor(std::string name) {
  SecretKeyOptions options;
  options.name = std::move(name);
  options.keyFolder = DataFolder() / "keys";
  options.trySecretStore = CurrentFolders().secretStore;
  if (options.trySecretStore) options.store = CurrentSecretStore();
  return options;
}

}  // namespace host::io
