#pragma once
// The A/B test kit on a bench: resolve, list and delete test keys by hand against a development
// service. Reached from no screen of the application. Main thread.
#include "kits/base-kit/demo/KeyStoreDemo.h"

namespace QUV::Kit::AbtestKit::Demo {

class AbTestDemoSceneBehavior final : public BaseKit::Demo::KeyStoreDemo {
 public:
  AbTestDemoSceneBehavior();
};

}  // namespace QUV::Kit::AbtestKit::Demo
