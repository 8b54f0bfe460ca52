#include "kits/dynamic-screens-kit/views/ButtonView.h"

#include "host/core/AppIdentity.h"
#include "host/core/Log.h"
#include "host/device/OpenUrl.h"
#include "host/scene/Node.h"
#include "host/ui/Button.h"
#include "host/ui/Graphic.h"
#include "kits/dynamic-screens-kit/containers/ScrollView.h"
#include "kits/dynamic-screens-kit/contracts/IActionsManager.h"
#include "kits/dynamic-screens-kit/contracts/IPageContainer.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"
#include "kits/dynamic-screens-kit/utils/AssetsGraph.h"
#include "kits/dynamic-screens-kit/views/LinkTracking.h"

namespace QUV::Kit::DynamicScreens {

void ButtonView::SetReferences(IActionsManager& actionsManager, IAnalyticsSender*) {
  _actionsManager = &actionsManager;
}

bool ButtonView::SpecializedSetup(const AssetsGraph* assetsGraph) {
  const auto& parameters = Description.typeParameters;
  if (!parameters.action && !parameters.actionNotText) {
    host::log::Error("Button {} has no \"action\"", Description.id);
    return false;
  }
  _actionType = ActionsParser::ParseAction(parameters.action ? std::optional<std::string_view>(*parameters.action)
                                                             : std::nullopt);
  if (parameters.actionParametersMalformed) {
    host::log::Error("Failed parsing of button's crucial Action Parameters");
    return false;
  }
  if (parameters.actionParameters) {
    _actionDescription = *parameters.actionParameters;
    _actionParameter = _actionDescription.actionParameter.value_or("");
    _url = _actionDescription.url.value_or("");
    _changeContextualStatesActions = _actionDescription.contextualStateActions;
    _insertTracking = _actionDescription.insert_tracking;
    if (_actionType == ActionType::OpenView) {
      if (!_actionDescription.navigationTargetConditionalRules) {
        host::log::Error("Button {} opens a view without \"navigationTargetConditionalRules\"", Description.id);
        return false;
      }
      _openViewTarget._rules = *_actionDescription.navigationTargetConditionalRules;
    }
  } else if (_actionType == ActionType::OpenView) {
    host::log::Error("Button {} opens a view without \"navigationTargetConditionalRules\"", Description.id);
    return false;
  }
  _postActionBehaviour.Rules = parameters.actionsAfterSuccessConditionalRules;

  if (_actionParameter != "custom" && assetsGraph) {
    if (_actionType == ActionType::AppleSignIn) {
      if (!parameters.actionParameters || !_actionDescription.buttonStyle) {
        host::log::Error("Button {} signs in with Apple without a \"buttonStyle\"", Description.id);
        return false;
      }
      ApplySignInLook(assetsGraph->appleSignInTexture, true);
    } else if (_actionType == ActionType::FbSignIn) {
      ApplySignInLook(assetsGraph->FBSignInTexture, false);
    }
  }
  return true;
}

void ButtonView::ApplySignInLook(const Sprite& picture, bool apple) {
  auto* background = Background();
  if (!background) return;
  background->SetSprite(picture);
  ApplyAspectRatio(AspectRatio::FitInside);
  if (apple) {
    const auto& style = *_actionDescription.buttonStyle;
    if (style == "black") SetBackgroundColor(host::render::colors::Black), ApplyBorder(0);
    if (style == "white") SetBackgroundColor(host::render::colors::White), ApplyBorder(0);
    if (style == "white_outline") SetBackgroundColor(host::render::colors::White), ApplyBorder(1);
  }
  ApplyCornerRadius(Description);
}

void ButtonView::OnStart() {
  _button = GetNode().GetComponent<host::ui::Button>();
  if (_button) _click = _button->OnClick().Subscribe([this] { OnButtonClick(); });
}

void ButtonView::OnButtonClick() {
  if (!_actionsManager || !PageContainer) return;
  if (auto* scroll = PageContainer->GetScrollView(); scroll && scroll->ButtonsDisabled()) return;
  switch (_actionType) {
    case ActionType::Next:
      _actionsManager->ShowNextPage();
      break;
    case ActionType::Close:
      _actionsManager->ClosePageContainer();
      break;
    case ActionType::ReturnToApp:
      _actionsManager->ReturnToApp();
      break;
    case ActionType::OpenView:
      _actionsManager->StartNavigationFlow(true, _openViewTarget);
      break;
    case ActionType::OpenURL: {
      // Only web links leave the app, whatever the configuration says.
      const std::string link = _insertTracking ? EnrichUrl(_url) : _url;
      if (!IsWebLink(link)) {
        host::log::Warn("Button {} refuses to open a link that is not a web address", Description.id);
        break;
      }
      if (OpenLink)
        OpenLink(link);
      else
        host::device::OpenUrl(link);
      break;
    }
    case ActionType::Login:
      _actionsManager->StartLoginFlow(true, _postActionBehaviour);
      break;
    case ActionType::Register:
      _actionsManager->StartRegisterFlow(true, _postActionBehaviour);
      break;
    case ActionType::AppleSignIn:
      _actionsManager->StartAppleLoginFlow(true, _postActionBehaviour);
      break;
    case ActionType::FbSignIn:
      _actionsManager->StartFacebookLoginFlow(true, _postActionBehaviour);
      break;
    case ActionType::SetContextualStates:
      TriggerContextualStatesChanges();
      break;
    case ActionType::appAction:
      _actionsManager->ShowRewardedVideo(true);
      break;
  }
}

std::string ButtonView::EnrichUrl(const std::string& baseUrl) const {
  const auto& application = PageContainer->GetApplicationData();
  LinkTrackingValues values;
  values.applicationId = host::AppIdentity::Current().packageId;
  values.installationId = application.Manifest ? application.Manifest->GetInstallationId() : "";
  values.pageContainerUuid = PageContainer->Uuid();
  return DynamicScreens::EnrichUrl(baseUrl, values);
}

void ButtonView::TriggerContextualStatesChanges() {
  for (const auto& change : _changeContextualStatesActions)
    PageContainer->HandleContextualStateChange(change.contextualStateIdentifier, change.targetValue);
}

}  // namespace QUV::Kit::DynamicScreens
