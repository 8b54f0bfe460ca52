#pragma once
// Which one-time introductions (a coach mark, the lesson invitation) are still to be shown, must not be shown
// yet, or have been seen. Only the seen ones survive a restart, in a small binary file. Main thread.
#include "host/core/Event.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace TreskScripts::FeatureDiscovery {

// The numbers are stored in the file.
enum class Feature : int32_t {
  OpenCatalogue = 0,
  OpenLessons = 1,
  StartLesson = 2,
  StartAutoLesson = 3,
  ManualLessonStep = 4,
  FakeChatBot = 5,
  PopupHandPlacementBeat = 6,
  PopupHandPlacementMelody = 7,
  PopupHandPlacementBeatAndMelody = 8,
  IncentivePopupClosed = 9,
  OpenLesson = 10,
};
inline constexpr int32_t FeatureCount = 11;

enum class DiscoveryState { NotToDiscover = 0, ToDiscover = 1, Discovered = 2 };

class FeatureDiscoveryManager {
 public:
  virtual ~FeatureDiscoveryManager() = default;
  virtual host::Event<Feature, DiscoveryState>& DiscoveryStateChangeEvent() = 0;
  virtual DiscoveryState GetDiscoveryState(Feature feature) = 0;
  // Raises the storage's IoError when the file cannot be written.
  virtual void MarkFeatureAsDiscovered(Feature feature) = 0;
  // ToDiscover or NotToDiscover, until the process ends; Discovered is an InvalidOperation.
  virtual void SetDiscoveryState(Feature feature, DiscoveryState state) = 0;
};

class FeatureDiscoveryStorage {
 public:
  virtual ~FeatureDiscoveryStorage() = default;
  virtual std::vector<Feature> ReadFeaturesDiscovered() = 0;
  virtual void WriteFeaturesDiscovered(const std::vector<Feature>& featuresDiscovered) = 0;
};

// The discovered features in discovery order, one generic list of the enum in the binary record format.
class FeatureDiscoveryStorageFile final : public FeatureDiscoveryStorage {
 public:
  static std::filesystem::path FeatureDiscoveredDataPath();  // the data folder's "features-discovered"
  static constexpr const char* EnumName = "TreskScripts.FeatureDiscovery.Feature";

  explicit FeatureDiscoveryStorageFile(std::optional<std::filesystem::path> file = std::nullopt);

  // Empty when there is no file, or one that cannot be read as a list of features (logged).
  std::vector<Feature> ReadFeaturesDiscovered() override;
  // Replaces the file whole; IoError when it cannot.
  void WriteFeaturesDiscovered(const std::vector<Feature>& featuresDiscovered) override;

 private:
  std::filesystem::path _file;
};

class FeatureDiscoveryManagerPersistent final : public FeatureDiscoveryManager {
 public:
  // Reads the storage once; raises no event.
  explicit FeatureDiscoveryManagerPersistent(std::shared_ptr<FeatureDiscoveryStorage> storage);

  host::Event<Feature, DiscoveryState>& DiscoveryStateChangeEvent() override { return _discoveryStateChangeEvent; }
  DiscoveryState GetDiscoveryState(Feature feature) override;
  void MarkFeatureAsDiscovered(Feature feature) override;
  void SetDiscoveryState(Feature feature, DiscoveryState state) override;

 private:
  bool IsDiscovered(Feature feature) const;
  void Change(Feature feature, DiscoveryState state);

  host::Event<Feature, DiscoveryState> _discoveryStateChangeEvent;
  std::shared_ptr<FeatureDiscoveryStorage> _storage;
  std::vector<Feature> _featuresDiscovered;
  std::map<Feature, DiscoveryState> _discoveryStates;
};

}  // namespace TreskScripts::FeatureDiscovery
