/*
 * Drives the rating manager and its platform requests against the host's in-app review store,
 * whose records show what was prepared and launched, and in which order. A review takes two steps:
 * a request prepares a flow, which the store answers some frames later, and a display launches it.
 * A display may come before the answer and then waits in a routine on the runner component, so
 * these tests advance frames between the calls and the checks. The statistics count a display when
 * it is asked for, not when the store launches it.
 */
#include "app/shell/rating/RatingManager.h"
#include "app/shell/rating/RatingRequestAndroid.h"
#include "app/shell/rating/RatingRequestEditor.h"
#include "host/core/Host.h"
#include "host/scene/Scene.h"
#include "host/sdk/InAppReview.h"
#include "host/ui/Text.h"
#include "kits/base-kit/devices/DeviceManagerImpl.h"
#include "kits/base-kit/utils/Precondition.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace Rating;
using TreskScripts::Rating::RatingManager;
using Kind = host::sdk::InAppReview::Record::Kind;

namespace {

struct Runner final : host::Component {};

// A host with a simulated clock, a scene holding the runner, and statistics over a temporary
// folder. Members are built in the order they are declared: the clock must precede the host that
// takes it, and the store is fetched once the host exists.
struct Fixture {
  // The host owns the clock through the unique pointer it is given; this pointer only serves to
  // advance it.
  host::SimulatedClock* clock = new host::SimulatedClock();
  host::Host host{std::unique_ptr<host::ClockSource>(clock)};
  rondix::test::TempDir home;
  StatisticsImpl stats{home.Path(), "1.0.0"};
  QUV::Kit::BaseKit::Devices::DeviceManagerImpl device{"Test phone", "DE", "de-DE"};
  Runner* runner = nullptr;
  host::sdk::InAppReview& store = host::sdk::InAppReview::Get();
  Fixture() {
    host::SceneManager::Get().Register("Main",
                                       [this](host::Scene& s) { runner = &s.AddRoot("Graph").AddComponent<Runner>(); });
    // Loading runs the lambda above before the constructor ends, so tests can use the runner at
    // once.
    host::SceneManager::Get().LoadNow("Main");
  }
  // Moves time on by a sixtieth of a second before each frame, so that the frame sees the new
  // time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock->Advance(1.0 / 60);
      host.RunFrame();
    }
  }
  std::vector<Kind> Kinds() const {
    std::vector<Kind> out;
    for (auto& r : store.Records()) out.push_back(r.kind);
    return out;
  }
};

}  // namespace

TEST(RatingManager, ADisplayRightAfterTheRequestWaitsForTheStoreThenCounts) {
  Fixture f;
  // With an answer after three frames, the two frames below still find no record, and the ten
  // after them leave room for both the answer and the launch.
  f.store.SetAnswerFrames(3);
  RatingManager manager(&f.stats, f.runner, &f.device);
  manager.RequestReview();
  manager.DisplayReview();
  // Counted at once, whatever the store does later.
  EXPECT_TRUE(f.stats.GetDidDisplayRatingRequestThisSession());
  EXPECT_EQ(f.stats.GetNumRatingRequestDisplayForCurrentAppVersion(), 1);
  f.Frames(2);
  EXPECT_TRUE(f.store.Records().empty());
  f.Frames(10);
  ASSERT_EQ(f.Kinds(), (std::vector<Kind>{Kind::Prepare, Kind::Launch}));
  EXPECT_TRUE(f.store.Records()[1].ok);
  // The launch must use the very flow that the preparation returned, and in a later frame.
  EXPECT_EQ(f.store.Records()[0].flow, f.store.Records()[1].flow);
  EXPECT_GT(f.store.Records()[1].frame, f.store.Records()[0].frame);

  // A second display without a new request waits until one is made.
  manager.DisplayReview();
  f.Frames(20);
  EXPECT_EQ(f.store.Records().size(), 2u);
  manager.RequestReview();
  f.Frames(20);
  EXPECT_EQ(f.Kinds(), (std::vector<Kind>{Kind::Prepare, Kind::Launch, Kind::Prepare, Kind::Launch}));
  // One for each call of DisplayReview; the second request added nothing.
  EXPECT_EQ(f.stats.GetNumRatingRequestDisplayForCurrentAppVersion(), 2);
}

// Uses the Android request directly, because its state is not visible through the manager.
TEST(RatingManager, AFailedPreparationLaunchesNothingUntilTheNextAnswer) {
  Fixture f;
  RatingRequestAndroid request(*f.runner);
  f.store.SetPrepareFails(true);
  request.RequestReview();
  request.DisplayReview();
  f.Frames(5);
  EXPECT_EQ(request.ReviewReady(), LoadReviewState::error);
  EXPECT_EQ(f.Kinds(), std::vector<Kind>{Kind::Prepare});
  f.store.SetPrepareFails(false);
  request.RequestReview();
  f.Frames(2);
  EXPECT_EQ(request.ReviewReady(), LoadReviewState::success);
  request.DisplayReview();
  f.Frames(5);
  EXPECT_EQ(f.Kinds(), (std::vector<Kind>{Kind::Prepare, Kind::Prepare, Kind::Launch}));
  // A launch uses up the prepared flow, so the state goes back to notSet and the next display
  // needs a new request.
  EXPECT_EQ(request.ReviewReady(), LoadReviewState::notSet);
}

TEST(RatingManager, CollaboratorsAreCheckedAndRoutinesStopWithTheirHost) {
  Fixture f;
  using QUV::Kit::BaseKit::Utils::PreconditionError;
  EXPECT_THROW(RatingManager(nullptr, f.runner, &f.device), PreconditionError);
  EXPECT_THROW(RatingManager(&f.stats, nullptr, &f.device), PreconditionError);
  EXPECT_THROW(RatingManager(&f.stats, f.runner, nullptr), PreconditionError);

  RatingManager manager(&f.stats, f.runner, &f.device);
  manager.DisplayReview();  // waits for a request that never comes
  // The routine left waiting by the display above lives on this node and must end with it; the
  // frames that follow let the destruction take effect.
  f.runner->GetNode().Destroy();
  f.Frames(2);
  manager.RequestReview();  // the host is gone: nothing starts
  manager.DisplayReview();
  f.Frames(5);
  EXPECT_TRUE(f.store.Records().empty());
}

// The editor has no store to ask, so a display opens a dialog with one button and leaves the
// store's records empty.
TEST(RatingRequestEditor, ShowsAnInformationDialogInTheWindow) {
  Fixture f;
  RatingRequestEditor editor;
  editor.RequestReview();
  editor.DisplayReview();
  host::Node* dialog = nullptr;
  // The dialog is a root of its own, looked for in every loaded scene so that the test does not
  // depend on which one holds it.
  for (auto& scene : host::SceneManager::Get().Scenes())
    if (auto* root = scene->FindRoot("Dialog")) dialog = root;
  ASSERT_NE(dialog, nullptr);
  auto text = [&](const char* name) {
    return dialog->FindDeep(name)->GetComponentInChildren<host::ui::Text>()->text();
  };
  EXPECT_EQ(text("DialogTitle"), "Rating");
  EXPECT_EQ(text("DialogMessage"), "Native rating popup should display on device");
  EXPECT_EQ(text("DialogConfirm"), "OK");
  EXPECT_EQ(dialog->FindDeep("DialogCancel"), nullptr);
  EXPECT_TRUE(f.store.Records().empty());
  // Closed before the host goes: an open dialog does not survive its host's teardown.
  dialog->Destroy();
  f.Frames(1);
}
