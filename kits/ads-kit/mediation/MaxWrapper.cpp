/*
 * Configures the mediation SDK, starts it and brings its answer back to the main thread. There the
 * answer goes first to the consent object and then to the listeners of publisherInitialized.
 */
#include "kits/ads-kit/mediation/MaxWrapper.h"

#include "host/sdk/ads/MediationSdk.h"
#include "kits/ads-kit/tools/Debugger.h"
#include "kits/ads-kit/tools/EventExecutor.h"
#include "kits/ads-kit/tracking/MaxTracking.h"
#include "kits/base-kit/devices/DeviceManager.h"
#include "kits/base-kit/utils/Precondition.h"

namespace QUVKits::Mediation::Wrapper {
namespace {
using Debug = Tools::Debugger::Debugger;
using QUV::Kit::BaseKit::Utils::Precondition;
// A key that loses or gains a character stops the build.
static_assert(std::char_traits<char>::length(MaxWrapper::SdkKey) == 86);
}  // namespace

MaxWrapper::MaxWrapper(BaseAds::Interface::IAdsKitInternalConsent* consent,
                       const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                       const BaseAds::Setting::Publisher::APublisherSetting* publisherSetting)
    : APublishersWrapper((Precondition::CheckNotNull(deviceManager), *deviceManager),
                         (Precondition::CheckNotNull(publisherSetting), *publisherSetting)) {
  // May be null, unlike the other two arguments: Initialize tests it before use.
  AdsKitConsent = consent;
  AdsKitTracking = std::make_unique<BaseAds::Tracking::MaxTracking>(*this);
}

void MaxWrapper::Initialize(const BaseAds::Setting::Publisher::APublisherSetting& setting) {
  auto& sdk = host::sdk::ads::MediationSdk::Get();
  sdk.SetSdkKey(SdkKey);
  sdk.SetUserId(setting.InstallationID.value_or(""));
  sdk.SetExtraParameter("should_use_exoplayer_if_available", "false");
  Debug::Log("Start initialize");
  // The SDK answers on its own thread; the answer is handled on the main thread.
  sdk.InitializeSdk([alive = std::weak_ptr<int>(_alive), this](const host::sdk::ads::SdkConfiguration& configuration) {
    // The configuration is copied because the action runs later, when the SDK's reference may no
    // longer be valid.
    Tools::EventExecutor::ExecuteInUpdate([alive, this, configuration] {
      if (alive.expired()) return;
      // Consent comes before the event, so that a listener asking ShouldDisplayConsent already
      // gets the status for this user.
      if (AdsKitConsent) AdsKitConsent->SetUserConcernedByGdpr(configuration.consentRulesApply);
      publisherInitialized.Raise(configuration.initialized);
      Debug::Log(std::string("Init state of the SDK: ") + (configuration.initialized ? "True" : "False"));
    });
  });
}

void MaxWrapper::DisplayPublisherDebugger() { host::sdk::ads::MediationSdk::Get().ShowMediationDebugger(); }

}  // namespace QUVKits::Mediation::Wrapper
