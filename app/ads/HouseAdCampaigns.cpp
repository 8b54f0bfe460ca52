#include "app/ads/HouseAdCampaigns.h"

#include "app/packs/GorrinSamplePack.h"
#include "app/packs/sample/SampleManager.h"
#include "host/io/Http.h"
#include "host/sdk/ads/MediationSdk.h"
#include "kits/ui-kit/distant-texture/DistantTextureManager.h"

#include <algorithm>

namespace TreskScripts::Ads {

using host::sdk::ads::MediationSdk;

namespace {
// The network shows one house ad at a time; two campaigns let them take turns. Each cover is held decoded, a
// few megabytes apiece, so a catalogue of many packs must not mean as many covers in memory.
constexpr size_t MaxCampaigns = 2;

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::ranges::find(ids, id) != ids.end();
}
}  // namespace

HouseAdCampaigns::HouseAdCampaigns(Sample::SampleManager* sampleManager,
                                   QUV::Kit::UiKit::DistantTexture::IDistantTextureManager* covers, OpenPack open)
    : _sampleManager(sampleManager), _coverSource(covers), _open(std::move(open)) {
  _packChanged = _sampleManager->CurrentSamplePackIdChangedEvent().Subscribe([this](const std::string&) {
    Publish();
    FetchCovers();
  });
}

HouseAdCampaigns::~HouseAdCampaigns() {
  MarkDead();
  for (auto& call : _calls) _coverSource->CancelDisplay(call);
  // The network outlives the pad scene: it must not open packs through a scene that has gone.
  MediationSdk::Get().SetHouseCampaigns({}, {});
}

void HouseAdCampaigns::Start() { FetchCovers(); }

std::vector<std::string> HouseAdCampaigns::Chosen() const {
  const auto current = _sampleManager->GetCurrentSamplePackId();
  const auto& packs = _sampleManager->GetAllSamplePacks();
  auto playing = std::ranges::find_if(packs, [&](const auto& pack) { return pack->Id() == current; });
  const size_t start = playing == packs.end() ? 0 : static_cast<size_t>(playing - packs.begin()) + 1;
  std::vector<std::string> chosen;
  for (size_t i = 0; i < packs.size() && chosen.size() < MaxCampaigns; ++i) {
    const auto& pack = packs[(start + i) % packs.size()];
    if (pack->Id() != current) chosen.push_back(pack->Id());
  }
  return chosen;
}

void HouseAdCampaigns::FetchCovers() {
  const auto chosen = Chosen();
  // Covers of packs no longer advertised are let go.
  std::erase_if(_covers, [&](const auto& held) { return !Holds(chosen, held.first); });
  // Offline the covers cannot come; asking would only fill the log. A later change of pack asks again.
  if (!host::io::NetworkReachable()) return;
  using Quality = TreskScripts::Quality::ScreenQuality;
  using Size = TreskScripts::DistantTexture::CoverQuality;
  for (const auto& pack : _sampleManager->GetAllSamplePacks()) {
    const std::string id = pack->Id();
    if (!Holds(chosen, id) || _covers.contains(id) || _asked.contains(id)) continue;
    // The size the catalogue's rows draw: the ad shows its cover no larger.
    auto coverId = pack->PackFilesIdContainer().GetCoverId(Quality::Good, Size::Medium);
    if (!coverId) continue;
    _asked.insert(id);
    _calls.push_back(_coverSource->DisplayQuvFileTexture(
        *coverId,
        host::Guard(this,
                    [this, id](const QUV::Kit::UiKit::DistantTexture::Sprite& cover) {
                      _asked.erase(id);
                      if (!cover || !Holds(Chosen(), id)) return;
                      _covers[id] = cover;
                      Publish();
                    }),
        // A pack whose cover does not come is left out of the ads until it is asked for again.
        host::Guard(this, [this, id](const auto&) { _asked.erase(id); })));
  }
}

void HouseAdCampaigns::Publish() {
  std::vector<host::sdk::ads::HouseCampaign> campaigns;
  const auto chosen = Chosen();
  for (const auto& pack : _sampleManager->GetAllSamplePacks()) {
    auto cover = _covers.find(pack->Id());
    if (cover == _covers.end() || !Holds(chosen, pack->Id())) continue;
    campaigns.push_back({pack->Id(), pack->Title(), pack->Bpm(), cover->second});
  }
  MediationSdk::Get().SetHouseCampaigns(std::move(campaigns), host::Guard(this, [this](const std::string& id) {
                                          if (_open) _open(id);
                                        }));
}

}  // namespace TreskScripts::Ads
