/*
 * Checks the kit's small helpers one at a time, without opening a placement: the choice of picture
 * address, the records and templates, the default loader, the device families and the users
 * service address. Most tests feed a helper a table or a few hand-made values and compare the
 * result, including input that matches nothing. Device readings come from one adjustable screen
 * that the asset and device family tests share as a type, each with its own instance. Only the
 * loader test needs a simulated host, because its groups and buttons live on scene nodes.
 */
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "kits/base-kit/devices/DeviceManagerImpl.h"
#include "kits/dynamic-screens-kit/utils/ApplicationData.h"
#include "kits/dynamic-screens-kit/utils/AssetsGraph.h"
#include "kits/dynamic-screens-kit/utils/AssetsHelper.h"
#include "kits/dynamic-screens-kit/utils/DefaultLoaderController.h"
#include "kits/dynamic-screens-kit/utils/DynamicScreensConstants.h"
#include "kits/dynamic-screens-kit/utils/IosScreenUtils.h"
#include "tests/support/SimulatedHost.h"

#include <gtest/gtest.h>

namespace QUV::Kit::DynamicScreens {
namespace {

using BaseKit::ScreenRatio;
using BaseKit::Devices::DeviceTarget;
using BaseKit::Devices::ScreenQuality;

// The readings are plain fields behind the virtual getters, so a test can change one between two
// calls and the helper sees it on the next. Left alone, it is an Android phone with an 18:9 screen
// of good quality, outside the editor.
struct Screen final : BaseKit::Devices::DeviceManagerImpl {
  ScreenQuality quality = ScreenQuality::Good;
  ScreenRatio ratio = ScreenRatio::ratio_18_9;
  DeviceTarget target = DeviceTarget::Android;
  bool editor = false;
  Screen() : DeviceManagerImpl("Test", "DE", "de-DE") {}
  ScreenQuality ReadScreenQuality() const override { return quality; }
  ScreenRatio GetScreenRatio() const override { return ratio; }
  DeviceTarget GetDeviceTarget() const override { return target; }
  bool IsEditor() const override { return editor; }
};

// The maps are taken by value and moved into the view, so callers can pass braced lists. Each maps
// a quality key such as "3" to an address.
UiElementDescription ViewWith(OrderedStringMap phone, OrderedStringMap tablet) {
  UiElementDescription view;
  view.id = "hero";
  view.typeParameters.iPhoneURLs = std::move(phone);
  view.typeParameters.iPadURLs = std::move(tablet);
  return view;
}

TEST(AssetsHelper, ChoosesByQualityWithFallbacksAndByScreenShape) {
  // The middle key is left out on purpose: average quality has no entry of its own, so it takes
  // "c" from the better one when fallbacks are allowed and nothing when they are not.
  const OrderedStringMap sparse{{"1", "a"}, {"3", "c"}};
  const struct {
    ScreenQuality quality;
    bool fallbacks;
    std::optional<std::string> url;
  } choices[] = {
      {ScreenQuality::Poor, true, "a"},
      {ScreenQuality::Good, true, "c"},
      {ScreenQuality::Average, true, "c"},
      {ScreenQuality::Average, false, std::nullopt},
  };
  for (const auto& c : choices) {
    EXPECT_EQ(AssetsHelper::ChooseAssetUrlByScreenDefinition(ViewWith({}, {}), sparse, c.quality, c.fallbacks), c.url);
  }
  // The key "4" belongs to no quality, so even with fallbacks allowed it is not picked up.
  EXPECT_FALSE(
      AssetsHelper::ChooseAssetUrlByScreenDefinition(ViewWith({}, {}), {{"4", "x"}}, ScreenQuality::Good, true));

  Screen screen;
  const auto both = ViewWith({{"3", "phone"}}, {{"3", "tablet"}});
  EXPECT_EQ(AssetsHelper::ReadAssetUrl(both, screen), "phone");
  // A 4:3 screen counts as a tablet and prefers the tablet map, but takes the phone map when its
  // own is empty.
  screen.ratio = ScreenRatio::ratio_4_3;
  EXPECT_EQ(AssetsHelper::ReadAssetUrl(both, screen), "tablet");
  EXPECT_EQ(AssetsHelper::ReadAssetUrl(ViewWith({{"3", "phone"}}, {}), screen), "phone") << "no tablet map";
  screen.ratio = ScreenRatio::ratio_16_9;
  // It works the other way round too: the phone map holds no usable key, so the tablet map is
  // tried, where "2" serves as the fallback for good quality.
  EXPECT_EQ(AssetsHelper::ReadAssetUrl(ViewWith({{"9", "x"}}, {{"2", "tablet"}}), screen), "tablet");
  EXPECT_FALSE(AssetsHelper::ReadAssetUrl(ViewWith({}, {}), screen));
}

TEST(KitRecords, ApplicationDataIsFilledOnlyWithTokenAndManifest) {
  ApplicationData data;
  // The manifest is built in place while the token is still unset, to show that one without the
  // other is not enough.
  data.Manifest.emplace(std::vector<AppPlacement>{}, std::vector<std::string>{}, Orientation::Portrait,
                        std::vector<std::string>{}, "id", DeviceTarget::Android, "en-US", "1", "android_18_9");
  EXPECT_FALSE(data.IsFilled());
  data.AppToken = "t";
  EXPECT_TRUE(data.IsFilled());
  EXPECT_EQ(LoaderEvents::ToStringValue(LoaderEvents::LoaderOrigin::NavigationReturnApp), "NavigationReturnApp");
  EXPECT_EQ(LoaderEvents::ToStringValue(LoaderState::Retry), "Retry");
  // A state outside the enumeration throws here, whereas an unknown action type is written as a
  // default keyword.
  EXPECT_THROW(LoaderEvents::ToStringValue(static_cast<LoaderState>(7)), std::out_of_range);

  NavigationFlow flow;
  EXPECT_FALSE(flow.Filled());
  flow.Fill("pack", "graph");
  EXPECT_TRUE(flow.Filled());
  // Events are tied together by the flow id, so two flows must not share one.
  EXPECT_NE(NavigationFlow("p", "g").FlowId(), flow.FlowId());
}

TEST(KitRecords, AViewKindGetsItsTemplate) {
  AssetsGraph graph;
  graph.buttonElement = [] { return std::make_unique<host::Node>("Button"); };
  EXPECT_EQ(graph.ChooseTemplate("button"), &graph.buttonElement);
  // The text template was never set, yet its address is returned: the choice goes by the kind
  // alone, and a caller has to check for an empty template as well as for null. The pointers lead
  // into the graph and are valid only as long as it lives.
  EXPECT_EQ(graph.ChooseTemplate("label"), &graph.textElement);
  EXPECT_EQ(graph.ChooseTemplate("particles"), nullptr);
}

TEST(DefaultLoaderController, GroupsFollowTheStateAndButtonsRaiseTheirEvents) {
  rondix::test::SimulatedHost sim;
  auto& root = sim.scene->AddRoot("Loader");
  // The root stays inactive while the groups and buttons are wired up, so the controller is not
  // activated with its pointers still unset.
  root.SetActive(false);
  auto& loader = root.AddComponent<DefaultLoaderController>();
  // Adds a child node under the root and returns the address of its canvas group, which remains
  // valid because the node belongs to the tree.
  const auto group = [&root](const char* name) {
    return &root.AddChild(std::make_unique<host::Node>(name)).AddComponent<host::ui::CanvasGroup>();
  };
  loader._loaderGroup = group("Loader");
  loader._spinnerGroup = group("Spinner");
  loader._retryButtonGroup = group("Retry");
  loader._cancelButtonGroup = group("Cancel");
  loader._retryButton = &loader._retryButtonGroup->GetNode().AddComponent<host::ui::Button>();
  loader._cancelButton = &loader._cancelButtonGroup->GetNode().AddComponent<host::ui::Button>();
  root.SetActive(true);

  // The handlers capture the counters by reference, so these are declared before the subscriptions
  // and outlive them.
  int retries = 0, cancels = 0;
  auto r = loader.OnRetryClicked().Subscribe([&] { ++retries; });
  auto c = loader.OnCancelClicked().Subscribe([&] { ++cancels; });
  loader.SetVisibilityState(LoaderState::Retry, LoaderEvents::LoaderOrigin::PCHandleSynchroEnd);
  EXPECT_EQ(loader._loaderGroup->alpha(), 1);
  EXPECT_EQ(loader._retryButtonGroup->alpha(), 1);
  EXPECT_EQ(loader._spinnerGroup->alpha(), 0);
  // Whether the loader can be cancelled is set apart from its state, so it is switched on here
  // before the cancel button is pressed.
  loader.SetCancellable(true);
  loader._retryButton->Press();
  loader._cancelButton->Press();
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(cancels, 1);

  loader.SetVisibilityState(LoaderState::Hidden, LoaderEvents::LoaderOrigin::PCHandleSynchroEnd);
  EXPECT_EQ(loader._loaderGroup->alpha(), 0);
  EXPECT_FALSE(loader._loaderGroup->blocksRaycasts()) << "a hidden loader lets touches through";
  loader.SetCancellable(false);
  EXPECT_EQ(loader._cancelButtonGroup->alpha(), 0);
  // Press() reaches the button without a touch, so blocked raycasts cannot explain the silence:
  // the count stays at 1 because the hidden button itself does not answer.
  loader._retryButton->Press();
  EXPECT_EQ(retries, 1) << "a hidden retry button does not answer";
}

TEST(DeviceFamilies, PhonesAndTabletsByTheirPixels) {
  Screen screen;
  // The pixels are those of a phone in the table below, but the target is still Android, and that
  // alone makes the call throw.
  EXPECT_THROW(IosScreenUtils::GetIosDeviceFamily(screen, 1170, 2532), host::InvalidOperation);
  screen.target = DeviceTarget::Ios;
  // The last two rows have the same pixels and differ only in the editor flag: 1536x2048 is
  // ipad_standard with it and iphone_medium without. The screen ratio stays at 18:9 throughout, so
  // in the editor the pixels alone reveal a tablet. The 2224x1668 row is wider than high and still
  // finds its family.
  const struct {
    int width, height;
    bool editor;
    const char* family;
  } cases[] = {
      {1242, 2688, false, "iphone_x_large"},  {828, 1792, false, "iphone_x_large"},
      {1170, 2532, false, "iphone_x_medium"}, {1242, 2208, false, "iphone_large"},
      {750, 1334, false, "iphone_medium"},    {640, 1136, false, "iphone_small"},
      {2048, 2732, true, "ipad_pro_large"},   {2224, 1668, true, "ipad_pro"},
      {1536, 2048, true, "ipad_standard"},    {1536, 2048, false, "iphone_medium"},
  };
  for (const auto& c : cases) {
    screen.editor = c.editor;
    EXPECT_EQ(IosScreenUtils::GetIosDeviceFamily(screen, c.width, c.height), c.family) << c.width << "x" << c.height;
  }
}

TEST(DynamicScreensConstants, UsersServiceFollowsBuildAndCountry) {
  struct Market final : BaseKit::MarketDistributions::IMarketDistributionProvider {
    BaseKit::MarketDistributions::CountryDistribution country;
    BaseKit::MarketDistributions::StoreDistribution GetStoreDistribution() const override { return {}; }
    BaseKit::MarketDistributions::CountryDistribution GetCountryDistribution() const override { return country; }
  };
  const UsersApiHosts hosts{"http://dev", "http://world", "http://cn"};
  Market china{};
  china.country = BaseKit::MarketDistributions::CountryDistribution::China;
  Market world{};
  world.country = BaseKit::MarketDistributions::CountryDistribution::WorldWide;
  // The development flag is looked at before the country: even the Chinese market gets the
  // development host. The country decides only when the flag is off.
  EXPECT_EQ(DynamicScreensConstants::GetUsersApiUrl(true, hosts, china), "http://dev");
  EXPECT_EQ(DynamicScreensConstants::GetUsersApiUrl(false, hosts, china), "http://cn");
  EXPECT_EQ(DynamicScreensConstants::GetUsersApiUrl(false, hosts, world), "http://world");
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
