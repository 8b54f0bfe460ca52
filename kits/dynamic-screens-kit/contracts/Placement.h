#pragma once
// The placement and flow records that every event of the kit carries. Main thread.
#include "kits/dynamic-screens-kit/config/DynamicConfiguration.h"

#include <functional>
#include <string>
#include <vector>

namespace QUV::Kit::DynamicScreens {

// Called when a placement's flow ends, with the ids of the pack and graph that served it.
using PlacementCompletionHandler = std::function<void(
    const std::string& placementKey, const std::string& navigationPackId, const std::string& navigationGraphId)>;

// How a flow ended: Failed when its configuration could not be shown, so that nothing of it was seen through.
enum class PlacementOutcome { Completed, Failed };
using PlacementOutcomeHandler =
    std::function<void(PlacementOutcome outcome, const std::string& placementKey, const std::string& navigationPackId,
                       const std::string& navigationGraphId)>;

struct PlacementData {
  std::string Key;
  PlacementOutcomeHandler CompletionCallback;  // may be empty
  std::string DisplayAttemptId;                // one per ShowPlacement call

  PlacementData(std::string key, PlacementOutcomeHandler completionCallback, std::string displayAttemptId)
      : Key(std::move(key)),
        CompletionCallback(std::move(completionCallback)),
        DisplayAttemptId(std::move(displayAttemptId)) {}
};

// A placement the host declares; the manifest appends the orientation keys and the global requirements.
struct AppPlacement {
  std::string Key;
  std::vector<std::string> Requirements;

  explicit AppPlacement(std::string key, std::vector<std::string> requirements = {})
      : Key(std::move(key)), Requirements(std::move(requirements)) {}
};

// One run of a placement from its root page container to the end.
class NavigationFlow {
 public:
  NavigationFlow();  // unfilled, with a new flow id
  NavigationFlow(std::string packId, std::string graphId);

  const std::string& FlowId() const { return _flowId; }
  const std::string& NavigationPackId() const { return _navigationPackId; }
  const std::string& NavigationGraphId() const { return _navigationGraphId; }
  bool Filled() const { return !_navigationPackId.empty() && !_navigationGraphId.empty(); }
  void Fill(std::string packId, std::string graphId);

 private:
  std::string _flowId;
  std::string _navigationPackId;
  std::string _navigationGraphId;
};

// A navigation-target name that the current graph maps to a page container; empty means none.
struct NavigationTarget {
  std::string Target;
  bool HasTarget() const { return !Target.empty(); }
};

}  // namespace QUV::Kit::DynamicScreens
