#pragma once
// The small widget on the catalogue that shows the pack loaded now and, when tapped, goes back to the pads
// with it; it asks for an interstitial once the pads have appeared. Main thread.
#include "app/catalogue/CatalogueServices.h"
#include "app/shell/screens/ScreenBehaviour.h"
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "kits/ui-kit/distant-texture/TextureCall.h"

#include <memory>
#include <string>
#include <vector>

namespace host::ui {
class Button;
class Text;
class Image;
}  // namespace host::ui

namespace TreskScripts::PadPlayer {

struct PadPlayerContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void SetUpPadPlayer(const std::string& title, const std::string& coverFileId) = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void OnStart() = 0;
    virtual void OnDestroy() = 0;
    virtual void OnPadPlayerClicked() = 0;
  };
};

class PadPlayerPresenter final : public PadPlayerContract::Presenter {
 public:
  // ArgumentError for a missing service.
  PadPlayerPresenter(PadPlayerContract::View* view, const Catalogue::CatalogueServices& services);
  void OnStart() override;
  void OnDestroy() override;
  void OnPadPlayerClicked() override;
  void OnNewSamplePackStateChanged(const std::string& samplePackId);
  void OnPadVisibilityChanged(const Screen::ScreenVisibilityData& data);

 private:
  void SetUpPadPlayer(const std::string& samplePackId);

  PadPlayerContract::View* _view;
  Catalogue::CatalogueServices _services;
  host::Subscription _currentPack;
  // One per tap that still waits for the pads to appear.
  std::vector<std::shared_ptr<host::Subscription>> _waitingForPads;
};

class PadPlayerBehaviour final : public host::Component, public PadPlayerContract::View {
 public:
  host::ui::Button* _padPlayerButton = nullptr;
  host::ui::Text* _title = nullptr;
  host::ui::Image* _cover = nullptr;
  const Catalogue::CatalogueServices* _services = nullptr;

  void SetUpPadPlayer(const std::string& title, const std::string& coverFileId) override;
  PadPlayerPresenter* Presenter() const { return _presenter.get(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<PadPlayerPresenter> _presenter;
  QUV::Kit::UiKit::DistantTexture::Sprite _placeHolder;
  std::shared_ptr<QUV::Kit::UiKit::DistantTexture::ITextureCall> _coverCall;
  host::Subscription _click;
};

// The widget as a strip `height` canvas units high, anchored along the bottom of its parent.
host::Node& PadPlayerTemplate(host::Node& parent, const Catalogue::CatalogueServices& services, float height);

}  // namespace TreskScripts::PadPlayer
