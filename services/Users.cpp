/*
 * Keeps accounts in a map behind one mutex, issues sessions for them, and writes the whole map to
 * a JSON file when an account changes. A refresh token is stored as a digest on its user and so
 * outlives a restart; access tokens live in a second map in memory, and a client gets a new one
 * through Refresh. Passwords are hashed and checked with the mutex free, because that is slow on
 * purpose. NewSession, ByEmail, Load and Save take no lock: the public methods hold it around
 * them, except for Load, which runs in the constructor.
 */
#include "services/Users.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"

#include <sodium.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace rondix::services {
namespace {

using nlohmann::json;

// Gives two characters per byte, so RandomHex(32) is a 64-character token.
std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  // sodium_bin2hex also writes a closing NUL, hence one character more, which pop_back then
  // removes.
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
  hex.pop_back();
  return hex;
}

// Tokens and provider identities are long random values: a plain hash is enough to keep them unusable at rest.
std::string Digest(const std::string& text) {
  // Without key or salt, equal texts give equal digests, which lets Refresh and LinkProvider find
  // a token by comparing strings.
  unsigned char out[32];
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0);
  std::string hex(sizeof out * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), out, sizeof out);
  hex.pop_back();
  return hex;
}

// Chosen by people, so slow to guess.
std::string HashPassword(const std::string& password) {
  // The result holds its own random salt and cost settings, so the same password gives another
  // string each time and can only be checked through Verify.
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw host::IoError("users: out of memory while hashing a password");
  return out;
}

