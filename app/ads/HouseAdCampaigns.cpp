#include "app/ads/HouseAdCampaigns.h"

#include "app/packs/GorrinSamplePack.h"
#include "app/packs/sample/SampleManager.h"
#include "host/core/Log.h"
#include "host/sdk/ads/MediationSdk.h"
#include "kits/ui-kit/distant-texture/DistantTextureManager.h"

namespace TreskScripts::Ads {

using host::sdk::ads::MediationSdk;

HouseAdCampaigns::HouseAdCampaigns(Sample::SampleManager* sampleManager,
                                   QUV::Kit::UiKit::DistantTexture::IDistantTextureManager* covers, OpenPack open)
    : _sampleManager(sampleManager), _coverSource(covers), _open(std::move(open)) {
  _packChanged = _sampleManager->CurrentSamplePackIdChangedEvent().Subscribe([this](const std::string&) { Publish(); });
}

HouseAdCampaigns::~HouseAdCampaigns() {
  for (auto& call : _calls) _coverSource->CancelDisplay(call);
  // The network outlives the pad scene: it must not open packs through a scene that has gone.
  MediationSdk::Get().SetHouseCampaigns({}, {});
}

void HouseAdCampaigns::Start() {
  using Quality = TreskScripts::Quality::ScreenQuality;
  using Size = TreskScripts::DistantTexture::CoverQuality;
  std::weak_ptr<bool> alive = _alive;
  for (const auto& pack : _sampleManager->GetAllSamplePacks()) {
    // The cover drawn full width on a phone's page.
    auto coverId = pack->PackFilesIdContainer().GetCoverId(Quality::Good, Size::Large);
    if (!coverId) continue;
    _calls.push_back(_coverSource->DisplayQuvFileTexture(
        *coverId,
        [this, alive, id = pack->Id()](const QUV::Kit::UiKit::DistantTexture::Sprite& cover) {
          if (alive.expired() || !cover) return;
          _covers[id] = cover;
          Publish();
        },
        [id = pack->Id()](const auto&) { host::log::Info("House ads: no cover for {}, no ad for it", id); }));
  }
}

void HouseAdCampaigns::Publish() {
  const auto current = _sampleManager->GetCurrentSamplePackId();
  std::vector<host::sdk::ads::HouseCampaign> campaigns;
  for (const auto& pack : _sampleManager->GetAllSamplePacks()) {
    auto cover = _covers.find(pack->Id());
    if (cover == _covers.end() || pack->Id() == current) continue;
    campaigns.push_back({pack->Id(), pack->Title(), pack->Bpm(), cover->second});
  }
  std::weak_ptr<bool> alive = _alive;
  MediationSdk::Get().SetHouseCampaigns(std::move(campaigns), [this, alive](const std::string& id) {
    if (!alive.expired() && _open) _open(id);
  });
}

}  // namespace TreskScripts::Ads
