#pragma once
// The users service's accounts: anonymous users with server-issued credentials, e-mail users with hashed
// passwords, linked provider identities, and random expiring tokens. Kept in one file of the data folder,
// replaced atomically after each change; refresh tokens and passwords are stored only as hashes. Any thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rondix::services {

struct Session {
  std::string userId, accessToken, refreshToken;
  int64_t expiresAt = 0;  // Unix seconds
};

class Users {
 public:
  // An empty folder keeps the users in memory only. A users file that cannot be read is set aside.
  Users(const std::filesystem::path& folder, std::function<int64_t()> now, int64_t accessTokenSeconds);

  struct Anonymous {
    Session session;
    std::string username, password;
  };
  Anonymous RegisterAnonymous(const std::string& installationId);
  std::optional<Session> LoginAnonymous(const std::string& username, const std::string& password);
  // None when the address is taken.
  std::optional<Session> RegisterMail(const std::string& email, const std::optional<std::string>& password,
                                      bool acceptTerms);
  std::optional<Session> LoginMail(const std::string& email, const std::string& password);
  std::optional<Session> Refresh(const std::string& refreshToken);

  // The user an unexpired access token belongs to.
  std::optional<std::string> Authorize(const std::string& accessToken);
  enum class Change { Done, Taken, NoUser };
  Change AddMail(const std::string& userId, const std::string& email, const std::optional<std::string>& password,
                 std::optional<bool> acceptTerms);
  Change LinkProvider(const std::string& userId, const std::string& provider, const std::string& providerToken,
                      std::optional<bool> acceptTerms);
  void SetAcceptTerms(const std::string& userId, std::optional<bool> acceptTerms);
  // (e-mail, needs confirming); none without an e-mail.
  std::optional<std::pair<std::string, bool>> Email(const std::string& userId);

  size_t Count();

 private:
  struct User {
    std::string id, installationId, anonymousUsername, anonymousPasswordHash, email, passwordHash;
    bool acceptTerms = false, needToConfirm = false;
    std::map<std::string, std::string> providers;  // provider to the hash of its identity
    std::vector<std::string> refreshTokenHashes;
  };

  Session NewSession(User& user);
  std::optional<Session> SessionIfPassword(User* user, const std::string& hash, const std::string& password);
  User* ByEmail(const std::string& email);
  void Load();
  void Save();

  std::filesystem::path _file;
  std::function<int64_t()> _now;
  int64_t _accessTokenSeconds;
  std::mutex _mutex;
  std::map<std::string, User> _users;
  std::map<std::string, std::pair<std::string, int64_t>> _accessTokens;  // token to (user, expiry); not kept
};

}  // namespace rondix::services