// An account without a password has an empty hash and is refused here, whatever password is given.
bool Verify(const std::string& hash, const std::string& password) {
  return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 can have.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

Users::Users(const std::filesystem::path& folder, std::function<int64_t()> now, int64_t accessTokenSeconds)
    : _now(std::move(now)), _accessTokenSeconds(accessTokenSeconds) {
  // sodium_init returns 1 when the library is already running, so only a negative result is a
  // failure and a second Users in one process is fine.
  if (sodium_init() < 0) throw host::IoError("users: the cryptography library cannot start");
  if (!folder.empty()) _file = folder / "users.json";
  Load();
}

// The caller holds _mutex and calls Save afterwards, or the new refresh token would be forgotten
// at the next start. The plain refresh token exists only in the returned session.
Session Users::NewSession(User& user) {
  Session session{user.id, RandomHex(32), RandomHex(32), _now() + _accessTokenSeconds};
  _accessTokens[session.accessToken] = {user.id, session.expiresAt};
  user.refreshTokenHashes.push_back(Digest(session.refreshToken));
  // Each log-in adds a device; the oldest ones go first.
  if (user.refreshTokenHashes.size() > 16) user.refreshTokenHashes.erase(user.refreshTokenHashes.begin());
  return session;
}

Users::Anonymous Users::RegisterAnonymous(const std::string& installationId) {
  // Hashed before the lock is taken, so that other requests do not wait for it. The plain password
  // goes back to the caller once and is not kept.
  std::string password = RandomHex(24), hash = HashPassword(password);
  std::lock_guard lock(_mutex);
  User user;
  user.id = RandomHex(16);
  user.installationId = installationId;
  user.anonymousUsername = "anon-" + RandomHex(12);
  user.anonymousPasswordHash = hash;
  // std::move is only a cast: user.id is still whole when it is copied as the key, and the
  // assignment moves the fields afterwards. From here on, use stored and not user.
  auto& stored = _users[user.id] = std::move(user);
  Anonymous out{NewSession(stored), stored.anonymousUsername, password};
  Save();
  return out;
}

// Call it without holding _mutex, which is not recursive and is taken below. An unknown user and a
// wrong password give the same empty answer.
std::optional<Session> Users::SessionIfPassword(User* user, const std::string& hash, const std::string& password) {
  if (!user || !Verify(hash, password)) return std::nullopt;
  std::lock_guard lock(_mutex);
  auto it = _users.find(user->id);  // it may have gone while the hash was checked
  if (it == _users.end()) return std::nullopt;
  Session session = NewSession(it->second);
  Save();
  return session;
}

std::optional<Session> Users::LoginAnonymous(const std::string& username, const std::string& password) {
  User* found = nullptr;
  // A copy, so that the slow check can run after the lock is released.
  std::string hash;
  {
    std::lock_guard lock(_mutex);
    for (auto& [id, user] : _users)
      if (user.anonymousUsername == username) found = &user, hash = user.anonymousPasswordHash;
  }
  return SessionIfPassword(found, hash, password);
}

Users::User* Users::ByEmail(const std::string& email) {
  for (auto& [id, user] : _users)
    if (!user.email.empty() && user.email == Lower(email)) return &user;
  return nullptr;
}

std::optional<Session> Users::RegisterMail(const std::string& email, const std::optional<std::string>& password,
                                           bool acceptTerms) {
  // Without a password the hash stays empty and LoginMail refuses the account until AddMail sets
  // one.
  std::string hash = password ? HashPassword(*password) : std::string();
  std::lock_guard lock(_mutex);
  // Looked up under the same lock as the insertion, so two requests at once cannot both register
  // one address.
  if (ByEmail(email)) return std::nullopt;
  User user;
  user.id = RandomHex(16);
  user.email = Lower(email);
  user.passwordHash = hash;
  user.acceptTerms = acceptTerms;
  user.needToConfirm = true;
  auto& stored = _users[user.id] = std::move(user);
  Session session = NewSession(stored);
  Save();
  return session;
}

std::optional<Session> Users::LoginMail(const std::string& email, const std::string& password) {
  User* found;
  std::string hash;
  {
    std::lock_guard lock(_mutex);
    found = ByEmail(email);
    if (found) hash = found->passwordHash;
  }
  return SessionIfPassword(found, hash, password);
}

std::optional<Session> Users::Refresh(const std::string& refreshToken) {
  std::string digest = Digest(refreshToken);
  std::lock_guard lock(_mutex);
  // The digests are not indexed by token, so this looks through the users one by one.
  for (auto& [id, user] : _users) {
    if (std::ranges::find(user.refreshTokenHashes, digest) == user.refreshTokenHashes.end()) continue;
    // The refresh token stays the same and only the access token is new. Nothing stored in the
    // file changes, so there is no Save.
    Session session{id, RandomHex(32), refreshToken, _now() + _accessTokenSeconds};
    _accessTokens[session.accessToken] = {id, session.expiresAt};
    return session;
  }
  return std::nullopt;
}

std::optional<std::string> Users::Authorize(const std::string& accessToken) {
  std::lock_guard lock(_mutex);
  auto it = _accessTokens.find(accessToken);
  if (it == _accessTokens.end()) return std::nullopt;
  // The expiry second itself is already too late: a token issued at 1000 for 3600 seconds works at
  // 4599 and is erased when presented at 4600.
  if (it->second.second <= _now()) {
    _accessTokens.erase(it);
    return std::nullopt;
  }
  return it->second.first;
}

Users::Change Users::AddMail(const std::string& userId, const std::string& email,
                             const std::optional<std::string>& password, std::optional<bool> acceptTerms) {
  std::string hash = password ? HashPassword(*password) : std::string();
  std::lock_guard lock(_mutex);
  auto it = _users.find(userId);
  if (it == _users.end()) return Change::NoUser;
  // The user's own address is not taken: adding it again succeeds and asks for confirmation anew.
  if (User* owner = ByEmail(email); owner && owner->id != userId) return Change::Taken;
  it->second.email = Lower(email);
  it->second.needToConfirm = true;
  // Without a new password the former one stays valid.
  if (password) it->second.passwordHash = hash;
  if (acceptTerms) it->second.acceptTerms = *acceptTerms;
  Save();
  return Change::Done;
}

Users::Change Users::LinkProvider(const std::string& userId, const std::string& provider,
                                  const std::string& providerToken, std::optional<bool> acceptTerms) {
  // The provider's name is part of the digest, so the same token text under two providers gives
  // two identities.
  std::string identity = Digest(provider + ":" + providerToken);
  std::lock_guard lock(_mutex);
  auto it = _users.find(userId);
  if (it == _users.end()) return Change::NoUser;
  for (auto& [id, user] : _users) {
    auto linked = user.providers.find(provider);
    if (id != userId && linked != user.providers.end() && linked->second == identity) return Change::Taken;
  }
  // Reached only when no other user holds this identity. A user has one identity per provider, so
  // a second link replaces the first.
  it->second.providers[provider] = identity;
  if (acceptTerms) it->second.acceptTerms = *acceptTerms;
  Save();
  return Change::Done;
}

void Users::SetAcceptTerms(const std::string& userId, std::optional<bool> acceptTerms) {
  std::lock_guard lock(_mutex);
  auto it = _users.find(userId);
  // No value means that the request said nothing about the terms, so the stored answer stays.
  if (it == _users.end() || !acceptTerms) return;
  it->second.acceptTerms = *acceptTerms;
  Save();
}

std::optional<std::pair<std::string, bool>> Users::Email(const std::string& userId) {
  std::lock_guard lock(_mutex);
  auto it = _users.find(userId);
  if (it == _users.end() || it->second.email.empty()) return std::nullopt;
  return std::pair(it->second.email, it->second.needToConfirm);
}

size_t Users::Count() {
  std::lock_guard lock(_mutex);
  return _users.size();
}

void Users::Load() {
  if (_file.empty()) return;
  auto text = host::io::ReadFileIfExists(_file, 64u << 20);
  if (!text) return;
  try {
    json root = json::parse(*text);
    for (const json& u : root.at("users")) {
      User user;
      // The id is the one required field. The others fall back to a default when absent, but a
      // value of the wrong type throws, and one such user makes the whole file count as
      // unreadable.
      user.id = u.at("id").get<std::string>();
      user.installationId = u.value("installation_id", "");
      user.anonymousUsername = u.value("anonymous_username", "");
      user.anonymousPasswordHash = u.value("anonymous_password_hash", "");
      user.email = u.value("email", "");
      user.passwordHash = u.value("password_hash", "");
      user.acceptTerms = u.value("accept_terms", false);
      user.needToConfirm = u.value("need_to_confirm", false);
      user.providers = u.value("providers", std::map<std::string, std::string>{});
      user.refreshTokenHashes = u.value("refresh_token_hashes", std::vector<std::string>{});
      _users[user.id] = std::move(user);
    }
  } catch (const json::exception& e) {
    // Kept for whoever wants to look; the service starts afresh rather than not at all.
    std::filesystem::path aside = _file;
    aside += ".unreadable";
    std::error_code ec;
    std::filesystem::rename(_file, aside, ec);
    host::log::Warn("users: {} cannot be read ({}); it was moved to {}", _file.string(), e.what(), aside.string());
    // Drops the users read before the error, so that a file is loaded whole or not at all.
    _users.clear();
  }
}

void Users::Save() {
  if (_file.empty()) return;
  json users = json::array();
  for (const auto& [id, user] : _users) {
    users.push_back({{"id", user.id},
                     {"installation_id", user.installationId},
                     {"anonymous_username", user.anonymousUsername},
                     {"anonymous_password_hash", user.anonymousPasswordHash},
                     {"email", user.email},
                     {"password_hash", user.passwordHash},
                     {"accept_terms", user.acceptTerms},
                     {"need_to_confirm", user.needToConfirm},
                     {"providers", user.providers},
                     {"refresh_token_hashes", user.refreshTokenHashes}});
  }
  // Mode 0600 lets only the owner of the process read the hashes and addresses.
  host::io::WriteFileAtomic(_file, json{{"users", users}}.dump(), 0600);
}

}  // namespace rondix::services
