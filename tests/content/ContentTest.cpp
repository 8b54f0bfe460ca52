// Decodes what the content builder made and checks it as the app will meet it: the catalogue's shape, every
// sample's length, level and seam in both encodings, the key of every pitched loop, the level of the loops
// played together, and the rules the lesson player relies on.
#include "tests/support/TestSupport.h"
#include "tools/content-builder/Loudness.h"
#include "tools/content-builder/Renderer.h"
#include "tools/content-builder/Score.h"
#include "tools/content-builder/Sequencer.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <complex>
#include <fstream>
#include <map>
#include <set>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace {

namespace fs = std::filesystem;
using rondix::content::Audio;
using rondix::content::Role;
using json = nlohmann::json;

// The built output. The hand-written scores come from SourceDir() instead, so a test can hold what
// was made against what was asked for.
const fs::path kContent = RONDIX_CONTENT_DIR;
// Each id is also the name of the pack's folder and score file, and it is the parameter
// PackContent runs with. NoTwoPacksShareAOneShot counts on six entries.
const char* const kPacks[] = {"city_trap",  "velvet_house", "iron_techno",
                              "rainy_lofi", "neon_skyline", "midnight_drive"};

// A file that can't be opened leaves the stream with nothing to read, so the parse throws and the
// running test fails.
json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in);
}

// Decodes a whole file to 48 kHz stereo float, as the engine does.
Audio Decode(const fs::path& path) {
  // Must start as null: avformat_open_input then allocates the context itself, and
  // avformat_close_input frees it at the end.
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
    throw std::runtime_error("open " + path.string());
  avformat_find_stream_info(format, nullptr);
  int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  const AVCodec* codec = avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(ctx, format->streams[stream]->codecpar);
  avcodec_open2(ctx, codec, nullptr);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  Audio out;
  // Empties the decoder of the frames it has ready. The loop ends both when the decoder wants
  // another packet and when it is fully drained, so the same lambda serves after each packet and
  // after the flush.
  auto take = [&] {
    while (avcodec_receive_frame(ctx, frame) == 0) {
      int n = frame->nb_samples, channels = frame->ch_layout.nb_channels;
      auto sample = [&](int c, int i) -> float {
        // A mono file has channel 0 only, so asking for channel 1 falls back to it and both sides
        // come out alike.
        c = std::min(c, channels - 1);
        // Packed formats interleave the channels in data[0], so frame 10 of the right side in
        // stereo is element 21; planar formats (the ones ending in P) give each channel its own
        // array. 16-bit samples are divided by 32768 to land in -1 to just under 1.
        switch (frame->format) {
          case AV_SAMPLE_FMT_FLT:
            return reinterpret_cast<float*>(frame->data[0])[i * channels + c];
          case AV_SAMPLE_FMT_FLTP:
            return reinterpret_cast<float*>(frame->data[c])[i];
          case AV_SAMPLE_FMT_S16:
            return reinterpret_cast<int16_t*>(frame->data[0])[i * channels + c] / 32768.f;
          case AV_SAMPLE_FMT_S16P:
            return reinterpret_cast<int16_t*>(frame->data[c])[i] / 32768.f;
          default:
            throw std::runtime_error("unexpected sample format");
        }
      };
      for (int i = 0; i < n; ++i) {
        out.left.push_back(sample(0, i));
        out.right.push_back(sample(1, i));
      }
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == stream) {
      avcodec_send_packet(ctx, packet);
      take();
    }
    // Each packet read holds a reference to its data, which has to be given back even when the
    // packet belongs to another stream.
    av_packet_unref(packet);
  }
  // A null packet tells the decoder that the input is over, so it hands out the frames it was
  // still holding. Without it the tail could be missing and a loop would measure short.
  avcodec_send_packet(ctx, nullptr);
  take();
  // Nothing here resamples: a file at another rate keeps its own frames and fails at this point.
  // The rate must be read before the context is freed below.
  EXPECT_EQ(ctx->sample_rate, 48000) << path;
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&ctx);
  avformat_close_input(&format);
  return out;
}

