/*
 * Checks the queue that hands actions from other threads to the main thread, and the filtering of
 * the kit's log. Queued actions wait until the next simulated frame, where they run as one batch
 * on behalf of a single scene object. That object comes from Initialize, which has to run first,
 * and again once the object is disabled. Log listeners capture the printed lines and are removed
 * by id before the vectors they write to go away.
 */
#include "host/core/Log.h"
#include "kits/ads-kit/tools/Debugger.h"
#include "kits/ads-kit/tools/EventExecutor.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace rondix::test {
namespace {

using QUVKits::Tools::EventExecutor;
using Debug = QUVKits::Tools::Debugger::Debugger;

TEST(EventExecutor, RunsQueuedActionsOnTheMainThreadInOrderAndOnlyInTheNextFrame) {
  SimulatedHost sim;
  EventExecutor::Initialize();
  EventExecutor::Initialize();  // a second call while active makes nothing
  int executors = 0;
  // Counts the roots with the executor's name over all scenes, adding one per match, so a second
  // object made by the repeated Initialize would give 2.
  for (auto& scene : host::SceneManager::Get().Scenes())
    for (size_t i = 0; i < scene->RootCount(); ++i) executors += scene->Root(i).Name() == "AdsKitMainThreadExecutor";
  EXPECT_EQ(executors, 1);

  std::vector<int> ran;
  std::thread::id mainThread = std::this_thread::get_id();
  bool allOnMain = true;
  std::atomic<bool> queuedFromBatch = false;
  // Only queues. It is joined before the frame runs, which fixes the order of the two actions and
  // leaves ran to one thread.
  std::thread background([&] {
    EventExecutor::ExecuteInUpdate([&] {
      ran.push_back(1);
      // Queued while the batch runs: it must wait for the next frame.
      std::thread([&] {
        // Queued from yet another thread and joined inside the running action, so the test would
        // hang if the queue stayed locked while a batch runs.
        EventExecutor::ExecuteInUpdate([&] { ran.push_back(3); });
        queuedFromBatch = true;
      }).join();
    });
    EventExecutor::ExecuteInUpdate([&] {
      ran.push_back(2);
      allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    });
  });
  background.join();
  EXPECT_TRUE(ran.empty());
  sim.Frame();
  EXPECT_TRUE(queuedFromBatch);
  // 3 was queued before this frame ended and is still missing, so the batch was fixed when the
  // frame began it.
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  sim.Frame();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(allOnMain);
}

TEST(EventExecutor, AnActionThatRaisesIsLoggedAndTheRestOfItsBatchStillRuns) {
  SimulatedHost sim;
  EventExecutor::Initialize();
  std::vector<std::string> errors;
  int id = host::log::AddListener([&](host::log::Level level, std::string_view line) {
    if (level == host::log::Level::Error) errors.emplace_back(line);
  });
  bool closedRan = false;
  EventExecutor::ExecuteInUpdate([] { throw std::runtime_error("broken callback"); });
  // An empty action is accepted and adds no error of its own; the single error counted below
  // belongs to the exception.
  EventExecutor::ExecuteInUpdate(nullptr);
  EventExecutor::ExecuteInUpdate([&] { closedRan = true; });
  sim.Frame();
  // Removed before the ASSERT, which can leave the test early while the listener still refers to
  // errors.
  host::log::RemoveListener(id);
  EXPECT_TRUE(closedRan);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("[Ads-kit Log] "), std::string::npos);
  EXPECT_NE(errors[0].find("broken callback"), std::string::npos);
}

TEST(EventExecutor, IsMadeAgainAfterItsObjectWasDisabled) {
  SimulatedHost sim;
  EventExecutor::Initialize();
  ASSERT_TRUE(EventExecutor::IsActive());
  // Disabling the object, without destroying it, is enough to make the executor inactive.
  for (auto& scene : host::SceneManager::Get().Scenes())
    for (size_t i = 0; i < scene->RootCount(); ++i)
      if (scene->Root(i).Name() == "AdsKitMainThreadExecutor") scene->Root(i).SetActive(false);
  EXPECT_FALSE(EventExecutor::IsActive());
  // With no active executor a routine is refused with an exception, not dropped in silence.
  EXPECT_THROW(EventExecutor::LaunchRoutine(host::Routine{}), host::InvalidOperation);
  EventExecutor::Initialize();
  EXPECT_TRUE(EventExecutor::IsActive());
}

TEST(AdsKitDebugger, LevelsChooseWhatIsPrintedAndErrorsAlwaysAre) {
  using Level = QUVKits::BaseAds::Setting::LogLevel;
  struct Case {
    Level level;
    bool info, log;
  };
  // NONE prints neither kind, INFO only the first, and LOG both. Errors appear at each level,
  // under the same prefix as ordinary log lines.
  const Case cases[] = {{Level::NONE, false, false}, {Level::INFO, true, false}, {Level::LOG, true, true}};
  auto before = host::log::GetLevel();
  // The host filters by a level of its own, so it is opened to Info here; otherwise a missing line
  // could be the host's doing and not the kit's.
  host::log::SetLevel(host::log::Level::Info);
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    int id = host::log::AddListener([&](host::log::Level, std::string_view line) { lines.emplace_back(line); });
    Debug::SetLogLevel(c.level);
    Debug::Info("i");
    Debug::Log("l");
    Debug::LogError("e");
    host::log::RemoveListener(id);
    auto has = [&](const std::string& text) {
      for (auto& line : lines)
        if (line.find(text) != std::string::npos) return true;
      return false;
    };
    EXPECT_EQ(has("[Ads-kit Info] i"), c.info) << static_cast<int>(c.level);
    EXPECT_EQ(has("[Ads-kit Log] l"), c.log) << static_cast<int>(c.level);
    EXPECT_TRUE(has("[Ads-kit Log] e")) << static_cast<int>(c.level);
  }
  // Both levels are global, so they are put back for the tests that follow.
  Debug::SetLogLevel(Level::NONE);
  host::log::SetLevel(before);
}

}  // namespace
}  // namespace rondix::test
