/*
 * Builds the app's content from the score sources. Run loads each pack of the catalogue, compares
 * its stamp and files with what is on disk, and queues rendering and drawing tasks only for packs
 * that changed. RunAll works through the tasks on several threads; the thread that finishes a
 * pack's last sample also zips, previews, checks and stamps it. The catalogue, manifest and
 * embedded copies are written afterwards, since they need the finished files. With checkOnly set,
 * every pack is rendered in memory and only the check results are printed.
 */
#include "tools/content-builder/Builder.h"

#include "tools/content-builder/Artwork.h"
#include "tools/content-builder/Catalogue.h"
#include "tools/content-builder/Checks.h"
#include "tools/content-builder/Encoder.h"
#include "tools/content-builder/Loudness.h"
#include "tools/content-builder/OnboardingArt.h"
#include "tools/content-builder/Pool.h"
#include "tools/content-builder/Preview.h"
#include "tools/content-builder/Renderer.h"
#include "tools/content-builder/ScreenTexts.h"
#include "tools/content-builder/Sequencer.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

namespace rondix::content {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Raised whenever the renderer or the encoders change what they make from the same score.
constexpr const char* kBuilderVersion = "rondix-content-18";
// Pixels a side: sharp at the width a slide shows them on a tablet.
constexpr int kOnboardingPictureSize = 720;

// Binary mode leaves line ends alone, so a stamp reads back exactly as WriteText wrote it.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Stores the files under their bare names, without folders. Names within one list have to differ,
// because ZIP_FL_OVERWRITE lets a later file replace an earlier one of the same name.
void Zip(const fs::path& archive, const std::vector<fs::path>& files) {
  fs::remove(archive);
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) throw std::runtime_error("cannot create " + archive.string());
  for (auto& file : files) {
    zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
    zip_int64_t index = source ? zip_file_add(zip, file.filename().c_str(), source, ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
      // zip_file_add takes over the source only when it succeeds; after a failure it still belongs
      // to the caller.
      if (source) zip_source_free(source);
      zip_discard(zip);
      throw std::runtime_error("cannot add " + file.string());
    }
    // The samples are compressed already; storing them keeps unzipping on the device cheap.
    zip_set_file_compression(zip, index, ZIP_CM_STORE, 0);
    zip_file_set_mtime(zip, index, 1798761600, 0);  // a fixed date, so that a build gives the same bytes
  }
  // libzip reads the added files only here, so they must stay on disk until this returns. A failed
  // close leaves the archive open, and zip_discard has to free it.
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    throw std::runtime_error("cannot write " + archive.string());
  }
}

// Every file below `folder` with its path relative to it, in name order, so that a build gives the same bytes.
void ZipFolder(const fs::path& archive, const fs::path& folder) {
  std::vector<fs::path> files;
  for (auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  fs::create_directories(archive.parent_path());
  // The archive is built under a second name and renamed when complete, so a failure on the way
  // leaves the previous archive as it was.
  fs::path partial = archive;
  partial += ".partial";
  int error = 0;
  zip_t* zip = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) throw std::runtime_error("cannot create " + partial.string());
  for (auto& file : files) {
    std::string name = file.lexically_relative(folder).generic_string();
    zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
    zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      zip_discard(zip);
      throw std::runtime_error("cannot add " + file.string());
    }
    zip_file_set_mtime(zip, index, 1798761600, 0);
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    throw std::runtime_error("cannot write " + partial.string());
  }
  fs::rename(partial, archive);
}

// The renderer of the calling thread: FluidSynth loads its sound font once per thread.
Renderer& ThreadRenderer(const std::string& soundFont) {
  // The sound font counts only on a thread's first call; later calls get the same renderer
  // whatever path they pass. The renderer is never shared between threads, so its use needs no
  // lock.
  thread_local std::unique_ptr<Renderer> renderer;
  if (!renderer) renderer = std::make_unique<Renderer>(soundFont);
  return *renderer;
}

// What the tasks of one pack share. Each sample task writes only its own slot in `samples` and
// `checks`, so these need no lock, and `left` counts the samples still to come. Tasks hold plain
// pointers to a job, which the unique_ptr in Run keeps in place.
struct PackJob {
  Pack pack;
  PackFiles files;
  fs::path work;
  std::string stamp;
  bool dirty = false;
  std::vector<Audio> samples;
  std::vector<SampleCheck> checks;
  std::atomic<int> left{0};
};