// Returns void because the ASSERT macros leave the function with a plain return, and that ends
// only this function, not the test that called it.
void Unzip(const fs::path& archive, const fs::path& into) {
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  ASSERT_TRUE(zip) << archive;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(zip, i, 0, &st);
    std::string name = st.name;
    // The name is used directly as a file name under the target folder, and ofstream creates no
    // subfolders.
    ASSERT_EQ(name.find('/'), std::string::npos) << "entries lie at the top of the archive: " << name;
    std::vector<char> bytes(st.size);
    zip_file_t* file = zip_fopen_index(zip, i, 0);
    // st.size is the uncompressed size, so a short or failed read shows up as a different count.
    ASSERT_EQ(zip_fread(file, bytes.data(), st.size), (zip_int64_t)st.size);
    zip_fclose(file);
    std::ofstream(into / name, std::ios::binary).write(bytes.data(), bytes.size());
  }
  zip_close(zip);
}

// The mean runs over the samples of both channels, so a sound on one side only reads 3 dB lower
// than the same sound on both. The divisor is at least 1, which makes empty audio give 0 and fail
// as silent.
double Rms(const Audio& a) {
  double sum = 0;
  for (long i = 0; i < a.Frames(); ++i) sum += a.left[i] * a.left[i] + a.right[i] * a.right[i];
  return std::sqrt(sum / std::max(1L, 2 * a.Frames()));
}

// The jump from the last frame to the first against the loop's own 99.9th-percentile step between frames.
std::pair<double, double> Seam(const Audio& a) {
  // One entry per pair of neighbouring frames, taking the channel that moves more. The audio needs
  // at least two frames for there to be any step to pick below; the caller checks the length
  // first.
  std::vector<float> steps;
  for (long i = 1; i < a.Frames(); ++i)
    steps.push_back(std::max(std::abs(a.left[i] - a.left[i - 1]), std::abs(a.right[i] - a.right[i - 1])));
  // A partial sort is enough, as only the element at this index has to be in its sorted place.
  // With 100000 steps that is index 99900, so the 99 largest, such as the sharp fronts of drum
  // hits, don't set the measure.
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
  double typical = steps[steps.size() * 999 / 1000];
  long n = a.Frames() - 1;
  double jump = std::max(std::abs(a.left[n] - a.left[0]), std::abs(a.right[n] - a.right[0]));
  return {jump, typical};
}

// In-place radix-2 forward transform without scaling. The length must be a power of two, since
// both the reordering and the merging halve it down to single elements.
void Fft(std::vector<std::complex<double>>& x) {
  const size_t n = x.size();
  // Puts the input in bit-reversed order. j counts with its carry running from the top bit down:
  // for n = 8, i = 1, 2, 3, 4 gives j = 4, 2, 6, 1. Swapping only when i < j moves each pair once;
  // a second swap would undo the first.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  // Merges pairs of half-length transforms into blocks of 2, 4, 8 and so on up to n. u walks round
  // the unit circle by w for each k and starts again at 1 in every block.
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> w = std::polar(1.0, -2 * M_PI / len);
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> u = 1;
      for (size_t k = 0; k < len / 2; ++k, u *= w) {
        // Both inputs are read before either is written, because the results go back into the same
        // two places.
        auto a = x[i + k], b = x[i + k + len / 2] * u;
        x[i + k] = a + b;
        x[i + k + len / 2] = a - b;
      }
    }
  }
}

