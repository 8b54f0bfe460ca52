#include "kits/dynamic-screens-kit/utils/FacebookHelper.h"

#include "host/sdk/SignIn.h"

namespace QUV::Kit::DynamicScreens {

void FacebookHelper::Initialize() {
  auto& sdk = host::sdk::SocialSignIn::Get();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  sdk.Init([] { host::sdk::SocialSignIn::Get().ActivateApp(); });
}

}  // namespace QUV::Kit::DynamicScreens
