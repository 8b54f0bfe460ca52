/*
 * Load hands its list and callback to a coroutine, which waits one frame, loads in list order the
 * resources that still ask for it, and reports one result at the end.
 */
#include "app/shell/startup/RequiredResourceLoader.h"

#include "host/core/Errors.h"

#include <algorithm>

namespace QUV::Core::StartApplication {

void RequiredResourceLoader::OnCreate() {
  if (!InternalStatusText) throw host::ArgumentError("Status text cannot be null.");
}

void RequiredResourceLoader::Load(std::vector<IRequiredResource*> requiredResources,
                                  std::function<void(bool)> doOnFinish) {
  StartRoutine(Run(this, std::move(requiredResources), std::move(doOnFinish)), "RequiredResources");
}

host::Routine RequiredResourceLoader::Run(RequiredResourceLoader* self, std::vector<IRequiredResource*> resources,
                                          std::function<void(bool)> done) {
  co_await host::NextFrame();
  for (IRequiredResource* resource : resources)
    if (resource->NeedToBeLoaded()) co_await resource->Load(self->InternalStatusText);
  // Asks the resources again instead of relying on the loads having run: one that still needs
  // loading makes the result false, and an empty list gives true.
  const bool loaded = std::none_of(resources.begin(), resources.end(), [](auto* r) { return r->NeedToBeLoaded(); });
  if (done) done(loaded);
}

}  // namespace QUV::Core::StartApplication
