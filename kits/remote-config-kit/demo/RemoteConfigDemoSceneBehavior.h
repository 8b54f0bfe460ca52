#pragma once
// The remote configuration kit on a bench: resolve, list and delete keys by hand against a development
// service. Reached from no screen of the application. Main thread.
#include "kits/base-kit/demo/KeyStoreDemo.h"

namespace QUV::Kit::RemoteConfigKit::Demo {

class RemoteConfigDemoSceneBehavior final : public BaseKit::Demo::KeyStoreDemo {
 public:
  RemoteConfigDemoSceneBehavior();
};

}  // namespace QUV::Kit::RemoteConfigKit::Demo
