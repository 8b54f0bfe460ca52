/*
 * Turns a pair of cover size and screen quality into a text key and looks it up in the map of
 * covers, which also holds the two banners under fixed keys. An exact hit is answered directly; a
 * miss goes on to a search over the other keys, which may also end with nothing. The samples
 * archive is chosen separately, by asking the host what it runs on at each call.
 */
#include "app/packs/PackFilesIdContainer.h"

#include "host/core/Host.h"
#include "host/device/DeviceInfo.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace Gorrin {
namespace {

using ScreenQuality = PackFilesIdContainer::ScreenQuality;
using CoverQuality = PackFilesIdContainer::CoverQuality;

// Indexed by the number of the enum value, so the order of the texts must follow the enumerators:
// value 1 gives "medium_".
constexpr std::array<std::string_view, 3> CoverPrefixes = {"small_", "medium_", "big_"};
constexpr std::array<std::string_view, 3> ScreenSuffixes = {"1x", "2x", "3x"};
// Search order of the fallback: lowest screen quality first, smallest cover first.
constexpr std::array<ScreenQuality, 3> Screens = {ScreenQuality::Poor, ScreenQuality::Average, ScreenQuality::Good};
constexpr std::array<CoverQuality, 3> Covers = {CoverQuality::Small, CoverQuality::Medium, CoverQuality::Large};

// A value outside the enum has no member name, so the error names its number.
template <class E>
std::string_view Pick(const std::array<std::string_view, 3>& table, E value, const char* message) {
  // A negative value wraps round to a huge size_t, so the one comparison below catches both ends.
  auto index = static_cast<size_t>(value);
  if (index >= table.size()) throw std::out_of_range(std::string(message) + std::to_string(static_cast<int>(value)));
  return table[index];
}

}  // namespace

// Inside the parentheses the names mean the parameters, which hide the members of the same name.
PackFilesIdContainer::PackFilesIdContainer(std::string mp3SamplesFileId, std::string opusSamplesFileId,
                                           std::string previewFileId, std::map<std::string, std::string> covers)
    : mp3SamplesFileId(std::move(mp3SamplesFileId)),
      opusSamplesFileId(std::move(opusSamplesFileId)),
      previewFileId(std::move(previewFileId)),
      _covers(std::move(covers)) {}

const std::string& PackFilesIdContainer::GetSamplesFileId() const {
  // The device is asked only while a host runs; without one the opus id is answered.
  bool editor = host::Host::Running() && host::device::DeviceInfo::Current().editor;
  return editor ? mp3SamplesFileId : opusSamplesFileId;
}

// The reference points into this container's map: on a temporary copy, such as the one a pack
// hands out, it dies with the full expression.
const std::string& PackFilesIdContainer::GetBannerPhone() const { return _covers.at("banner_phone"); }
const std::string& PackFilesIdContainer::GetBannerTablet() const { return _covers.at("banner_tablet"); }

std::optional<std::string> PackFilesIdContainer::GetCoverId(ScreenQuality screenQuality,
                                                            CoverQuality coverQuality) const {
  std::string coverId;
  // With "big_3x" asked for and only "small_1x" and "big_2x" held, this misses and the search
  // below answers "big_2x": size counts before density.
  if (TryGetCoverId(screenQuality, coverQuality, coverId)) return coverId;
  return FindBestMatch(screenQuality, coverQuality);
}

bool PackFilesIdContainer::TryGetCoverId(ScreenQuality screenQuality, CoverQuality coverQuality,
                                         std::string& coverId) const {
  // On a miss coverId stays as it was, which lets the search reuse one string for all its tries.
  auto it = _covers.find(GetCoverHash(screenQuality, coverQuality));
  if (it == _covers.end()) return false;
  coverId = it->second;
  return true;
}

std::optional<std::string> PackFilesIdContainer::FindBestMatch(ScreenQuality, CoverQuality targetCoverQuality) const {
  std::string coverId;
  for (ScreenQuality screen : Screens)
    if (TryGetCoverId(screen, targetCoverQuality, coverId)) return coverId;
  // Screen quality is the outer loop, so a large cover at the poorest quality wins over a small
  // one at the next.
  for (ScreenQuality screen : Screens)
    for (CoverQuality cover : Covers)
      if (TryGetCoverId(screen, cover, coverId)) return coverId;
  return std::nullopt;
}

std::string PackFilesIdContainer::GetCoverHash(ScreenQuality screenQuality, CoverQuality coverQuality) {
  // "medium_" and "2x" give "medium_2x"; the keys of the map must be spelled exactly so.
  return GetCoverPrefix(coverQuality) + GetScreenSuffix(screenQuality);
}

std::string PackFilesIdContainer::GetCoverPrefix(CoverQuality coverQuality) {
  return std::string(Pick(CoverPrefixes, coverQuality, "Unknown cover quality : "));
}

std::string PackFilesIdContainer::GetScreenSuffix(ScreenQuality screenQuality) {
  return std::string(Pick(ScreenSuffixes, screenQuality, "Unknown screen quality : "));
}

}  // namespace Gorrin
