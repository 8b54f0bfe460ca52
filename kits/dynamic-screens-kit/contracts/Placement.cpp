/*
 * Gives each flow a random id at construction and lets its pack and graph ids arrive later.
 */
#include "kits/dynamic-screens-kit/contracts/Placement.h"

#include "host/io/RandomId.h"

namespace QUV::Kit::DynamicScreens {

NavigationFlow::NavigationFlow() : _flowId(host::io::RandomUuid()) {}

NavigationFlow::NavigationFlow(std::string packId, std::string graphId)
    : _flowId(host::io::RandomUuid()), _navigationPackId(std::move(packId)), _navigationGraphId(std::move(graphId)) {}

// The flow id stays as it was, so events before and after filling share it.
void NavigationFlow::Fill(std::string packId, std::string graphId) {
  _navigationPackId = std::move(packId);
  _navigationGraphId = std::move(graphId);
}

}  // namespace QUV::Kit::DynamicScreens
