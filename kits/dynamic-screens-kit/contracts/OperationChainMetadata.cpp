/*
 * Stamps each new action chain with a random UUID and takes over the given container and page
 * strings as its origin.
 */
#include "host/io/RandomId.h"
#include "kits/dynamic-screens-kit/contracts/PageContainerData.h"

namespace QUV::Kit::DynamicScreens {

OperationChainMetadata::OperationChainMetadata(OperationChainOriginType type, std::string pageContainer,
                                               std::string page)
    : Id(host::io::RandomUuid()), Origin{type, std::move(pageContainer), std::move(page)} {}

}  // namespace QUV::Kit::DynamicScreens
