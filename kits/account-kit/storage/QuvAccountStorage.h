#pragma once
// The account file: the current user kept across starts, read once at construction and rewritten whole after
// every change. Its access and refresh tokens and the anonymous password are sealed with a key of the host's
// secret store; a file written before that, with those values plain, is still read. Main thread.
#include "host/io/Secrets.h"
#include "kits/account-kit/model/QuvUser.h"
#include "kits/account-kit/storage/QuvUserRaw.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace QUV::Kit::AccountKit {

class QuvAccountStorage {
 public:
  virtual ~QuvAccountStorage() = default;
  virtual void WriteUser(const EmailUser& emailUser) = 0;
  virtual void WriteUser(const ProviderUser& providerUser) = 0;
  virtual void WriteUser(const AnonymousUser& anonymousUser) = 0;
  // None without a stored user.
  virtual std::shared_ptr<QuvUser> ReadStoredUser() const = 0;
  // By the user's AuthType.
  virtual void WriteUser(const QuvUser& user) = 0;
  // A stored account exists but could not be opened in this run (its key could not be had, or does not open
  // it): it is kept as it is, and writes do not replace it.
  virtual bool HoldsUnopenedAccount() const { return false; }
};

class QuvAccountStorageImpl final : public QuvAccountStorage {
 public:
  // The file under the host's data folder, and its key. Without a key, what this run writes stays in memory.
  QuvAccountStorageImpl();

  void WriteUser(const EmailUser& emailUser) override;
  void WriteUser(const ProviderUser& providerUser) override;
  void WriteUser(const AnonymousUser& anonymousUser) override;
  std::shared_ptr<QuvUser> ReadStoredUser() const override;
  void WriteUser(const QuvUser& user) override;
  bool HoldsUnopenedAccount() const override { return _unopened; }

  const std::filesystem::path& FolderPath() const { return _folderPath; }
  const std::filesystem::path& FilePath() const { return _filePath; }

 private:
  void ReadData();
  void WriteData();

  std::filesystem::path _folderPath;
  std::filesystem::path _filePath;
  // None when no key could be had or made; then nothing is written.
  std::optional<host::io::SecretBox> _secrets;
  bool _unopened = false;
  SerializedClasses::QuvAccountStorageData _accountData;
};

}  // namespace QUV::Kit::AccountKit
