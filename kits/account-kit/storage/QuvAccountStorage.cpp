#include "kits/account-kit/storage/QuvAccountStorage.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "kits/account-kit/model/QuvAccountDataParser.h"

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

}  // namespace

QuvAccountStorageImpl::QuvAccountStorageImpl()
    : _folderPath(host::io::DataFolder() / "Kit/QuvAccount"),
      _filePath(_folderPath / "account"),
      _secrets(host::io::LoadSecretBox(host::io::SecretKeyOptionsFor("account"))) {
  ReadData();
}

void QuvAccountStorageImpl::ReadData() {
  _accountData = {};
  try {
    auto text = host::io::ReadFileIfExists(_filePath, MaxFileBytes);
    if (!text) return;
    Json root = host::io::ParseJson(*text);
    if (!root.is_object()) throw host::FormatError("the root is not an object");
    auto record = root.find("quvUserRaw");
    if (record == root.end() || record->is_null()) return;
    Json user = *record;
    if (user.is_object() && root.value(SealedMember, "") == SealedWith)
      ForEachSecret(user, [this](Json& value) { value = _secrets.Open(value.get<std::string>()); });
    QuvUserRaw raw = SerializedClasses::QuvUserRawFromJson(user);
    QuvAccountDataParser::GetQuvUser(raw);  // a record that makes no user is no record
    _accountData.quvUserRaw = std::move(raw);
  } catch (const std::exception& e) {
    // As on a first start: the next write replaces the file.
    host::log::Warn("The account file {} cannot be used ({}); starting without a stored user", _filePath.string(),
                    e.what());
    _accountData = {};
  }
}

void QuvAccountStorageImpl::WriteData() {
  Json root = Json::object();
  if (_accountData.quvUserRaw) {
    Json user = SerializedClasses::ToJson(*_accountData.quvUserRaw);
    ForEachSecret(user, [this](Json& value) { value = _secrets.Seal(value.get<std::string>()); });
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
