#pragma once
// The application's side of the server-driven screens: it starts the kit with the onboarding placement, shows
// the onboarding and marks it completed at its end, and answers the kit's questions through the account
// service and the event sender. Main thread only.
#include "app/dynamic-screens/GlobalOffer/DynamicScreenHelper.h"
#include "app/dynamic-screens/GlobalOffer/IAccountManager.h"
#include "app/shell/backkey/GlobalInputManager.h"
#include "host/scene/Ref.h"
#include "kits/dynamic-screens-kit/contracts/InquiriesHandler.h"

#include <functional>
#include <memory>

namespace QUV::Kit::BaseKit {
class InstallationIdProvider;
}
namespace QUV::Kit::EventKit {
class IEventSender;
}
namespace QUV::Kit::UiKit::DistantTexture {
class IDistantTextureManager;
}
namespace QUV::Kit::DynamicScreens {
class IDynamicScreensKitFacade;
class ITextureDownloader;
}  // namespace QUV::Kit::DynamicScreens

namespace QUV::GlobalOffer {

class DynamicScreenHelperImpl final : public DynamicScreenHelper, public Kit::DynamicScreens::InquiriesHandler {
 public:
  static constexpr const char* DynamicScreenPlacementOnboarding = "RDX#app_launch#onboarding";
  static constexpr const char* TextureSdkVersion = "2.4.5";

  // The remote-image service the kit's pictures come from; asked for when the screens start, as the
  // application builds it after this helper.
  using TexturesProvider = std::function<Kit::UiKit::DistantTexture::IDistantTextureManager*()>;

  // All must outlive the helper.
  DynamicScreenHelperImpl(Kit::DynamicScreens::IDynamicScreensKitFacade& dsKitFacade,
                          Kit::DynamicScreens::GlobalOffer::IAccountManager& accountManager,
                          Kit::EventKit::IEventSender& eventSender,
                          const Kit::BaseKit::InstallationIdProvider& installationIdProvider,
                          TexturesProvider textures);
  ~DynamicScreenHelperImpl() override;

  host::Event<bool>& FlowChanged() override { return _flowChanged; }
  bool IsFlowStarted() override { return _visiblePlacement; }
  // Until one onboarding has run to its end; once the kit is initialised, only while it has a configuration.
  bool ShouldDisplayOnBoarding() override;
  void Initialize(const std::string& gcpId, const std::string& appId, const std::string& appToken,
                  std::function<void()> completion) override;
  void DisplayOnBoarding(Kit::DynamicScreens::PlacementOutcomeHandler completion) override;
  void DisplayCustomScreen(const std::string&, const std::string&) override {}

  void Register(const std::string& username, const std::string& password, std::optional<bool> rgpd,
                Kit::DynamicScreens::ReportCallback callback) override;
  void Login(const std::string& username, const std::string& password,
             Kit::DynamicScreens::ReportCallback callback) override;
  void SignInWithApple(std::optional<bool> rgpd, Kit::DynamicScreens::ReportCallback callback) override;
  // Validated only for a registered address that needs no confirmation; a failed request is neither.
  void GetMailStatus(Kit::DynamicScreens::MailStatusCallback callback) override;
  std::optional<std::string> GetAccessToken() override;
  // There are no rewarded videos here: the request fails at once, so the kit's loader does not wait for good.
  void ShowRewardedVideo(Kit::DynamicScreens::ReportCallback callback) override;
  void SendEvent(const std::string& eventType, const std::string& eventValue) override;

 private:
  // While the onboarding shows, the back key closes its top page container (the last one ends the flow), so a
  // flow whose pages offer no way forward can still be left.
  class BackKeyListener final : public GlobalInput::OnBackPressedListener {
   public:
    bool OnBackPressed() override;
    double listeningSince = 0;  // game time
  };

  // Raises FlowChanged when it changes.
  void VisiblePlacement(bool visible);
  void ListenToBackKey(bool listen);

  Kit::DynamicScreens::IDynamicScreensKitFacade* _dsKitFacade;
  Kit::DynamicScreens::GlobalOffer::IAccountManager* _accountManager;
  Kit::EventKit::IEventSender* _eventSender;
  const Kit::BaseKit::InstallationIdProvider* _installationIdProvider;
  TexturesProvider _textures;
  std::unique_ptr<Kit::DynamicScreens::ITextureDownloader> _downloadHelper;
  host::Event<bool> _flowChanged;
  bool _placementIsOnBoarding = false;
  bool _visiblePlacement = false;
  bool _initialized = false;
  BackKeyListener _backKeyListener;
  host::Ref<GlobalInput::GlobalInputManagerImpl> _backKeyManager;
};

}  // namespace QUV::GlobalOffer
