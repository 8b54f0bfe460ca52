/*
 * Builds the remote configuration bench and the A/B test bench from one template, as both have the
 * same controls: a key field, three buttons and a log. The two differ in the screen component, the
 * title and the service path. The component receives pointers to its controls and its service
 * settings before its root is activated.
 */
#include "app/theme/Builders.h"
#include "app/theme/Fields.h"
#include "host/device/Options.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/ui/Text.h"
#include "kits/abtest-kit/demo/AbTestDemoSceneBehavior.h"
#include "kits/base-kit/network/UrlLibrary.h"
#include "kits/remote-config-kit/demo/RemoteConfigDemoSceneBehavior.h"
#include "tools/demo/DemoSettings.h"
#include "tools/demo/Demos.h"

namespace rondix::demo {

namespace {

// `T` must have members with exactly the names assigned below, so renaming one in either component
// breaks the build here.
template <class T>
T& BuildKeyStoreDemo(host::Scene& scene, const host::device::Options& options, const std::string& title,
                     const std::string& path) {
  auto [root, screen] = theme::Screen<T>(title, theme::Layer::Screen);
  host::Node& column = theme::VStack(*root, "Column");
  column.Rect().Stretch(theme::Margin, theme::Margin, theme::Margin, 2 * theme::Margin);
  theme::Title(column, title);
  screen._keyField = &theme::TextField(column, "KeyField", "Key");
  // The three buttons are created with an empty handler; the component gets pointers to them
  // instead of having its methods bound here.
  screen._resolveKeyButton = &theme::MakeButton(column, "ResolveKeyButton", "Resolve", theme::ButtonKind::Primary, {});
  screen._displayResolvedKeysButton =
      &theme::MakeButton(column, "DisplayResolvedKeysButton", "Show kept keys", theme::ButtonKind::Quiet, {});
  screen._deleteKeyButton = &theme::MakeButton(column, "DeleteKeyButton", "Delete", theme::ButtonKind::Danger, {});
  screen._logs = &theme::Body(column);
  screen._logs->GetNode().SetName("Logs");
  const DemoSettings settings = DemoSettings::From(options);
  // The path is appended as it is, so it must begin with a slash. This member holds the service
  // address for both benches, whatever its name says.
  screen.AbTestServiceUrl = settings.servicesOrigin + path;
  screen.XAppKeyAndroid = settings.demoAppKeyAndroid;
  screen.XAppKeyIos = settings.demoAppKeyIos;
  scene.AddRoot(std::move(root)).SetActive(true);
  // The component belongs to the tree now owned by the scene, so the reference holds for as long
  // as that node does.
  return screen;
}

}  // namespace

void BuildRemoteConfigDemo(host::Scene& scene, const host::device::Options& options) {
  BuildKeyStoreDemo<QUV::Kit::RemoteConfigKit::Demo::RemoteConfigDemoSceneBehavior>(
      scene, options, "Remote configuration", "/remote-config");
}

void BuildAbTestDemo(host::Scene& scene, const host::device::Options& options) {
  BuildKeyStoreDemo<QUV::Kit::AbtestKit::Demo::AbTestDemoSceneBehavior>(scene, options, "A/B tests", "/v1");
}

}  // namespace rondix::demo