class ContentBuild {
 public:
  explicit ContentBuild(const BuildOptions& o) : _o(o) {
    int cores = (int)std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the number is unknown; the clamp makes that one
    // thread. A count given in the options is not capped at 8.
    _threads = o.jobs > 0 ? o.jobs : std::clamp(cores, 1, 8);
    _files = o.output / "files";
    fs::create_directories(_files);
  }

  void Run() {
    auto started = std::chrono::steady_clock::now();
    CatalogueLayout layout = ParseLayout(ReadText(_o.source / "catalogue.txt"));
    std::vector<std::unique_ptr<PackJob>> jobs;
    for (auto& id : layout.packs) {
      auto job = std::make_unique<PackJob>();
      job->pack = LoadScore(_o.source / "packs" / id / (id + ".score"));
      // The id names the source folder, the work folder and the catalogue entry, so the score has
      // to agree with the layout.
      if (job->pack.id != id) throw std::runtime_error("the score of " + id + " names the pack " + job->pack.id);
      job->files = FilesOf(job->pack);
      job->work = _o.output / "work" / id;
      job->stamp = std::string(kBuilderVersion) + " " + job->pack.sourceHash;
      // A pack is rendered again when the builder version or its source hash differs from the
      // stamp, or when one of its output files is gone.
      job->dirty = !Current(job->work / "stamp", job->stamp) || !Present(job->files);
      jobs.push_back(std::move(job));
    }
    Pack jingles = LoadScore(_o.source / "sounds.score");
    if (_o.checkOnly) return CheckAll(jobs);

    std::vector<std::function<void()>> tasks;
    for (auto& job : jobs) {
      if (!job->dirty) continue;
      // This removes the old stamp as well, so a build that stops halfway leaves the pack marked
      // as out of date.
      fs::remove_all(job->work);
      fs::create_directories(job->work / "opus");
      fs::create_directories(job->work / "mp3");
      // The vectors get their full size before any task runs. Growing them later would move slots
      // that other threads are writing to.
      job->samples.resize(48);
      job->checks.resize(48);
      // Has to equal the number of RenderSample tasks queued below: with a higher count FinishPack
      // would never run, with a lower one it would run before all samples are there.
      job->left = 48;
      for (int position = kFirstPosition; position < kFirstPosition + 48; ++position)
        tasks.push_back([this, j = job.get(), position] { RenderSample(*j, position); });
      // The size is copied into the task, as the task runs after this loop has ended. The job
      // pointer stays valid because `jobs` outlives RunAll.
      for (auto& size : CoverSizes()) tasks.push_back([this, j = job.get(), size] { DrawCover(*j, size); });
    }
    for (auto& bg : CrossPromotionBackgrounds())
      if (!fs::exists(_files / bg.fileId) || !Current(_o.output / "work" / "backgrounds.stamp", kBuilderVersion))
        tasks.push_back([this, bg] {
          DrawArtwork({"stage", {"0b0024", "9695ff", "ff4fd8", "3a1cff"}, 77}, bg.width, bg.height, _files / bg.fileId);
        });
    // Three small pictures: drawn on every build, so they always follow their code.
    for (auto& picture : OnboardingPictures())
      tasks.push_back(
          [this, picture] { DrawOnboardingPicture(picture, kOnboardingPictureSize, _files / picture.fileId); });
    std::string soundsStamp = std::string(kBuilderVersion) + " " + jingles.sourceHash;
    // The jingles have one stamp for all of them: a change to any part of their score renders the
    // whole first group again.
    bool soundsDirty = !Current(_o.output / "work" / "sounds.stamp", soundsStamp);
    if (soundsDirty)
      for (auto& part : jingles.groups.at(0).parts)
        tasks.push_back([this, &jingles, &part] { RenderSound(jingles, part); });

    RunAll(tasks, _threads);

    // Stamps follow the work they vouch for. Written before RunAll, they would mark files as
    // current that a failed build never made.
    WriteText(_o.output / "work" / "backgrounds.stamp", kBuilderVersion);
    if (soundsDirty) WriteText(_o.output / "work" / "sounds.stamp", soundsStamp);
    std::vector<Pack> packs;
    packs.reserve(jobs.size());
    // Packs keep the order of the layout, whatever order the threads finished in, so the catalogue
    // does not depend on timing.
    for (auto& job : jobs) packs.push_back(job->pack);
    WriteCatalogue(layout, packs);
    // The server-driven screens' configuration, answered by the local services as one archive.
    if (fs::is_directory(_o.source / "onboarding")) {
      ZipFolder(_o.output / "dynamic-configuration.zip", _o.source / "onboarding");
      // One archive more for each language the screens are written in, answered to a device in that language;
      // the archive of a language whose texts have gone goes with them.
      for (auto& entry : fs::directory_iterator(_o.output)) {
        const std::string name = entry.path().filename().string();
        // Matches dynamic-configuration.de.zip, for example, but not the plain archive just
        // written.
        if (name.starts_with("dynamic-configuration.") && name != "dynamic-configuration.zip" && name.ends_with(".zip"))
          fs::remove(entry.path());
      }
      if (fs::is_directory(_o.source / "onboarding-texts"))
        for (auto& entry : fs::directory_iterator(_o.source / "onboarding-texts")) {
          if (entry.path().extension() != ".json") continue;
          const std::string language = entry.path().stem().string();
          const fs::path pages = _o.output / "work" / ("onboarding-" + language);
          // The file name gives the language: de.json is translated into work/onboarding-de and
          // becomes dynamic-configuration.de.zip.
          TranslateScreens(_o.source / "onboarding", entry.path(), pages);
          ZipFolder(_o.output / ("dynamic-configuration." + language + ".zip"), pages);
        }
    }
    int rendered = 0;
    for (auto& job : jobs) rendered += job->dirty;
    fmt::print("content: {} of {} packs rendered with {} threads in {:.1f} s\n", rendered, jobs.size(), _threads,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  }

 private:
  // Renders every pack afresh, without writing anything, and prints the table and every miss.
  void CheckAll(std::vector<std::unique_ptr<PackJob>>& jobs) {
    // Works on the same slots as a build, but every pack counts, dirty or not, and the samples
    // stay in memory because the table needs them after all tasks are done.
    std::vector<std::function<void()>> tasks;
    for (auto& job : jobs) {
      job->samples.resize(48);
      job->checks.resize(48);
      for (int position = kFirstPosition; position < kFirstPosition + 48; ++position)
        tasks.push_back([this, j = job.get(), position] {
          Renderer& renderer = ThreadRenderer(_o.soundFont);
          const Part& part = j->pack.PartAt(position);
          Role role = j->pack.RoleAt(position);
          j->samples[position - kFirstPosition] = renderer.Render(j->pack, part, role);
          j->checks[position - kFirstPosition] =
              CheckSample(j->pack, part, role, j->samples[position - kFirstPosition], renderer.WrappedTail());
        });
    }
    // The spread of a played hat line, heard alone so that no kick or snare stands in for a hit.
    std::vector<double> hatSpreads(jobs.size(), 0);
    // Each task gets a pointer to its own element of hatSpreads, which never changes size while
    // they run. A pack without a hat line keeps 0.
    for (size_t k = 0; k < jobs.size(); ++k)
      tasks.push_back([this, j = jobs[k].get(), spread = &hatSpreads[k]] {
        std::optional<HatLine> hats = HatLoop(j->pack);
        if (!hats) return;
        Audio audio = ThreadRenderer(_o.soundFont).Render(j->pack, hats->part, hats->role);
        // At 120 bpm a beat lasts half of kSampleRate frames. Notes past the end of the loop wrap
        // to its start, and the remainder by Frames() catches an onset that rounds up to the very
        // end.
        const double framesPerBeat = 60.0 * kSampleRate / j->pack.bpm;
        std::vector<long> onsets;
        for (const Note& n : Sequence(j->pack, hats->part, true))
          onsets.push_back(std::lround(std::fmod(n.beat, double(kLoopBeats)) * framesPerBeat) % audio.Frames());
        std::sort(onsets.begin(), onsets.end());
        // Two notes on the same frame are one hit to the ear and must count once; unique only
        // drops neighbours, hence the sort before it.
        onsets.erase(std::unique(onsets.begin(), onsets.end()), onsets.end());
        *spread = HitSpreadDb(audio, onsets);
      });
    RunAll(tasks, _threads);
    fmt::print("{}\n", PackTableHeader());
    int misses = 0;
    for (size_t k = 0; k < jobs.size(); ++k)
      fmt::print("{}\n", PackTableRow(jobs[k]->pack, jobs[k]->checks, jobs[k]->samples, hatSpreads[k]));
    for (auto& job : jobs)
      for (auto& c : job->checks)
        for (auto& miss : c.misses) fmt::print("{} '{}': {}\n", job->pack.id, c.name, miss), ++misses;
    if (misses) throw std::runtime_error(fmt::format("{} checks missed", misses));
  }

  // A missing stamp counts as out of date and is no error. Otherwise the whole text has to match.
  static bool Current(const fs::path& stamp, const std::string& expected) {
    std::error_code ec;
    if (!fs::exists(stamp, ec)) return false;
    return ReadText(stamp) == expected;
  }

  bool Present(const PackFiles& files) const {
    if (!fs::exists(_files / files.opusArchive) || !fs::exists(_files / files.mp3Archive) ||
        !fs::exists(_files / files.preview))
      return false;
    for (auto& [key, id] : files.covers)
      if (!fs::exists(_files / id)) return false;
    return true;
  }

  void RenderSample(PackJob& job, int position) {
    const Part& part = job.pack.PartAt(position);
    Role role = job.pack.RoleAt(position);
    Renderer& renderer = ThreadRenderer(_o.soundFont);
    Audio audio = renderer.Render(job.pack, part, role);
    // WrappedTail is read from the same renderer right after Render, before this thread renders
    // another sample.
    job.checks[position - kFirstPosition] = CheckSample(job.pack, part, role, audio, renderer.WrappedTail());
    Encode(audio, Codec::Opus, 128, job.work / "opus" / SampleFileName(part, "opus"));
    Encode(audio, Codec::Mp3, 192, job.work / "mp3" / SampleFileName(part, "mp3"));
    // The sample has to be in its slot before the counter drops, because FinishPack reads all 48.
    // Encoding comes first, since the move empties `audio`.
    job.samples[position - kFirstPosition] = std::move(audio);
    // The atomic decrement gives 0 to exactly one thread, so FinishPack runs once per pack and
    // sees what the other threads stored before theirs.
    if (--job.left == 0) FinishPack(job);
  }

  // Runs on the thread that rendered the pack's last sample.
  void FinishPack(PackJob& job) {
    // Files are listed in the order of groups and parts, not in the order they were finished, so
    // the archives come out the same on each build.
    std::vector<fs::path> opus, mp3;
    for (auto& group : job.pack.groups)
      for (auto& part : group.parts) {
        opus.push_back(job.work / "opus" / SampleFileName(part, "opus"));
        mp3.push_back(job.work / "mp3" / SampleFileName(part, "mp3"));
      }
    Zip(_files / job.files.opusArchive, opus);
    Zip(_files / job.files.mp3Archive, mp3);
    Encode(ArrangePreview(job.pack, job.samples), Codec::Mp3, 192, _files / job.files.preview);

    std::string levels;
    for (int v = 0; v < 4; ++v) {
      Audio mix = Combination(job.pack, job.samples, v);
      // The peak is turned into decibels relative to full scale: 0.5 prints as -6.0 dBFS, and
      // anything above 1 prints as a positive number.
      levels += fmt::format(" {:.1f} LUFS/{:.1f} dBFS", IntegratedLoudness(mix, true), 20 * std::log10(mix.Peak()));
    }
    fmt::print("content: {} ({} bpm, {}): one loop per group sums to{}\n", job.pack.id, job.pack.bpm, job.pack.key.name,
               levels);
    // A pack that misses a check is not stamped, so the next build renders it again, and the build fails.
    std::string misses;
    for (auto& c : job.checks)
      for (auto& miss : c.misses) misses += fmt::format("\n  '{}': {}", c.name, miss);
    if (!misses.empty()) throw std::runtime_error(fmt::format("{} misses its sound checks:{}", job.pack.id, misses));
    // Nothing reads the samples after the preview and the levels. Dropping them here keeps memory
    // down while other packs are still rendering.
    job.samples.clear();
    job.samples.shrink_to_fit();
    // Comes last, so the stamp exists only for a pack whose archives and preview are written and
    // whose checks passed.
    WriteText(job.work / "stamp", job.stamp);
  }

  void DrawCover(PackJob& job, const CoverSize& size) {
    // The seed comes from the pack's id, so a pack keeps the same random details in each build and
    // across its cover sizes.
    Artwork art{job.pack.art, job.pack.palette, unsigned(HashText(job.pack.id))};
    for (auto& [key, id] : job.files.covers)
      if (key == size.key) DrawArtwork(art, size.width, size.height, _files / id);
  }

  void RenderSound(const Pack& jingles, const Part& part) {
    // Jingles are rendered as one-shots, and their files are named after the part's slug, which
    // therefore has to be unique within the group.
    Audio audio = ThreadRenderer(_o.soundFont).Render(jingles, part, Role::Shots);
    fs::create_directories(_o.output / "sounds");
    Encode(audio, Codec::Opus, 128, _o.output / "sounds" / (part.slug + ".opus"));
    Encode(audio, Codec::Mp3, 192, _o.output / "sounds" / (part.slug + ".mp3"));
  }

  // Needs the finished archives of all packs, because it copies the embedded ones and then deletes
  // from the files folder whatever it has not listed.
  void WriteCatalogue(const CatalogueLayout& layout, const std::vector<Pack>& packs) {
    std::string text = CatalogueJson(layout, packs).dump(1, '\t');
    // The hash of the text goes into the id, so a catalogue with other content is published under
    // another id.
    std::string catalogueId = FileId("catalogue.json", fmt::format("{:016x}", HashText(text)));
    WriteText(_files / catalogueId, text);

    json manifest;
    manifest["catalogue_file_id"] = catalogueId;
    json files = json::array();
    auto add = [&](const std::string& id, const char* kind, const char* type, const std::string& pack) {
      files.push_back({{"file_id", id}, {"kind", kind}, {"content_type", type}, {"pack", pack}});
    };
    add(catalogueId, "catalogue", "application/json", "");
    for (auto& bg : CrossPromotionBackgrounds()) add(bg.fileId, "cross_promotion", "image/png", "");
    for (auto& picture : OnboardingPictures()) add(picture.fileId, "onboarding", "image/png", "");

    fs::path embedded = _o.output / "embedded";
    // copy_file throws when its target exists, so the folder is emptied first. This also drops
    // packs that are no longer embedded.
    fs::remove_all(embedded / "zips");
    fs::create_directories(embedded / "zips");
    for (const Pack& pack : packs) {
      PackFiles f = FilesOf(pack);
      add(f.opusArchive, "samples_opus", "application/zip", pack.id);
      add(f.mp3Archive, "samples_mp3", "application/zip", pack.id);
      add(f.preview, "preview", "audio/mpeg", pack.id);
      // rfind from position 0 tests for a prefix: a key such as "banner_wide" is listed as a
      // banner, any other key as a cover.
      for (auto& [key, id] : f.covers) add(id, key.rfind("banner", 0) == 0 ? "banner" : "cover", "image/png", pack.id);
      if (pack.embedded) {
        fs::copy_file(_files / f.opusArchive, embedded / "zips" / f.opusArchive);
        fs::copy_file(_files / f.mp3Archive, embedded / "zips" / f.mp3Archive);
      }
    }
    manifest["files"] = files;
    WriteText(embedded / "catalogue.json", text);
    WriteText(embedded / "local_config_id", catalogueId);
    WriteText(_o.output / "manifest.json", manifest.dump(2) + "\n");
    // What the local services answer for remote configuration and A/B tests: the catalogue of this build,
    // and the product-analytics test split between its two variations.
    WriteText(_o.output / "remote-config.json", json{{"catalog_file_id", catalogueId}}.dump(2) + "\n");
    WriteText(_o.output / "abtests.json",
              json{{"amplitude_event_001", {{"control", 1}, {"event_amplitude_on", 1}}}}.dump(2) + "\n");

    // Files of scores that changed since are served by nobody.
    std::set<std::string> listed;
    // The manifest is also the list of files to keep. A new kind of file in this folder needs an
    // `add` above, or it is deleted here at the end of the same build.
    for (auto& f : files) listed.insert(f["file_id"].get<std::string>());
    for (auto& entry : fs::directory_iterator(_files))
      if (!listed.contains(entry.path().filename().string())) fs::remove(entry.path());
  }

  BuildOptions _o;
  int _threads = 1;
  fs::path _files;
};

}  // namespace

// Turns any standard exception from the build into a message on stderr and the result 1, so
// callers check the return value and need no handler of their own for these.
int Build(const BuildOptions& options) {
  try {
    ContentBuild(options).Run();
    return 0;
  } catch (const std::exception& e) {
    fmt::print(stderr, "content: {}\n", e.what());
    return 1;
  }
}

}  // namespace rondix::content