// Share of the power between two frequencies whose nearest semitone is a note of the key. A bass is heard
// through its fundamentals; above them its harmonics would add thirds and seconds of their own.
double InKeyShare(const Audio& a, const rondix::content::Key& key, double low, double high) {
  // Bins are 48000 / 32768 = 1.46 Hz apart, narrower than the 1.8 Hz from 30 Hz to the next
  // semitone, so even the lowest bass notes can be told apart. A block lasts 0.68 s.
  const size_t n = 32768;
  std::array<double, 12> chroma{};
  // Blocks overlap by half, and a remainder shorter than a block is left out. Audio shorter than
  // one block therefore collects no power and scores 0.
  for (long start = 0; start + (long)n <= a.Frames(); start += n / 2) {
    std::vector<std::complex<double>> x(n);
    // The Hann window fades each block to zero at its ends; a hard cut would smear a tone's power
    // over neighbouring semitones. The channels are summed, so only what survives in mono is
    // counted.
    for (size_t i = 0; i < n; ++i)
      x[i] = (a.left[start + i] + a.right[start + i]) * (0.5 - 0.5 * std::cos(2 * M_PI * i / n));
    Fft(x);
    // Bin 0 has no pitch, its logarithm being infinite, and for real input the upper half of the
    // bins only mirrors the lower.
    for (size_t k = 1; k < n / 2; ++k) {
      double f = k * 48000.0 / n;
      if (f < low || f > high) continue;
      // Rounds to the nearest semitone: 446 Hz is 69.23 and counts as note 69, pitch class 9,
      // while 455 Hz is 69.58 and goes to note 70.
      int midi = (int)std::lround(69 + 12 * std::log2(f / 440));
      chroma[((midi % 12) + 12) % 12] += std::norm(x[k]);
    }
  }
  double in = 0, all = 0;
  for (int pc = 0; pc < 12; ++pc) {
    all += chroma[pc];
    if (key.Contains(pc)) in += chroma[pc];
  }
  return all > 0 ? in / all : 0;
}

// The catalogue is read once for the suite and shared by its tests, which look packs up by id and
// load the matching score to compare with.
class Content : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    av_log_set_level(AV_LOG_ERROR);
    catalogue = ReadJson(kContent / "embedded" / "catalogue.json");
  }
  // The reference points into the shared catalogue, so nothing is copied. An unknown id throws,
  // which is what the category check relies on to find a row naming a pack that doesn't exist.
  static const json& PackJson(const std::string& id) {
    for (auto& p : catalogue["packs"])
      if (p["id"] == id) return p;
    throw std::runtime_error("no pack " + id);
  }
  static rondix::content::Pack Score(const std::string& id) {
    return rondix::content::LoadScore(rondix::test::SourceDir() / "content" / "packs" / id / (id + ".score"));
  }
  // Shared state that no test may change. Square brackets on a non-const json add a null entry for
  // a missing key, so a mistyped key here would alter what later tests see.
  static inline json catalogue;
};

