#pragma once
// The base of every view a page builds from a view description: name and id, background colour, alpha,
// border and corners, a remote background with its aspect ratio, display rules and the view's own
// animations. Derived views do their kind's work in SpecializedSetup. Main thread.
#include "host/core/Event.h"
#include "host/core/Routine.h"
#include "host/render/Color.h"
#include "host/scene/Component.h"
#include "host/scene/Geometry.h"
#include "kits/dynamic-screens-kit/config/UiElementDescription.h"
#include "kits/dynamic-screens-kit/contracts/HostViews.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host::ui {
class Image;
class AspectRatioFitter;
class Sequence;
}  // namespace host::ui

namespace QUV::Kit::DynamicScreens {

class IPageContainer;
class UiElementsReferenceGraph;
struct AssetsGraph;
}  // namespace QUV::Kit::DynamicScreens
namespace QUV::Kit::BaseKit::Devices {
class DeviceManager;
}
namespace QUV::Kit::DynamicScreens {

class UiElement : public host::Component {
 public:
  enum class AspectRatio { Fill = 0, FitInside = 1, FitOutside = 2 };
  static constexpr float CommonRatioDenominator = 12;
  // Screen families and their size ratios, in twelfths of the medium phone.
  static const std::map<std::string, float, std::less<>>& BuilderScreenRatio();

  // False when the view is hidden or its kind could not be set up: the page then drops it.
  bool Setup(IPageContainer& pageContainer, UiElementsReferenceGraph& referencesGraph,
             const UiElementDescription& description, const AssetsGraph* assetsGraph);

  virtual bool SpecializedSetup(const AssetsGraph* assetsGraph);
  virtual void CheckIfConditionallyVisible();
  virtual void TurnViewVisible(bool visible);
  virtual bool ApplyBackgroundAsset(const UiElementDescription& description);
  virtual void ApplyCornerRadius(const UiElementDescription& description);
  virtual void ApplyBackgroundAlpha(const UiElementDescription& description);
  virtual void ApplyAspectRatio(AspectRatio aspect);
  virtual std::optional<float> ReadDesiredAspectRatio() const;
  virtual void AddAspectFitter();
  virtual void OnViewWillShow();
  virtual void OnViewDidShow();
  virtual void OnViewDidHide() {}
  virtual void ApplyDownloadedBackground(Sprite sprite);
  virtual void HandleFailedBackgroundDownload(const BaseKit::Network::RequestError&) {}
  virtual void OnElementDestroyed();

  void ChooseAspectRatio(const UiElementDescription& description);
  bool ShouldDisplayView(const UiElementParameters& parameters, const OrderedStringMap& currentContextualStates);
  bool LoadRemoteBackground(const UiElementDescription& description);
  void StartOwnAnimations();

  float GetScaleFactor() const;
  float ReadNativeScaleFactor() const;
  host::render::Color GetBackgroundColor() const;
  void SetBackgroundColor(host::render::Color color);
  host::Vec2 GetRectSize() const;
  void SetRectSize(host::Vec2 size);
  bool ViewAppeared() const { return _viewDidShow; }
  bool Animating() const { return _animating; }
  const std::optional<bool>& ConditionallyVisible() const { return _conditionallyVisible; }
  float BaseBackgroundAlpha() const { return _baseBackgroundAlpha; }

  // The background graphic, if the element's template gave it one.
  void SetBackground(host::ui::Image* background) { _background = background; }
  host::ui::Image* Background() const { return _background; }
  host::ui::AspectRatioFitter* AspectFitter = nullptr;
  IPageContainer* PageContainer = nullptr;
  UiElementsReferenceGraph* ReferencesGraph = nullptr;
  UiElementDescription Description;

 protected:
  void OnDestroy() override;
  // Corners are a share of the laid-out size, which is only known once the layout has run.
  void OnRectChanged() override;
  // The size of the screen the element is shown on, in its canvas units.
  host::Vec2 ScreenSize() const;
  bool Destroyed() const { return _destroyed; }
  // Outlines the background in the configured border colour, times the view's alpha, when the border is wider
  // than half a unit, and takes the outline away otherwise. Gives the colour used, if any.
  std::optional<host::render::Color> ApplyBorder(double borderWidth);

 private:
  std::shared_ptr<host::ui::Sequence> BuildSequence(const AnimationParameters& parameters);
  static host::Routine LaunchAnim(std::shared_ptr<const bool> alive, UiElement* element,
                                  std::shared_ptr<host::ui::Sequence> sequence, double initialDelay);

  host::ui::Image* _background = nullptr;
  std::string _viewId;
  std::string _name;
  std::vector<AnimationParameters> _animationsParams;
  std::vector<std::shared_ptr<host::ui::Sequence>> _animations;
  float _baseBackgroundAlpha = 1;
  float _borderWidth = 0;
  bool _animating = false;
  bool _backgroundSpriteSet = false;
  bool _viewDidShow = false;
  std::optional<bool> _conditionallyVisible;
  bool _destroyed = false;
  std::string _backgroundUrl;
  std::string _backgroundDownloadAttemptId;
};

// A slot in a page whose content the host supplies through its embedded-element observer.
class EmbeddedUiElement final : public UiElement, public IEmbeddedUiElement {
 public:
  bool SpecializedSetup(const AssetsGraph* assetsGraph) override;
  void OnViewWillShow() override;
  void OnViewDidShow() override;
  void OnViewDidHide() override;
  std::string GetId() const override { return _id; }
  void GoToNextView() override;
  host::Node* GetRoot() override;

 private:
  EmbeddedUiObserver* _eventsObserver = nullptr;
  std::string _id;
};

// The screen family of an Android device, from its screen ratio.
namespace AndroidScreenUtils {
std::string GetAndroidDeviceFamily(const BaseKit::Devices::DeviceManager& device);
}

}  // namespace QUV::Kit::DynamicScreens
