#pragma once
// The application's remote-configuration values and A/B-test variations on every analytics event. Both read their
// resolver at each event, so a value resolved later shows in later events. Main thread.
#include "kits/abtest-kit/AbTestResolver.h"
#include "kits/event-kit/EventInterceptor.h"
#include "kits/remote-config-kit/RemoteConfigResolver.h"

namespace TreskScripts::RemoteConfig {

// Entries of "configs": {"key", "value", "localValue": "True" or "False"} per kept value, in storage order.
class RemoteConfigEventInterceptor final : public QUV::Kit::EventKit::EventColumnAdditionalDataProvider {
 public:
  // The resolver must outlive this.
  explicit RemoteConfigEventInterceptor(const QUV::Kit::RemoteConfigKit::RemoteConfigResolver* remoteConfigResolver);
  std::vector<QUV::Kit::EventKit::ConfigEntry> GetAppConfigs() override;
  // Puts "configs" with these entries alone; the application adds this object to its config interceptor instead.
  void Intercept(QUV::Kit::EventKit::Event::Builder& builder);

 private:
  const QUV::Kit::RemoteConfigKit::RemoteConfigResolver* _remoteConfigResolver;
};

}  // namespace TreskScripts::RemoteConfig

namespace GorrinScripts::ABTest {

// "abtests": the variations the service gave, [{"abtest_key", "variation"}, ...]; local defaults are left out.
class ABTestEventInterceptor final : public QUV::Kit::EventKit::EventInterceptor {
 public:
  // The resolver must outlive this.
  explicit ABTestEventInterceptor(const QUV::Kit::AbtestKit::AbTestResolver* abTestResolver);
  void Intercept(QUV::Kit::EventKit::Event::Builder& builder) override;

 private:
  const QUV::Kit::AbtestKit::AbTestResolver* _abTestResolver;
};

}  // namespace GorrinScripts::ABTest