TEST_F(Content, CatalogueListsSixPacksWithEveryFileItNames) {
  // Fatal, because the next line indexes the first pack.
  ASSERT_EQ(catalogue["packs"].size(), 6u);
  EXPECT_EQ(catalogue["packs"][0]["id"], "city_trap");
  std::set<std::string> categories, bpms, lessonIds;
  for (auto& c : catalogue["categories"]) {
    categories.insert(c["category_id"]);
    for (auto& id : c["ordered_sample_packs"]) EXPECT_NO_THROW(PackJson(id)) << c["category_id"];
  }
  EXPECT_TRUE(categories.count("cat_new"));
  EXPECT_GE(categories.size(), 3u) << "cat_new and genre rows";

  auto manifest = ReadJson(kContent / "manifest.json");
  // A file id is the bare name of a file under files, with no extension or subfolder.
  auto served = [&](const std::string& id) { return fs::is_regular_file(kContent / "files" / id); };
  EXPECT_TRUE(served(manifest["catalogue_file_id"]));
  for (const char* id : {"9478e5c3-835c-4e75-bd8c-3300c3de8012", "fdb376c2-c9e0-40f5-a625-33df5b53c64c"})
    EXPECT_TRUE(served(id)) << "cross-promotion background " << id;
  std::ifstream localId(kContent / "embedded" / "local_config_id");
  // Read byte for byte with no trimming, so even a trailing newline in the file makes the
  // comparison below fail.
  std::string embeddedId((std::istreambuf_iterator<char>(localId)), {});
  EXPECT_EQ(embeddedId, manifest["catalogue_file_id"].get<std::string>());

  int embedded = 0;
  for (auto& p : catalogue["packs"]) {
    std::string id = p["id"];
    bpms.insert(std::to_string(p["bpm"].get<int>()));
    for (const char* key : {"preview_quv_id", "opus_file_quv_id", "mp3_file_quv_id"})
      EXPECT_TRUE(served(p[key])) << id << key;
    std::set<std::string> sizes;
    for (auto& c : p["cover_files_quv_id"]) {
      sizes.insert(c["size"]);
      EXPECT_TRUE(served(c["file_id"])) << id << c["size"];
    }
    // Comparing whole sets catches an unexpected size as well as a missing one.
    EXPECT_EQ(sizes, (std::set<std::string>{"small_1x", "small_2x", "small_3x", "medium_1x", "medium_2x", "medium_3x",
                                            "big_1x", "big_2x", "big_3x", "banner_phone", "banner_tablet"}));
    if (p["embedded"].get<bool>()) {
      ++embedded;
      EXPECT_TRUE(fs::is_regular_file(kContent / "embedded" / "zips" / p["opus_file_quv_id"].get<std::string>())) << id;
    }
    std::set<int> positions;
    int loops = 0;
    std::map<int, std::set<std::string>> typesByGroup;
    for (auto& s : p["samples"]) {
      int pos = s["midi_id"];
      // insert().second is false for a pad already taken, so this checks range and uniqueness at
      // once. There are 48 pads from 36 to 83, so the count of 48 below means that none is left
      // empty.
      EXPECT_TRUE(pos >= 36 && pos <= 83 && positions.insert(pos).second) << id << " " << pos;
      loops += s["loop_type"] == "loop";
      // Four consecutive pads make a group: 36 to 39 are group 0 and 80 to 83 are group 11.
      typesByGroup[(pos - 36) / 4].insert(s["loop_type"]);
      EXPECT_EQ(s["sample_group"], std::to_string((pos - 36) / 4));
    }
    EXPECT_EQ(positions.size(), 48u) << id;
    EXPECT_EQ(loops, 40) << id;
    for (int deck = 0; deck < 2; ++deck) {
      int shotGroups = 0;
      // A group counts only when all its pads are one-shots; a mixed one has two types in its set.
      // With 40 loops among 48 pads, one such group on each deck takes up all eight one-shots, so
      // every other group is loops throughout.
      for (int g = deck * 6; g < deck * 6 + 6; ++g) shotGroups += typesByGroup[g] == std::set<std::string>{"oneshot"};
      EXPECT_EQ(shotGroups, 1) << id << " deck " << deck;
    }
    // The set is declared outside the pack loop, so lesson ids must differ across all packs.
    for (auto& l : p["lessons"]) EXPECT_TRUE(lessonIds.insert(l["lesson_id"]).second) << l["lesson_id"];
  }
  EXPECT_EQ(embedded, 2);
  EXPECT_EQ(bpms.size(), 6u) << "each pack its own tempo";
}

