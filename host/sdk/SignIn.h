#pragma once
// Stand-ins for the social network's SDK log-in and for Sign in with Apple. Neither exists on this desktop, so
// by default both say they are unavailable; tests script their answers. Nothing leaves the machine. Main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host::sdk {

class SocialSignIn {
 public:
  static SocialSignIn& Get();

  struct LoginResult {
    bool loggedIn = false;
    std::string accessToken;
    std::string error;
  };

  bool IsInitialized() const { return _initialized; }
  // Answers on a later frame; afterwards IsInitialized tells whether it worked.
  void Init(std::function<void()> onInitComplete);
  void ActivateApp() { ++_activations; }
  // Reports an app activation, initialising first when that has not happened yet; then done, if given (on a
  // later frame when it had to initialise).
  void ActivateAppTracking(std::function<void()> done = {});
  // Answers on a later frame.
  void LogInWithReadPermissions(std::vector<std::string> permissions, std::function<void(const LoginResult&)> done);

  // Scripted by tests: whether Init succeeds, and what a log-in answers.
  void Script(bool available, LoginResult loginAnswer);
  int Activations() const { return _activations; }
  const std::vector<std::string>& LastPermissions() const { return _lastPermissions; }

 private:
  bool _available = false;
  bool _initialized = false;
  int _activations = 0;
  LoginResult _answer{false, {}, "The social network sign-in is not available on this device"};
  std::vector<std::string> _lastPermissions;
};

class AppleSignIn {
 public:
  static AppleSignIn& Get();

  // What a log-in ends with: a credential (Apple ID or another kind) or an error.
  struct Answer {
    bool isAppleIdCredential = true;
    std::string identityToken;     // the credential's identity token bytes
    std::optional<int> errorCode;  // set for an error
    std::string errorText;
    std::string errorDescription;  // the localised description
  };

  bool IsCurrentPlatformSupported() const { return _supported; }
  // The answer arrives through the callbacks during a later Update().
  void LoginWithAppleId(std::function<void(const Answer&)> onCredential, std::function<void(const Answer&)> onError);
  void Update();

  void Script(bool supported, Answer answer);

 private:
  bool _supported = false;
  Answer _answer;
  std::function<void(const Answer&)> _onCredential, _onError;
  int _updates = 0;
};

}  // namespace host::sdk
