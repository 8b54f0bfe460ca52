#pragma once
// One page of the catalogue's carousel: a background picture under a title, the pack's name, a line and a button; a tap
// anywhere on the page or on its button opens what the page offers. Main thread.
#include "app/catalogue/banner/BannerObject.h"
#include "host/core/Event.h"
#include "host/scene/Component.h"
#include "kits/ui-kit/distant-texture/TextureCall.h"

#include <functional>
#include <memory>
#include <string>

namespace host::ui {
class Text;
class Image;
class Button;
}  // namespace host::ui
namespace QUV::Kit::UiKit::DistantTexture {
class IDistantTextureManager;
}
namespace TreskScripts::Sample {
class SampleManager;
}

namespace TreskScripts::Banner {

class BannerItemBehaviour final : public host::Component {
 public:
  host::ui::Text* _title = nullptr;
  host::ui::Text* _subTitle = nullptr;
  host::ui::Text* _buttonText = nullptr;
  // The name of the pack a new-content page offers, above its line; hidden on any other page.
  host::ui::Text* _packName = nullptr;
  host::ui::Image* _background = nullptr;
  host::ui::Button* _banner = nullptr;
  host::ui::Button* _button = nullptr;
  QUV::Kit::UiKit::DistantTexture::Sprite _placeHolderPhone, _placeHolderTablet;
  QUV::Kit::UiKit::DistantTexture::IDistantTextureManager* _textures = nullptr;
  Sample::SampleManager* _packs = nullptr;
  bool _tablet = false;

  void SetUpBannerItem(const BannerObject& item);
  void SetOnClick(std::function<void()> action);

 private:
  std::string PackTitle(const std::string& packId) const;

  host::Subscription _bannerClick, _buttonClick;
  std::shared_ptr<QUV::Kit::UiKit::DistantTexture::ITextureCall> _backgroundCall;
};

}  // namespace TreskScripts::Banner