TEST_F(Content, LessonsStartAtZeroStepOnEvenBeatsAndStayOnOneDeck) {
  for (auto& p : catalogue["packs"]) {
    std::string id = p["id"];
    double beat = 60.0 / p["bpm"].get<int>();
    std::set<int> pads;
    for (auto& s : p["samples"]) pads.insert(s["midi_id"].get<int>());
    ASSERT_EQ(p["lessons"].size(), 5u) << id;
    // Starts again for each pack. A lesson may have as many steps as the one before it, but not
    // fewer.
    size_t previousSteps = 0;
    for (auto& lesson : p["lessons"]) {
      std::string where = lesson["lesson_id"];
      EXPECT_EQ(lesson["sample_pack_id"], id);
      auto& steps = lesson["steps"];
      ASSERT_FALSE(steps.empty()) << where;
      EXPECT_GE(steps.size(), previousSteps) << where << ": lessons grow harder";
      previousSteps = steps.size();
      EXPECT_EQ(steps[0]["input_time"].get<double>(), 0.0) << where;
      // Below zero so that the first step, at exactly 0, passes the strict comparison. Two steps
      // can't share a time; pads that change together belong in one step.
      double last = -1;
      std::set<int> decks;
      std::map<int, int> playing;  // group -> pad
      for (auto& step : steps) {
        double t = step["input_time"], beats = t / beat;
        // At 120 bpm a beat is 0.5 s: a step at 4 s is beat 8 and passes, one at 1.5 s is beat 3,
        // a whole beat from the nearest even one, and fails. The tolerance, in beats, leaves room
        // for times rounded in the JSON.
        EXPECT_NEAR(beats, 2 * std::round(beats / 2), 1e-4) << where << ": step at " << t << " s";
        EXPECT_GT(t, last) << where;
        last = t;
        ASSERT_FALSE(step["input_infos"].empty()) << where;
        for (auto& in : step["input_infos"]) {
          int pad = in["midi_id"];
          EXPECT_TRUE(pads.count(pad)) << where << " pad " << pad;
          // Pads 36 to 59 are one deck and 60 to 83 the other, six groups each.
          decks.insert(pad >= 60);
          int group = (pad - 36) / 4;
          // A group holds one playing pad, so a start replaces whichever pad of the group was on.
          if (in["active_state"].get<bool>())
            playing[group] = pad;
          else {
            // A step may start pad 37 and then stop pad 36 of the same group. By the time the stop
            // is read the group already holds 37, so the stop is accepted and 37 stays on.
            // Otherwise erase must find the group playing; it returns 0, and the check fails, when
            // the group is idle.
            bool switched = playing.contains(group) && playing[group] != pad;
            EXPECT_TRUE(switched || playing.erase(group)) << where << ": stops pad " << pad << " that is not playing";
          }
        }
      }
      EXPECT_EQ(decks.size(), 1u) << where;
      EXPECT_GT(lesson["total_time"].get<double>(), last) << where;
    }
  }
}

// Inherits the catalogue and its helpers, and adds the pack id as a parameter so that each pack
// passes or fails as a test of its own.
class PackContent : public Content, public ::testing::WithParamInterface<const char*> {};

