/*
 * Holds the table of benches and looks them up by name. A new bench needs its builder declared in
 * the header and a row in this table.
 */
#include "tools/demo/Demos.h"

namespace rondix::demo {

const std::vector<Demo>& AllDemos() {
  // Built on the first call and unchanged afterwards, so references and pointers into it stay
  // valid.
  static const std::vector<Demo> demos = {
      {"remote-config", "resolve, list and delete remote configuration keys", BuildRemoteConfigDemo},
      {"abtest", "resolve, list and delete A/B test keys", BuildAbTestDemo},
      {"audio-player", "load, play, pause, stop and seek a test track", BuildAudioPlayerDemo},
      {"onboarding", "the built-in three-slide introduction", BuildOnboardingDemo},
      {"recycler-catalog", "the recycled list with three catalogue rows", BuildRecyclerCatalogDemo},
      {"recycler-list", "the recycled list with rows of mixed heights", BuildRecyclerListDemo},
      {"recycler-grid", "a recycled grid of 2000 cells under titles, with jumps and removals", BuildRecyclerGridDemo},
      {"safe-area", "the safe-area container under changing reference resolutions", BuildSafeAreaDemo},
      {"list-view", "the static list: reused rows of colours and a footer that answers a tap", BuildListViewDemo},
  };
  return demos;
}

// Names must match exactly, case included. If two rows shared a name, the first would win.
const Demo* FindDemo(const std::string& name) {
  for (const Demo& d : AllDemos())
    if (d.name == name) return &d;
  return nullptr;
}

}  // namespace rondix::demo
