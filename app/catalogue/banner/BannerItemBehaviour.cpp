/*
 * Fills one banner page from an item and ties its two buttons to a single action. The item's
 * concrete type decides which picture is fetched and whether a pack is named. A placeholder covers
 * the background until the fetched picture arrives.
 */
#include "app/catalogue/banner/BannerItemBehaviour.h"

#include "app/catalogue/look/CatalogueLook.h"
#include "app/packs/GorrinSamplePack.h"
#include "app/packs/sample/SampleManager.h"
#include "host/core/Errors.h"
#include "host/ui/Button.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "kits/ui-kit/distant-texture/DistantTextureManager.h"

namespace TreskScripts::Banner {

std::string BannerItemBehaviour::PackTitle(const std::string& packId) const {
  if (!_packs || packId.empty()) return {};
  // The tab offers only packs of its catalogue; a page whose pack has gone since simply names none.
  try {
    auto pack = _packs->GetSamplePack(packId);
    return pack ? pack->Title() : std::string();
  } catch (const host::ArgumentError&) {
    return {};
  }
}

void BannerItemBehaviour::SetUpBannerItem(const BannerObject& item) {
  // Checked before anything is written, so a page missing a part is left untouched. The pack label
  // and the texture manager are optional.
  if (!_title || !_subTitle || !_buttonText || !_background)
    throw host::ArgumentError("A banner page needs its title, subtitle, button text and background");
  const auto& placeholder = _tablet ? _placeHolderTablet : _placeHolderPhone;
  _title->SetText(item.GetTitle());
  _subTitle->SetText(item.GetSubtitle());
  _buttonText->SetText(item.GetButtonText());
  // Points into the item. A type matched by neither cast leaves it null, and the background then
  // stays as it was.
  const std::string* fileId = nullptr;
  std::string packName;
  if (auto* news = dynamic_cast<const NewTrackBannerItem*>(&item)) {
    fileId = &news->GetBackgroundFileId();
    packName = PackTitle(news->GetSamplePackId());
  }
  if (_packName) {
    _packName->SetText(packName);
    // The label is hidden when there is no name, as for a cross-promotion or a pack that has gone.
    _packName->GetNode().SetActive(!packName.empty());
  }
  if (auto* promo = dynamic_cast<const CrossPromoBannerItem*>(&item)) fileId = &promo->GetBackgroundFileId();
  if (fileId && !fileId->empty() && _textures) {
    Catalogue::Look::ShowPicture(*_background, placeholder);
    // The picture may arrive later, so the answer is guarded by the background it draws on.
    _backgroundCall = _textures->DisplayQuvFileTexture(
        *fileId,
        host::Guard(_background,
                    [background = _background](const QUV::Kit::UiKit::DistantTexture::Sprite& sprite) {
                      Catalogue::Look::ShowPicture(*background, sprite);
                    }),
        {});
  }
}

void BannerItemBehaviour::SetOnClick(std::function<void()> action) {
  if (!_banner || !_button) throw host::ArgumentError("A banner page needs both its buttons");
  // Earlier subscriptions go first, so a repeated call replaces the action; an empty action leaves
  // both buttons without one.
  _bannerClick.Reset();
  _buttonClick.Reset();
  if (!action) return;
  // The first subscription takes a copy, because the second moves the action away.
  _bannerClick = _banner->OnClick().Subscribe(action);
  _buttonClick = _button->OnClick().Subscribe(std::move(action));
}

}  // namespace TreskScripts::Banner
