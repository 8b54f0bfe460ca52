#pragma once
// Sign in with Apple as the account service needs it: a log-in with the e-mail scope whose answer arrives during
// the per-frame Update. Main thread.
#include <functional>
#include <stdexcept>
#include <string>

namespace QUV::Kit::AccountKit {

class IAppleAuthManager {
 public:
  struct Credential {
    bool isAppleIdCredential = false;
    std::string identityToken;  // the identity token's bytes
  };
  struct Error {
    int code = 0;
    std::string text;
    std::string localizedDescription;
  };

  virtual ~IAppleAuthManager() = default;
  virtual void LoginWithAppleId(std::function<void(const Credential&)> onCredential,
                                std::function<void(const Error&)> onError) = 0;
  virtual void Update() = 0;
};

// Over the host's Sign in with Apple.
class AppleAuthManager final : public IAppleAuthManager {
 public:
  static bool IsCurrentPlatformSupported();
  void LoginWithAppleId(std::function<void(const Credential&)> onCredential,
                        std::function<void(const Error&)> onError) override;
  void Update() override;
};

// Where the platform has no Sign in with Apple: both operations raise NotImplemented.
class DummyAuthManager final : public IAppleAuthManager {
 public:
  struct NotImplemented : std::logic_error {
    NotImplemented() : std::logic_error(Message) {}
  };
  static constexpr const char* Message = "You use iOS Auth in this plateform";

  void LoginWithAppleId(std::function<void(const Credential&)>, std::function<void(const Error&)>) override {
    throw NotImplemented();
  }
  void Update() override { throw NotImplemented(); }
};

}  // namespace QUV::Kit::AccountKit
