#pragma once
// Runs start-up resource loaders one after the other while a status text shows their progress, then says
// whether everything is loaded. Main thread.
#include "host/scene/Component.h"

#include <functional>
#include <vector>

namespace host::ui {
class Text;
}

namespace QUV::Core::StartApplication {

class IRequiredResource {
 public:
  virtual ~IRequiredResource() = default;
  virtual bool NeedToBeLoaded() = 0;
  virtual host::Routine Load(host::ui::Text* statusText) = 0;
};

class RequiredResourceLoader final : public host::Component {
 public:
  host::ui::Text* InternalStatusText = nullptr;

  // The resources must outlive the loading.
  void Load(std::vector<IRequiredResource*> requiredResources, std::function<void(bool)> doOnFinish);

 protected:
  void OnCreate() override;

 private:
  static host::Routine Run(RequiredResourceLoader* self, std::vector<IRequiredResource*> resources,
                           std::function<void(bool)> done);
};

}  // namespace QUV::Core::StartApplication
