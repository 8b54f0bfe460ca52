#include "app/ads/HouseAdCampaigns.h"

#include "app/packs/GorrinSamplePack.h"
#include "app/packs/sample/SampleManager.h"
#include "host/io/Http.h"
#include "host/sdk/ads/MediationSdk.h"
#include "kits/ui-kit/distant-texture/DistantTextureManager.h"

namespace TreskScripts::Ads {

using host::sdk::ads::MediationSdk;

HouseAdCampaigns::HouseAdCampaigns(Sample::SampleManager* sampleManager,
                                   QUV::Kit::UiKit::DistantTexture::IDistantTextureManager* covers, OpenPack open)
    : _sampleManager(sampleManager), _coverSource(covers), _open(std::move(open)) {
  _packChanged = _sampleManager->CurrentSamplePackIdChangedEvent().Subscribe([this](const std::string&) {
    Publish();
    FetchCovers();
  });
}

HouseAdCampaigns::~HouseAdCampaigns() {
  for (auto& call : _calls) _coverSource->CancelDisplay(call);
  // The network outlives the pad scene: it must not open packs through a scene that has gone.
  MediationSdk::Get().SetHouseCampaigns({}, {});
}

void HouseAdCampaigns::Start() { FetchCovers(); }

void HouseAdCampaigns::FetchCovers() {
  // Offline the covers cannot come; asking would only fill the log. A later change of pack asks again.
  if (!host::io::NetworkReachable()) return;
  using Quality = TreskScripts::Quality::ScreenQuality;
  using Size = TreskScripts::DistantTexture::CoverQuality;
  std::weak_ptr<bool> alive = _alive;
  for (const auto& pack : _sampleManager->GetAllSamplePacks()) {
    const std::string id = pack->Id();
    if (_covers.contains(id) || _asked.contains(id)) continue;
    // The cover drawn full width on a phone's page.
    auto coverId = pack->PackFilesIdContainer().GetCoverId(Quality::Good, Size::Large);
    if (!coverId) continue;
    _asked.insert(id);
    _calls.push_back(_coverSource->DisplayQuvFileTexture(
        *coverId,
        [this, alive, id](const QUV::Kit::UiKit::DistantTexture::Sprite& cover) {
          if (alive.expired()) return;
          _asked.erase(id);
          if (!cover) return;
          _covers[id] = cover;
          Publish();
        },
        // A pack whose cover does not come is left out of the ads until it is asked for again.
        [this, alive, id](const auto&) {
          if (!alive.expired()) _asked.erase(id);
        }));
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
