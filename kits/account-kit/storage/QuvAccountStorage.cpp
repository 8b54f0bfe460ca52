#include "kits/account-kit/storage/QuvAccountStorage.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "kits/account-kit/model/QuvAccountDataParser.h"
#include "kits/account-kit/network/AccountKitUtils.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace QUV::Kit::AccountKit {
namespace {

using host::io::Json;
using SerializedClasses::QuvUserRaw;

// Marks a file whose secrets are sealed; a file without it holds them plain.
constexpr const char* SealedMember = "sealed";
constexpr const char* SealedWith = "secretbox";
constexpr size_t MaxFileBytes = 64 * 1024;

void ForEachSecret(Json& record, const std::function<void(Json&)>& change) {
  for (Json* holder : {&record["token"], &record}) {
    for (const char* key : {"access_token", "refresh_token", "anonymous_password"}) {
      auto it = holder->find(key);
      if (it != holder->end() && it->is_string()) change(*it);
    }
  }
}

// Refused where it enters: a token with a control character could never be sent as a header, so every
// request of every later start would fail.
void CheckTokens(const QuvUserRaw& raw) {
  for (const auto* token : {&raw.Token.access_token, &raw.Token.refresh_token})
    if (*token && !(*token)->empty() && !AccountKitUtils::IsUsableToken(**token))
      throw host::FormatError("a stored token holds a character that cannot be sent");
}

bool IsSealed(const Json& root) {
  auto record = root.find("quvUserRaw");
  return record != root.end() && record->is_object() && root.value(SealedMember, "") == SealedWith;
}

}  // namespace

QuvAccountStorageImpl::QuvAccountStorageImpl()
    : _folderPath(host::io::DataFolder() / "Kit/QuvAccount"), _filePath(_folderPath / "account") {
  ReadData();
}

void QuvAccountStorageImpl::ReadData() {
  _accountData = {};
  std::optional<Json> root;
  std::error_code ec;
  if (std::filesystem::is_directory(_filePath, ec)) {
    // No account is in a folder; writes fail until it is gone, and the user is kept for the run meanwhile.
    host::log::Warn("The account file {} is a folder; starting without a stored user", _filePath.string());
  } else {
    try {
      if (auto text = host::io::ReadFileIfExists(_filePath, MaxFileBytes)) {
        root = host::io::ParseJson(*text);
        if (!root->is_object()) throw host::FormatError("the root is not an object");
      }
    } catch (const host::IoError& e) {
      // Not read, so not known to be worthless: it is kept, and this run has no stored user.
      _unopened = true;
      host::log::Warn("The account file {} cannot be read and is kept as it is: {}", _filePath.string(), e.what());
      return;
    } catch (const std::exception& e) {
      // As on a first start: the next write replaces the file.
      host::log::Warn("The account file {} cannot be used ({}); starting without a stored user", _filePath.string(),
                      e.what());
      root.reset();
    }
  }
  bool sealed = root && IsSealed(*root);
  try {
    auto options = host::io::SecretKeyOptionsFor("account");
    options.sealedDataExists = sealed;
    _secrets = host::io::LoadSecretBox(options);
  } catch (const host::IoError& e) {
    if (sealed) {
      // A new key, or a new user written over it, would lose this account for good; a later start asks again.
      _unopened = true;
      host::log::Warn("The stored account stays sealed in this run and is kept as it is: {}", e.what());
      return;
    }
    host::log::Warn("No key for the account file can be had; the account is kept for this run only: {}", e.what());
  }
  if (!root) return;
  auto record = root->find("quvUserRaw");
  if (record == root->end() || record->is_null()) return;
  Json user = *record;
  if (sealed) {
    try {
      ForEachSecret(user, [this](Json& value) { value = _secrets->Open(value.get<std::string>()); });
    } catch (const std::exception& e) {
      _unopened = true;
      host::log::Warn("The stored account does not open with its key and is kept as it is: {}", e.what());
      return;
    }
  }
  try {
    QuvUserRaw raw = SerializedClasses::QuvUserRawFromJson(user);
    QuvAccountDataParser::GetQuvUser(raw);  // a record that makes no user is no record
    CheckTokens(raw);
    _accountData.quvUserRaw = std::move(raw);
  } catch (const std::exception& e) {
    host::log::Warn("The account file {} cannot be used ({}); starting without a stored user", _filePath.string(),
                    e.what());
    _accountData = {};
  }
}

void QuvAccountStorageImpl::WriteData() {
  if (_unopened) throw host::IoError("The account file holds an account that could not be opened; it is not replaced");
  if (!_secrets) throw host::IoError("No key for the account file could be had");
  Json root = Json::object();
  if (_accountData.quvUserRaw) {
    Json user = SerializedClasses::ToJson(*_accountData.quvUserRaw);
    ForEachSecret(user, [this](Json& value) { value = _secrets->Seal(value.get<std::string>()); });
    root["quvUserRaw"] = std::move(user);
    root[SealedMember] = SealedWith;
  } else {
    root["quvUserRaw"] = nullptr;
  }
  host::io::WriteFileAtomic(_filePath, host::io::Dump(root), 0600);
}

std::shared_ptr<QuvUser> QuvAccountStorageImpl::ReadStoredUser() const {
  if (!_accountData.quvUserRaw) return nullptr;
  return QuvAccountDataParser::GetQuvUser(*_accountData.quvUserRaw);
}

void QuvAccountStorageImpl::WriteUser(const AnonymousUser& anonymousUser) {
  _accountData.quvUserRaw = QuvAccountDataParser::GetUserRaw(anonymousUser);
  WriteData();
}

// The anonymous credentials stay in the file after their user became another one.
void QuvAccountStorageImpl::WriteUser(const EmailUser& emailUser) {
  std::optional<std::string> username, password;
  if (_accountData.quvUserRaw) {
    username = _accountData.quvUserRaw->AnonymousUsername;
    password = _accountData.quvUserRaw->AnonymousPassword;
  }
  _accountData.quvUserRaw = QuvAccountDataParser::GetUserRaw(emailUser, username, password);
  WriteData();
}

void QuvAccountStorageImpl::WriteUser(const ProviderUser& providerUser) {
  std::optional<std::string> username, password;
  if (_accountData.quvUserRaw) {
    username = _accountData.quvUserRaw->AnonymousUsername;
    password = _accountData.quvUserRaw->AnonymousPassword;
  }
  _accountData.quvUserRaw = QuvAccountDataParser::GetUserRaw(providerUser, username, password);
  WriteData();
}

void QuvAccountStorageImpl::WriteUser(const QuvUser& user) {
  switch (user.AuthType) {
    case AuthType::Anonymous:
      return WriteUser(dynamic_cast<const AnonymousUser&>(user));
    case AuthType::Email:
      return WriteUser(dynamic_cast<const EmailUser&>(user));
    case AuthType::Provider:
      return WriteUser(dynamic_cast<const ProviderUser&>(user));
  }
  throw std::out_of_range("user.AuthType");
}

}  // namespace QUV::Kit::AccountKit
