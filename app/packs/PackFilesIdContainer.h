#pragma once
// The server file ids of one pack: its two samples archives, its preview and its covers. A value: copied on
// assignment, never changed after construction.
#include "app/shell/ScreenQuality.h"

#include <map>
#include <optional>
#include <string>

namespace Gorrin {

class PackFilesIdContainer {
 public:
  using ScreenQuality = TreskScripts::Quality::ScreenQuality;
  using CoverQuality = TreskScripts::DistantTexture::CoverQuality;

  PackFilesIdContainer() = default;
  // `covers` maps a cover key ("medium_2x", "banner_phone") to its file id.
  PackFilesIdContainer(std::string mp3SamplesFileId, std::string opusSamplesFileId, std::string previewFileId,
                       std::map<std::string, std::string> covers);

  const std::string& PreviewFileId() const { return previewFileId; }

  // The archive this build plays: mp3 in the editor, opus on devices.
  const std::string& GetSamplesFileId() const;
  // Raise std::out_of_range when the pack has no such banner.
  const std::string& GetBannerPhone() const;
  const std::string& GetBannerTablet() const;

  // The cover of the pair, or the nearest one: the asked size at the lowest screen quality that has it, then
  // any size at the lowest screen quality.
  std::optional<std::string> GetCoverId(ScreenQuality screenQuality, CoverQuality coverQuality) const;
  bool TryGetCoverId(ScreenQuality screenQuality, CoverQuality coverQuality, std::string& coverId) const;
  // The fallback search of GetCoverId; the screen quality asked for plays no part in it.
  std::optional<std::string> FindBestMatch(ScreenQuality targetScreenQuality, CoverQuality targetCoverQuality) const;

  static std::string GetCoverHash(ScreenQuality screenQuality, CoverQuality coverQuality);
  // Raise std::out_of_range for a value outside the enum.
  static std::string GetCoverPrefix(CoverQuality coverQuality);
  static std::string GetScreenSuffix(ScreenQuality screenQuality);

 private:
  std::string mp3SamplesFileId;
  std::string opusSamplesFileId;
  std::string previewFileId;
  std::map<std::string, std::string> _covers;
};

}  // namespace Gorrin
