/*
 * Supplies JSON catalogues for tests to start from and bend. One function parses a fixed document,
 * and the other swaps a pack's samples for generated ones, so a test can take the whole document,
 * pick a pack out of it and change its loop and one-shot counts.
 */
#pragma once
// A small catalogue that passes every check: the default pack with covers and two lessons, a second pack
// with neither, and two categories.
#include "host/io/Json.h"

#include <nlohmann/json.hpp>

#include <string>

namespace rondix::test {

// Parses the text anew at each call, so a test may edit its document without touching another's.
// The lofi pack leaves out the title, artist, sample name and group, which shows they may be
// missing. Lesson steps of city_trap press pads 36 and 76, and both carry a sample; keep the two
// in step when editing.
inline host::io::Json CatalogueDocument() {
  return host::io::Json::parse(R"({
    "categories": [
      {"category_id": "featured", "ordered_sample_packs": ["city_trap", "lofi"]},
      {"category_id": "chill", "ordered_sample_packs": ["lofi"]}
    ],
    "packs": [
      {"id": "city_trap", "title": "City Trap", "artist": "Rondix", "bpm": 140, "embedded": true,
       "preview_quv_id": "trap-preview", "opus_file_quv_id": "trap-opus", "mp3_file_quv_id": "trap-mp3",
       "cover_files_quv_id": [{"size": "small_1x", "file_id": "trap-cover-s"},
                              {"size": "medium_2x", "file_id": "trap-cover-m"}],
       "samples": [
         {"sample_id": "trap_kick", "sample_name": "Kick", "midi_id": 36, "sample_group": "1",
          "sample_mp3_filepath": "kick.mp3", "sample_opus_filepath": "kick.opus", "loop_type": "loop"},
         {"sample_id": "trap_hit", "sample_name": "Hit", "midi_id": 76, "sample_group": "12",
          "sample_mp3_filepath": "hit.mp3", "sample_opus_filepath": "hit.opus", "loop_type": "oneshot"}
       ],
       "lessons": [
         {"lesson_id": "trap_1", "sample_pack_id": "city_trap", "total_time": 10.5,
          "steps": [{"input_infos": [{"midi_id": 36, "active_state": true}], "input_time": 0},
                    {"input_infos": [{"midi_id": 36, "active_state": false}], "input_time": 2.6}]},
         {"lesson_id": "trap_2", "sample_pack_id": "city_trap", "total_time": 4,
          "steps": [{"input_infos": [{"midi_id": 76, "active_state": true}], "input_time": 0}]}
       ]},
      {"id": "lofi", "bpm": 80, "preview_quv_id": "lofi-preview", "opus_file_quv_id": "lofi-opus",
       "mp3_file_quv_id": "lofi-mp3",
       "samples": [{"sample_id": "lofi_keys", "midi_id": 40, "sample_opus_filepath": "keys/keys.opus",
                    "loop_type": "loop"}]}
    ]
  })");
}

// Replaces a pack's samples with `loops` loops and `oneShots` one-shots on distinct pads.
inline void FillPack(host::io::Json& pack, int loops, int oneShots) {
  // Loops come first, then one-shots. With loops 2 and oneShots 1 this gives s0 and s1 as loops on
  // pads 36 and 37, and s2 as a one-shot on pad 38.
  host::io::Json samples = host::io::Json::array();
  // Pads run from 36 to 83, so they stay distinct up to 48 samples; sample s48 would land on pad
  // 36 again.
  for (int i = 0; i < loops + oneShots; ++i)
    samples.push_back({{"sample_id", "s" + std::to_string(i)},
                       {"midi_id", 36 + i % 48},
                       {"loop_type", i < loops ? "loop" : "oneshot"}});
  // The rest of the pack stays as it was, lessons included, so their steps may now press pads that
  // have no sample.
  pack["samples"] = samples;
}

}  // namespace rondix::test
