/*
 * Checks the carousel's index arithmetic, then plays the three-slide onboarding on a simulated
 * host, with the analytics sender's pending events as the record of what happened. Start builds
 * the slides from their template, hands over the event manager and only then activates the root.
 * Tests move on by clicks and simulated time.
 */
#include "app/analytics/EventManager.h"
#include "app/root/onboarding/CategorySelection.h"
#include "app/root/onboarding/OnboardingManager.h"
#include "app/root/onboarding/OnboardingTemplate.h"
#include "host/scene/Scene.h"
#include "tests/app/analytics/AnalyticsFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace GorrinScripts::Onboarding;

TEST(LocalOnboarding, CircularIndexWrapsBothWays) {
  struct Case {
    int index, size, expected;
  };
  // An index is brought into 0 to size - 1 from either side: 7 of 5 gives 2, and -6 of 5 gives -6
  // + 10 = 4. A size of 0 has no valid index and must give 0.
  for (const Case c : {Case{-1, 5, 4}, Case{7, 5, 2}, Case{-6, 5, 4}, Case{-5, 5, 0}, Case{3, 0, 0}, Case{-3, 0, 0}})
    EXPECT_EQ(Carousel::CircularIndex(c.index, c.size), c.expected) << c.index << " of " << c.size;
}

struct LocalOnboardingTest : testing::Test {
  rondix::test::AnalyticsFixture analytics;
  TreskScripts::Event::EventManagerImpl events{analytics.sender.get()};

  OnboardingManager& Start() {
    auto [root, manager] = OnboardingTemplate({});
    manager._eventManager = &events;
    // The cast is unchecked and relies on the template putting the category slide at index 1.
    static_cast<CategorySelectionSlide*>(manager._slides[1])->_eventManager = &events;
    analytics.sim.scene->AddRoot(std::move(root)).SetActive(true);
    return manager;
  }
  std::vector<std::string> Types() const {
    std::vector<std::string> out;
    for (const auto& e : analytics.sender->PendingEvents())
      if (*e.Find("event_type")->AsString() != "advertising_id") out.push_back(*e.Find("event_type")->AsString());
    return out;
  }
};

TEST_F(LocalOnboardingTest, ThreeSlidesReportInOrderAndNothingPickedIsEmpty) {
  OnboardingManager& manager = Start();
  manager.ShowFirstSlide();
  analytics.sim.RunFor(0.7);
  // The first two clicks take the index from 0 to 2. The third finds no further slide, so the
  // index stays at 2 and no fourth display event is sent.
  for (int i = 0; i < 3; ++i) {
    manager.OnNextClicked();
    analytics.sim.RunFor(0.7);
  }
  EXPECT_EQ(manager.SlideIndex(), 2);
  EXPECT_EQ(Types(), (std::vector<std::string>{"onboarding_slide_displayed", "onboarding_slide_displayed",
                                               "selected_categories", "onboarding_slide_displayed"}));
  for (const auto& e : analytics.sender->PendingEvents())
    if (*e.Find("event_type")->AsString() == "selected_categories")
      EXPECT_NE(e.Find("value")->AsString()->find("empty"), std::string::npos);
}

TEST_F(LocalOnboardingTest, TheGenresCanBeSetUpAgainInOneProcess) {
  Start();
  Start();  // each genre slide shuffles its own copy of the genres
  analytics.sim.RunFor(0.1);
  CategorySelectionSlide slide;
  EXPECT_THROW(slide.SetCategories({"one"}), host::InvalidOperation);  // no items: a mismatch
}

}  // namespace