// Every sample in both archives: loops exactly 8 beats with a seamless seam, nothing silent or clipped; the
// pitched loops in the key; a loop of each of six roles together near -14 LUFS, within 2 dB of full scale.
TEST_P(PackContent, SamplesDecodeInTimeInTuneAndInLevel) {
  const json& p = PackJson(GetParam());
  auto score = Score(GetParam());
  // Taken from the score's tempo, not the catalogue's. Eight beats at 120 bpm last 4 s, or 192000
  // frames.
  const long loopFrames = rondix::content::LoopFrames(score.bpm);
  // Keeps the Opus decodes by pad for the level, key and mix checks further down; the MP3 ones go
  // through the per-file checks only.
  std::map<int, Audio> opus;
  for (const char* format : {"opus", "mp3"}) {
    rondix::test::TempDir dir;
    Unzip(kContent / "files" / p[std::string(format) + "_file_quv_id"].get<std::string>(), dir.Path());
    for (auto& s : p["samples"]) {
      std::string name = s[std::string("sample_") + format + "_filepath"];
      std::string where = std::string(GetParam()) + "/" + name;
      Audio a = Decode(dir / name);
      bool loop = s["loop_type"] == "loop";
      // A loop may be off by two frames at most. A one-shot only has to last between 50 ms (2400
      // frames) and 8 s.
      if (loop)
        EXPECT_NEAR(a.Frames(), loopFrames, 2) << where;
      else
        EXPECT_TRUE(a.Frames() > 2400 && a.Frames() < 8 * 48000) << where << " lasts " << a.Frames();
      // 0.003 is about -50 dB against full scale.
      EXPECT_GT(Rms(a), 0.003) << where << " is silent";
      EXPECT_LT(a.Peak(), 0.99f) << where << " clips";
      if (loop && a.Frames() > 2) {
        auto [jump, typical] = Seam(a);
        // The fixed part keeps a very smooth loop from failing over a tiny jump. With a typical
        // step of 0.02 the seam may jump by 0.065.
        EXPECT_LE(jump, 3 * typical + 0.005) << where << ": seam jumps " << jump << " against " << typical;
      }
      // Must stay last in the loop body, since it moves the samples out of a.
      if (std::string(format) == "opus") opus[s["midi_id"].get<int>()] = std::move(a);
    }
  }
  // What a listener gets sits at its role's level: the codec keeps only what is heard, so a sample levelled by
  // sound above the audible band arrives under it.
  for (auto& [position, audio] : opus) {
    Role role = score.RoleAt(position);
    double target = rondix::content::RoleLoudness(role) + score.PartAt(position).gain;
    // A one-shot is judged by its loudest moment, a loop by its loudness as a whole.
    double heard = role == Role::Shots ? rondix::content::MaxMomentaryLoudness(audio)
                                       : rondix::content::IntegratedLoudness(audio, true);
    EXPECT_NEAR(heard, target, 1.5) << GetParam() << " " << position << " (" << score.PartAt(position).name << ")";
  }
  for (auto& [position, audio] : opus) {
    if (!rondix::content::IsPitched(score.RoleAt(position))) continue;
    Role role = score.RoleAt(position);
    double share = role == Role::Bass ? InKeyShare(audio, score.key, 30, 300) : InKeyShare(audio, score.key, 100, 2000);
    // In a key of seven notes, power spread evenly over the twelve semitones would already score 7
    // / 12 = 0.58, so the limit has to lie above that.
    EXPECT_GT(share, 0.7) << GetParam() << " " << position << " (" << score.PartAt(position).name << ") only " << share
                          << " in " << score.key.name;
  }
  // A full arrangement: the first loop group of each of six roles.
  for (int variant = 0; variant < 4; ++variant) {
    Audio mix(loopFrames);
    for (Role role : {Role::Beat, Role::Percussion, Role::Bass, Role::Chords, Role::Lead, Role::Pad})
      for (size_t g = 0; g < score.groups.size(); ++g)
        if (score.groups[g].role == role) {
          // Groups in the score stand in the same order as the groups of pads: group 2, variant 1
          // is pad 36 + 8 + 1 = 45. at() throws if that pad was never decoded.
          mix.Mix(opus.at(36 + 4 * static_cast<int>(g) + variant), 0);
          // Later groups of the same role are left out, as one loop per role makes the
          // arrangement.
          break;
        }
    double lufs = rondix::content::IntegratedLoudness(mix, true);
    EXPECT_NEAR(lufs, -14, 1.5) << GetParam() << " variant " << variant;
    // The output limiter takes a peak or two a dB over full scale without a swing anyone hears; more than 2 dB
    // over and it would be working on every beat.
    EXPECT_LT(mix.Peak(), 1.26f) << GetParam() << " variant " << variant << " leans on the limiter";
  }
}

