#include "kits/account-kit/service/AppleAuthManager.h"

#include "host/sdk/SignIn.h"

namespace QUV::Kit::AccountKit {

bool AppleAuthManager::IsCurrentPlatformSupported() {
  return host::sdk::AppleSignIn::Get().IsCurrentPlatformSupported();
}

void AppleAuthManager::LoginWithAppleId(std::function<void(const Credential&)> onCredential,
                                        std::function<void(const Error&)> onError) {
  using Answer = host::sdk::AppleSignIn::Answer;
  host::sdk::AppleSignIn::Get().LoginWithAppleId(
      [onCredential = std::move(onCredential)](const Answer& a) {
        if (onCredential) onCredential(Credential{a.isAppleIdCredential, a.identityToken});
      },
      [onError = std::move(onError)](const Answer& a) {
        if (onError) onError(Error{a.errorCode.value_or(0), a.errorText, a.errorDescription});
      });
}

void AppleAuthManager::Update() { host::sdk::AppleSignIn::Get().Update(); }

}  // namespace QUV::Kit::AccountKit
