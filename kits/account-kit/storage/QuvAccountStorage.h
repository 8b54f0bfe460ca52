#pragma once
// The account file: the current user kept across starts, read once at construction and rewritten whole after
// every change. Its access and refresh tokens and the anonymous password are sealed with a key of the host's
// secret store; a file written before that, with those values plain, is still read. Main thread.
#include "host/io/Secrets.h"
#include "kits/account-kit/model/QuvUser.h"
#include "kits/account-kit/storage/QuvUserRaw.h"

#include <filesystem>
#include <memory>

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
};

class QuvAccountStorageImpl final : public QuvAccountStorage {
 public:
  // The file under the host's data folder, and its key; IoError when no key can be had.
  QuvAccountStorageImpl();

  void WriteUser(const EmailUser& emailUser) override;
  void WriteUser(const ProviderUser& providerUser) override;
  void WriteUser(const AnonymousUser& anonymousUser) override;
  std::shared_ptr<QuvUser> ReadStoredUser() const override;
  void WriteUser(const QuvUser& user) override;

  const std::filesystem::path& FolderPath() const { return _folderPath; }
  const std::filesystem::path& FilePath() const { return _filePath; }

 private:
  void ReadData();
  void WriteData();

  std::filesystem::path _folderPath;
  std::filesystem::path _filePath;
  host::io::SecretBox _secrets;
  SerializedClasses::QuvAccountStorageData _accountData;
};

}  // namespace QUV::Kit::AccountKit