// Every loop is played, not typed: its hits vary in level and land off the grid, whether or not its part asks.
TEST_F(Content, EveryLoopIsHumanisedInLevelAndTime) {
  for (const char* id : kPacks) {
    auto score = Score(id);
    for (auto& group : score.groups) {
      if (group.role == Role::Shots) continue;
      for (auto& part : group.parts) {
        auto notes = rondix::content::Sequence(score, part, true);
        // The checks below want at least three different values, which so few notes may not show
        // even when they are humanised.
        if (notes.size() < 4) continue;
        std::set<long> levels;   // each note's humanised share of its written velocity, in thousandths
        std::set<long> offsets;  // where the notes fall within their step, in millionths of a beat
        for (auto& n : notes) {
          levels.insert(std::lround(n.spread * 1000));
          double step = 1.0 / part.stepsPerBeat;
          // A note may be moved to just before beat 0, and fmod of a negative number is negative.
          // Adding 8 beats, a whole number of steps when stepsPerBeat is whole, avoids that
          // without shifting the grid. At 4 steps a beat, a note at 1.26 gives 0.01, stored as
          // 10000.
          offsets.insert(std::lround(std::fmod(n.beat + 8, step) * 1e6));
        }
        std::string where = std::string(id) + " " + part.name;
        EXPECT_GT(levels.size(), 2u) << where << " plays every note at its written level";
        // Two values would prove nothing: at 5 steps a beat, rounding can give a note exactly on
        // the grid either 0 or 200000.
        EXPECT_GT(offsets.size(), 2u) << where << " sits on its grid";
      }
    }
  }
}

