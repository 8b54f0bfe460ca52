/*
 * Two scripted log-ins that answer through callbacks. The social one defers its answers to the
 * host's queue, while the Apple one parks its callbacks until Update is called, so it needs a
 * caller that keeps running Update.
 */
#include "host/sdk/SignIn.h"

#include "host/core/Host.h"

namespace host::sdk {

SocialSignIn& SocialSignIn::Get() { return Host::Current().Slot<SocialSignIn>(); }

void SocialSignIn::Script(bool available, LoginResult loginAnswer) {
  _available = available;
  _answer = std::move(loginAnswer);
}

void SocialSignIn::Init(std::function<void()> onInitComplete) {
  Host::Current().Defer(Phase::Queued, [this, done = std::move(onInitComplete)] {
    // Takes the availability scripted by the time this runs, not the one at the call to Init.
    _initialized = _available;
    if (done) done();
  });
}

void SocialSignIn::ActivateAppTracking(std::function<void()> done) {
  if (_initialized) {
    ActivateApp();
    if (done) done();
    return;
  }
  Init([this, done = std::move(done)] {
    if (_initialized) ActivateApp();
    if (done) done();
  });
}

void SocialSignIn::LogInWithReadPermissions(std::vector<std::string> permissions,
                                            std::function<void(const LoginResult&)> done) {
  _lastPermissions = std::move(permissions);
  // Chosen at the call: a log-in made before Init has finished gets the error, even if Init
  // completes before the answer arrives.
  LoginResult answer = _initialized ? _answer : LoginResult{false, {}, "The social network sign-in is not initialised"};
  Host::Current().Defer(Phase::Queued, [answer, done = std::move(done)] {
    if (done) done(answer);
  });
}

AppleSignIn& AppleSignIn::Get() { return Host::Current().Slot<AppleSignIn>(); }

void AppleSignIn::Script(bool supported, Answer answer) {
  _supported = supported;
  _answer = std::move(answer);
}

void AppleSignIn::LoginWithAppleId(std::function<void(const Answer&)> onCredential,
                                   std::function<void(const Answer&)> onError) {
  _onCredential = std::move(onCredential);
  _onError = std::move(onError);
}

void AppleSignIn::Update() {
  ++_updates;
  if (!_onCredential && !_onError) return;
  // Taken out first: the answer may start another log-in.
  auto onCredential = std::move(_onCredential);
  auto onError = std::move(_onError);
  // A moved-from function is in an unspecified state, so both are emptied explicitly; otherwise
  // the next Update might answer again.
  _onCredential = nullptr;
  _onError = nullptr;
  // Lack of support wins over the scripted answer, even when that holds a credential.
  if (!_supported) {
    if (onError) onError(Answer{false, {}, 1000, "unavailable", "Sign in with Apple is not available here"});
  } else if (_answer.errorCode) {
    if (onError) onError(_answer);
  } else if (onCredential) {
    onCredential(_answer);
  }
}

}  // namespace host::sdk
