/*
 * Takes the review store through a request and its launches, a forced failure and the cap on its
 * records, with RunFrame delivering the answers.
 */
#include "host/core/Host.h"
#include "host/sdk/InAppReview.h"

#include <gtest/gtest.h>

using host::sdk::InAppReview;

TEST(InAppReview, AnswersOnALaterFrameAndLaunchesEachFlowOnce) {
  host::Host host(std::make_unique<host::SimulatedClock>());
  auto& store = InAppReview::Get();
  std::optional<InAppReview::ReviewInfo> flow;
  store.RequestReviewFlow([&](auto info, const std::string&) { flow = info; });
  EXPECT_FALSE(flow);
  host.RunFrame();
  ASSERT_TRUE(flow);
  std::vector<bool> launches;
  store.LaunchReviewFlow(*flow, [&](bool ok) { launches.push_back(ok); });
  store.LaunchReviewFlow(*flow, [&](bool ok) { launches.push_back(ok); });
  store.LaunchReviewFlow({999}, [&](bool ok) { launches.push_back(ok); });
  host.RunFrame();
  // Answers come in call order: the flow's first launch succeeds, while its repeat and the id 999,
  // which no request here handed out, get false.
  EXPECT_EQ(launches, (std::vector<bool>{true, false, false}));

  store.SetPrepareFails(true);
  std::string error;
  bool answered = false;
  store.RequestReviewFlow([&](auto info, const std::string& e) {
    answered = !info;
    error = e;
  });
  host.RunFrame();
  EXPECT_TRUE(answered);
  EXPECT_FALSE(error.empty());

  // An empty callback is accepted, and five requests beyond the cap must leave exactly MaxRecords
  // entries.
  for (size_t i = 0; i < InAppReview::MaxRecords + 5; ++i) store.RequestReviewFlow({});
  host.RunFrame();
  EXPECT_EQ(store.Records().size(), InAppReview::MaxRecords);
}