// Each pack brings its own one-shots: no shot of one pack is, sample for sample, a shot of another, however
// it was levelled. A shared one is near +1 correlated over its first 200 ms.
TEST_F(Content, NoTwoPacksShareAOneShot) {
  struct Shot {
    std::string where;
    std::vector<float> mono;
  };
  std::vector<Shot> shots;
  for (const char* id : kPacks) {
    const json& p = PackJson(id);
    rondix::test::TempDir dir;
    Unzip(kContent / "files" / p["opus_file_quv_id"].get<std::string>(), dir.Path());
    for (auto& s : p["samples"]) {
      if (s["loop_type"] == "loop") continue;
      std::string name = s["sample_opus_filepath"];
      Audio a = Decode(dir / name);
      Shot shot{std::string(id) + "/" + name, {}};
      for (long i = 0; i < std::min(a.Frames(), 9600L); ++i) shot.mono.push_back(a.left[i] + a.right[i]);
      shots.push_back(std::move(shot));
    }
  }
  // Eight one-shots from each pack. Without this count, a catalogue that listed none would pass
  // with nothing compared.
  ASSERT_EQ(shots.size(), 6u * 8u);
  // The best normalised correlation over shifts of up to 16 frames, a third of a millisecond,
  // either way, so a copy that starts slightly early or late is still found. Dividing by both
  // energies takes the level out: a shot and the same shot at half volume give 1.
  auto correlation = [](const std::vector<float>& a, const std::vector<float>& b) {
    double best = 0;
    for (int lag = -16; lag <= 16; ++lag) {
      double ab = 0, aa = 0, bb = 0;
      for (long i = 0; i < long(a.size()); ++i) {
        long j = i + lag;
        // Frames shifted past either end of b count as silence. The energy of b is summed again
        // for each shift because a different stretch of it is in view.
        double y = j >= 0 && j < long(b.size()) ? b[j] : 0;
        ab += a[i] * y, aa += double(a[i]) * a[i], bb += y * y;
      }
      if (aa > 0 && bb > 0) best = std::max(best, ab / std::sqrt(aa * bb));
    }
    return best;
  };
  for (size_t i = 0; i < shots.size(); ++i)
    for (size_t j = i + 1; j < shots.size(); ++j) {
      // The text before the slash is the pack id; shots within one pack may resemble each other.
      if (shots[i].where.substr(0, shots[i].where.find('/')) == shots[j].where.substr(0, shots[j].where.find('/')))
        continue;
      EXPECT_LT(correlation(shots[i].mono, shots[j].mono), 0.9) << shots[i].where << " is " << shots[j].where;
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, PackContent, ::testing::ValuesIn(kPacks));

TEST_F(Content, AppSoundsAreShortAndAudible) {
  // Decode throws when a file can't be opened, so each sound has to exist in both encodings.
  for (const char* name : {"lesson_win", "lesson_fail", "welcome"})
    for (const char* ext : {".opus", ".mp3"}) {
      Audio a = Decode(kContent / "sounds" / (std::string(name) + ext));
      EXPECT_GT(Rms(a), 0.003) << name << ext;
      EXPECT_LT(a.Peak(), 0.99f) << name << ext;
      EXPECT_LT(a.Frames(), 6 * 48000) << name << ext;
    }
}

TEST_F(Content, ScreenConfigurationArchiveHoldsTheOnboardingFolder) {
  std::set<std::string> expected;
  const fs::path source = rondix::test::SourceDir() / "content/onboarding";
  // Paths are made relative with forward slashes, the form in which zip entries are named, so the
  // two sets can be compared directly.
  for (auto& entry : fs::recursive_directory_iterator(source))
    if (entry.is_regular_file()) expected.insert(entry.path().lexically_relative(source).generic_string());
  int error = 0;
  zip_t* zip = zip_open((kContent / "dynamic-configuration.zip").c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(zip, nullptr);
  std::set<std::string> names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) names.insert(zip_get_name(zip, i, 0));
  // Closes the archive without writing anything back.
  zip_discard(zip);
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(names.count("ds3_dynamic_configuration.json"));
}

// Every picture an onboarding page names must be one the services serve: an id drawn under another name
// leaves the slide empty without any error.
TEST_F(Content, OnboardingPicturesAreServedAsSquarePngsWithAlpha) {
  const std::string prefix = "http://services.rondix.test/bytes/";
  const fs::path pages = rondix::test::SourceDir() / "content/onboarding/pages";
  std::set<std::string> named;
  for (auto& entry : fs::directory_iterator(pages)) {
    const json page = ReadJson(entry.path());
    for (auto& view : page["views"]) {
      if (view["type"] != "image") continue;
      for (auto& [quality, url] : view["typeParameters"]["iPhoneURLs"].items()) {
        const std::string link = url.get<std::string>();
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix. The rest of the link is then the file id.
        ASSERT_EQ(link.rfind(prefix, 0), 0u) << entry.path().filename() << " " << link;
        named.insert(link.substr(prefix.size()));
      }
    }
  }
  // Ids are gathered in a set, so links for several qualities that point to the same picture count
  // once.
  EXPECT_EQ(named.size(), 3u) << "one picture for each slide";

  std::set<std::string> listed;
  const json manifest = ReadJson(kContent / "manifest.json");
  for (auto& f : manifest["files"])
    if (f["kind"] == "onboarding") listed.insert(f["file_id"].get<std::string>());
  // Equality works both ways: a picture no page names fails just like a named one that isn't
  // listed.
  EXPECT_EQ(listed, named);
  for (const std::string& id : named) {
    std::ifstream in(kContent / "files" / id, std::ios::binary);
    // Enough of a PNG for the signature (8 bytes) and the header chunk up to its colour type:
    // width at 16, height at 20, bit depth at 24, colour type at 25.
    std::string head(26, '\0');
    ASSERT_TRUE(in.read(head.data(), 26)) << id;
    // PNG stores its numbers with the high byte first. The casts matter because a plain char may
    // be signed, and a byte of 0x80 or more would then turn negative and spoil the bytes above it.
    auto be32 = [&](size_t at) {
      return (unsigned char)head[at] << 24 | (unsigned char)head[at + 1] << 16 | (unsigned char)head[at + 2] << 8 |
             (unsigned char)head[at + 3];
    };
    EXPECT_EQ(head.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << id;
    EXPECT_EQ(be32(16), be32(20)) << id << " is square";
    EXPECT_GE(be32(16), 512) << id;
    // Colour type 6 is true colour with a full alpha channel. A palette image fails here even if
    // it has transparent entries.
    EXPECT_EQ(head[25], 6) << id << " has an alpha channel, so the page's colour shows around the art";
  }
}

}  // namespace
