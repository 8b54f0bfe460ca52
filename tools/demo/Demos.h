/*
 * Ties each bench's name to the function that builds it into a scene. A caller looks up an entry
 * by name, then calls its `build` with the scene and the device options.
 */
#pragma once
// The development benches that no screen of the application leads to, by name. Main thread.
#include <functional>
#include <string>
#include <vector>

namespace host {
class Scene;
}
namespace host::device {
// Only references to these types appear below, so a declaration is enough; a file that uses their
// members includes the full headers.
struct Options;
}

namespace rondix::demo {

struct Demo {
  std::string name;
  std::string about;
  // The builders declared below share this signature and so go into the table directly.
  std::function<void(host::Scene&, const host::device::Options&)> build;
};

const std::vector<Demo>& AllDemos();
// Returns null when no bench has this name. The pointer leads into the table of `AllDemos`, so the
// caller must not delete it.
const Demo* FindDemo(const std::string& name);

// The benches' looks.
void BuildRemoteConfigDemo(host::Scene& scene, const host::device::Options& options);
void BuildAbTestDemo(host::Scene& scene, const host::device::Options& options);
void BuildAudioPlayerDemo(host::Scene& scene, const host::device::Options& options);
void BuildOnboardingDemo(host::Scene& scene, const host::device::Options& options);
void BuildRecyclerCatalogDemo(host::Scene& scene, const host::device::Options& options);
void BuildRecyclerListDemo(host::Scene& scene, const host::device::Options& options);
void BuildRecyclerGridDemo(host::Scene& scene, const host::device::Options& options);
void BuildSafeAreaDemo(host::Scene& scene, const host::device::Options& options);
void BuildListViewDemo(host::Scene& scene, const host::device::Options& options);

}  // namespace rondix::demo
