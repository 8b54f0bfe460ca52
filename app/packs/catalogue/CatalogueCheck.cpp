/*
 * Walks a parsed catalogue pack by pack, through samples and lessons, and then category by
 * category, and stops at the first fault by throwing. Packs come first because the set of their
 * ids decides which entries of a category's list may stay. Those lists are all that is changed.
 * After a normal return both top-level lists are present, so the caller may dereference them.
 */
#include "app/packs/catalogue/CatalogueCheck.h"

#include "app/packs/GorrinSamplePack.h"

#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Zip.h"

#include <fmt/format.h>

#include <set>

namespace GorrinScripts {
namespace {

using namespace RemoteConfig;

// What the audio engine is built to hold per pack, and the pads it knows.
constexpr int MaxLoops = 40;
// With the 40 loops this makes 48, as many as the pads from 36 to 83.
constexpr int MaxOneShots = 8;
constexpr int FirstPosition = Gorrin::GorrinSamplePack::SamplesStartPosition;
// The maximum is exclusive: 84 - 1 = 83.
constexpr int LastPosition = Gorrin::GorrinSamplePack::SamplesMaxPosition - 1;
// Lesson steps address pads 36 to 84, one more than the grid, as the lesson engine reads them.
constexpr int LastLessonNote = Gorrin::GorrinSamplePack::SamplesMaxPosition;

// Never returns, so code after a failed condition may rely on that condition being met.
[[noreturn]] void Refuse(const std::string& reason) { throw host::FormatError(reason); }

// Hands out a reference into the optional, not a copy: through it CheckCatalogue edits the
// category lists in place.
template <class Optional>
auto& Required(Optional& value, std::string_view what) {
  if (!value) Refuse(fmt::format("{} is missing", what));
  return *value;
}

// An absent or empty path passes, since it names no file that could lie elsewhere.
void CheckSamplePath(const std::optional<std::string>& path, const std::string& packId, const std::string& what) {
  if (path && !path->empty() && !host::io::IsSafeEntryName(*path))
    Refuse(fmt::format("pack \"{}\": the {} path \"{}\" leaves the pack's folder", packId, what, *path));
}

// The list must be present but may be empty. Positions are compared within one pack, so two packs
// may both use 36.
void CheckSamples(const PackRaw& pack, const std::string& id) {
  const auto& samples = Required(pack.samples, fmt::format("pack \"{}\": \"samples\"", id));
  std::set<int> positions;
  int loops = 0, oneShots = 0;
  for (const SampleRaw& s : samples) {
    // An absent loop type equals neither text and ends in the refusal, shown there as "".
    if (s.loopType == "loop")
      ++loops;
    else if (s.loopType == "oneshot")
      ++oneShots;
    else
      Refuse(fmt::format("pack \"{}\": unknown loop type \"{}\"", id, s.loopType.value_or("")));
    if (s.midiId < FirstPosition || s.midiId > LastPosition)
      Refuse(fmt::format("pack \"{}\": position {} is outside {} to {}", id, s.midiId, FirstPosition, LastPosition));
    if (!positions.insert(s.midiId).second) Refuse(fmt::format("pack \"{}\": position {} is used twice", id, s.midiId));
    CheckSamplePath(s.sampleOpusFilepath, id, "opus");
    CheckSamplePath(s.sampleMp3Filepath, id, "mp3");
  }
  // Compared after the loop, so that the message gives the full count: 43 loops are reported as
  // 43, not as 41.
  if (loops > MaxLoops) Refuse(fmt::format("pack \"{}\": {} loops, at most {} fit", id, loops, MaxLoops));
  if (oneShots > MaxOneShots)
    Refuse(fmt::format("pack \"{}\": {} one-shots, at most {} fit", id, oneShots, MaxOneShots));
}

// lessonIds comes from the caller and spans all packs: two packs cannot share a lesson id.
void CheckLessons(const PackRaw& pack, const std::string& id, std::set<std::string>& lessonIds) {
  if (!pack.lessons) return;
  for (const LessonRaw& lesson : *pack.lessons) {
    const std::string lessonId = lesson.LessonId.value_or("");
    // A lesson without an id is not entered in the set, so several of them do not clash.
    if (lesson.LessonId && !lessonIds.insert(lessonId).second)
      Refuse(fmt::format("lesson id \"{}\" is used twice", lessonId));
    const auto& steps = Required(lesson.Steps, fmt::format("pack \"{}\", lesson \"{}\": \"steps\"", id, lessonId));
    // The empty test must stay first, as front() on an empty list is undefined.
    if (steps.empty() || !steps.front().InputInfos || steps.front().InputInfos->empty())
      Refuse(fmt::format("pack \"{}\", lesson \"{}\": no first step to tap", id, lessonId));
    // Later steps may lack inputs. Pad 84 passes here, but in a first step CheckAddressable has
    // already refused it.
    for (const LessonStepRaw& step : steps)
      for (const LessonStepInputRaw& input : step.InputInfos.value_or(std::vector<LessonStepInputRaw>{}))
        if (input.MidiId < FirstPosition || input.MidiId > LastLessonNote)
          Refuse(fmt::format("pack \"{}\", lesson \"{}\": pad {} is outside {} to {}", id, lessonId, input.MidiId,
                             FirstPosition, LastLessonNote));
  }
}

// What a stored copy would otherwise carry into every later start: a pack without an id, which no screen can
// address, and a lesson whose first step names a pad the grid does not have, whose start would wait for ever
// for a tap that cannot come.
void CheckAddressable(const std::vector<PackRaw>& packs) {
  for (const PackRaw& pack : packs) {
    // An absent id is let through here and refused by CheckCatalogue's own loop.
    if (pack.id && pack.id->empty()) Refuse("a pack's \"id\" is empty");
    for (const LessonRaw& lesson : pack.lessons.value_or(std::vector<LessonRaw>{})) {
      if (!lesson.Steps || lesson.Steps->empty() || !lesson.Steps->front().InputInfos) continue;
      // Only the upper end is tested; pads below 36 are left to CheckLessons.
      for (const LessonStepInputRaw& input : *lesson.Steps->front().InputInfos)
        if (input.MidiId > LastPosition)
          Refuse(fmt::format("pack \"{}\", lesson \"{}\": pad {} of its first step is not on the grid",
                             pack.id.value_or(""), lesson.LessonId.value_or(""), input.MidiId));
    }
  }
}

}  // namespace

void CheckCatalogue(ConfigRaw& config) {
  auto& categories = Required(config.categories, "\"categories\"");
  const auto& packs = Required(config.packs, "\"packs\"");
  CheckAddressable(packs);

  std::set<std::string> packIds, lessonIds;
  for (const PackRaw& pack : packs) {
    const std::string& id = Required(pack.id, "a pack's \"id\"");
    if (!packIds.insert(id).second) Refuse(fmt::format("pack id \"{}\" is used twice", id));
    if (pack.bpm <= 0) Refuse(fmt::format("pack \"{}\": tempo {} is not positive", id, pack.bpm));
    CheckSamples(pack, id);
    CheckLessons(pack, id, lessonIds);
  }
  // The set has no transparent comparison, so the string_view must become a string for the lookup.
  if (!packIds.contains(std::string(DefaultSamplePackId)))
    Refuse(fmt::format("the default pack \"{}\" is missing", DefaultSamplePackId));

  std::set<std::string> categoryIds;
  for (CategoryRaw& category : categories) {
    const std::string& id = Required(category.categoryId, "a category's \"category_id\"");
    if (!categoryIds.insert(id).second) Refuse(fmt::format("category id \"{}\" is used twice", id));
    auto& ordered = Required(category.orderedSamplePacks, fmt::format("category \"{}\": \"ordered_sample_packs\"", id));
    std::set<std::string> seen;
    // The predicate records ids as it goes, so the first mention stays: with a and b known, [a, b,
    // a, x] becomes [a, b]. An unknown id never enters the set and is reported as unknown each
    // time.
    std::erase_if(ordered, [&](const std::string& packId) {
      bool unknown = !packIds.contains(packId);
      bool repeated = !unknown && !seen.insert(packId).second;
      if (unknown || repeated)
        host::log::Warn("Catalogue: category \"{}\" skips {} pack id \"{}\"", id, unknown ? "unknown" : "repeated",
                        packId);
      return unknown || repeated;
    });
  }
}

}  // namespace GorrinScripts
