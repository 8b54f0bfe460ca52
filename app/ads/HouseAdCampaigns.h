#pragma once
// The house ads the application runs in the ad network: a campaign for each of the few packs that follow the
// one being played in the catalogue, each with its cover; a tap on an ad's button opens its pack as a tap on
// its cover in the catalogue does. A pack joins once its cover is here, so no ad shows an empty frame, and the
// campaigns are chosen again whenever the pack being played changes. Until covers are here the network shows
// its own pages. Main thread.
#include "host/core/Event.h"
#include "host/scene/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace host::render {
class Image;
}
namespace TreskScripts::Sample {
class SampleManager;
}
namespace QUV::Kit::UiKit::DistantTexture {
class IDistantTextureManager;
class ITextureCall;
}  // namespace QUV::Kit::UiKit::DistantTexture

namespace TreskScripts::Ads {

class HouseAdCampaigns : public host::Object {
 public:
  using OpenPack = std::function<void(const std::string& packId)>;

  HouseAdCampaigns(Sample::SampleManager* sampleManager,
                   QUV::Kit::UiKit::DistantTexture::IDistantTextureManager* covers, OpenPack open);
  ~HouseAdCampaigns() override;
  HouseAdCampaigns(const HouseAdCampaigns&) = delete;
  HouseAdCampaigns& operator=(const HouseAdCampaigns&) = delete;

  // Asks for the covers of the catalogue's packs; the campaigns follow as they arrive.
  void Start();

 private:
  // The packs advertised while the current one plays, in catalogue order after it.
  std::vector<std::string> Chosen() const;
  void FetchCovers();
  void Publish();

  Sample::SampleManager* _sampleManager;
  QUV::Kit::UiKit::DistantTexture::IDistantTextureManager* _coverSource;
  OpenPack _open;
  std::map<std::string, std::shared_ptr<const host::render::Image>> _covers;  // by pack id
  std::set<std::string> _asked;                                               // on their way
  std::vector<std::shared_ptr<QUV::Kit::UiKit::DistantTexture::ITextureCall>> _calls;
  host::Subscription _packChanged;
};

}  // namespace TreskScripts::Ads
