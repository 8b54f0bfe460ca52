#pragma once
// The catalogue's packs as the rest of the application reads them, rebuilt whole from each configuration.
#include "app/packs/GorrinSamplePack.h"
#include "app/packs/catalogue/ConfigRaw.h"
#include "kits/base-kit/devices/DeviceManager.h"

#include <map>
#include <string>
#include <vector>

namespace GorrinScripts {

class SamplePackRepository {
 public:
  virtual ~SamplePackRepository() = default;
  // ArgumentError for a sample whose loop type is neither "loop" nor "oneshot"; nothing is changed then.
  virtual void SetConfig(const std::vector<RemoteConfig::PackRaw>& samplePackConfig) = 0;
  // New lists, in file order.
  virtual std::vector<Gorrin::GorrinSamplePackPtr> GetAllSamplePack() const = 0;
  virtual std::vector<std::string> GetAllSamplePackIds() const = 0;
  // ArgumentError for an id that is not in the catalogue.
  virtual Gorrin::GorrinSamplePackPtr GetSamplePackForId(const std::string& samplePackId) const = 0;
};

// Main thread.
class SamplePackRepositoryImpl final : public SamplePackRepository {
 public:
  // The device tells which encoding's paths the samples take: mp3 in the editor, opus elsewhere.
  explicit SamplePackRepositoryImpl(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager);

  void SetConfig(const std::vector<RemoteConfig::PackRaw>& samplePackConfig) override;
  std::vector<Gorrin::GorrinSamplePackPtr> GetAllSamplePack() const override;
  std::vector<std::string> GetAllSamplePackIds() const override;
  Gorrin::GorrinSamplePackPtr GetSamplePackForId(const std::string& samplePackId) const override;

 private:
  Gorrin::GorrinSamplePackPtr BuildPack(const RemoteConfig::PackRaw& raw) const;

  const QUV::Kit::BaseKit::Devices::DeviceManager* _deviceManager;
  std::vector<Gorrin::GorrinSamplePackPtr> _packs;  // file order
  std::map<std::string, Gorrin::GorrinSamplePackPtr> _byId;
};

}  // namespace GorrinScripts
