/*
 * Builds a playable lesson game for tests and records what comes out of it. LessonGame wires a
 * performer to a timer, and the timer to an executor on the simulated host, so a test moves the
 * lesson clock by running frames. Endings and hints arrive through subscriptions made in its
 * constructor, reports through the sender, and tests read them from plain vectors. MakeLesson
 * supplies finished lessons directly, while FixedCatalogue feeds raw pack records to a repository
 * instead.
 */
#pragma once
// The lesson game as the pad scene builds it, on a simulated clock: the clock on a job executor, the performer
// with the real event manager over a sender that keeps the reports it is given, and a record of every end.
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/lessons/LessonPerformerManager.h"
#include "app/lessons/LessonTimer.h"
#include "app/packs/catalogue/CatalogueConfigManager.h"
#include "host/device/DeviceInfo.h"
#include "host/io/Files.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/devices/DeviceModule.h"
#include "kits/event-kit/EventSender.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rondix::test {

using namespace GorrinScripts::Lessons;

// Activity reports stop here, with their kind and content, instead of going to the backend.
class ReportingSender final : public QUV::Kit::EventKit::EventSender {
 public:
  using EventSender::EventSender;
  void SendActivityReportEvent(std::string kind, std::string content) override {
    reports.emplace_back(std::move(kind), std::move(content));
  }
  std::vector<std::pair<std::string, std::string>> reports;
};

struct NoInterstitials final : TreskScripts::Ads::Depreciated::IInterstitialManager {
  // Answers false before returning, so a caller that waits for the ad goes on within the same
  // call.
  void ShowInterstitialIfAppropriate(TreskScripts::Common::ButtonNavigationEnum,
                                     std::function<void(bool)> done) override {
    done(false);
  }
  void ShowForcedInterstitial(TreskScripts::Common::ButtonNavigationEnum, std::function<void(bool)> done) override {
    done(false);
  }
};

struct NoScreens final : LessonScreenManager {};

// A catalogue of given pack records, for the repository.
class FixedCatalogue final : public GorrinScripts::CatalogueConfigManager {
 public:
  explicit FixedCatalogue(std::vector<GorrinScripts::RemoteConfig::PackRaw> packs) : packs(std::move(packs)) {}
  void SetLocalConfig(const std::string&, const std::string&) override {}
  void FallBackToLocalConfig(const std::string&, const std::string&) override {}
  void SetConfig(const std::string&, std::function<void(bool)> callback) override { callback(false); }
  const std::vector<GorrinScripts::RemoteConfig::CategoryRaw>& GetCategoryConfig() const override { return categories; }
  // Hands out the live vector: a test assigns packs and then raises update, and a listener that
  // reads again sees the new records.
  const std::vector<GorrinScripts::RemoteConfig::PackRaw>& GetSamplePackConfig() const override { return packs; }
  host::Event<>& OnConfigUpdate() override { return update; }

  std::vector<GorrinScripts::RemoteConfig::CategoryRaw> categories;
  std::vector<GorrinScripts::RemoteConfig::PackRaw> packs;
  host::Event<> update;
};

struct Ending {
  LessonPtr lesson;
  LessonEndReason endReason;
  LessonFailReason failReason;
  // Asked inside the stop event itself; false means the performer had already let go of the lesson
  // when listeners heard of its end.
  bool loadedWhenHeard;
};

struct LessonGame {
  explicit LessonGame(const std::filesystem::path& home) {
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    host::device::DeviceInfo facts;
    facts.sdkLevel = host::device::DeviceInfo::ReportedSdkLevel;
    host::device::DeviceInfo::Install(facts);
    executor = &sim.anchor->GetNode().AddComponent<QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour>();
    devices = QUV::Kit::BaseKit::Devices::DeviceModule::ProvideDeviceManager();
    sender = std::make_unique<ReportingSender>(sim.anchor, devices.get());
    events = std::make_unique<TreskScripts::Event::EventManagerImpl>(sender.get());
    timer = std::make_unique<LessonTimerImpl>(executor);
    performer =
        std::make_unique<LessonPerformerManagerImpl>(timer.get(), events.get(), &screens, &interstitials, &amplitude);
    // Subscribed before a test can add handlers of its own, which may count endings to tell a
    // first end from a later one.
    stopped = performer->LessonStopped().Subscribe([this](const LessonPtr& lesson, const LessonResult& result) {
      endings.push_back({lesson, result.endReason, result.failReason, performer->IsLessonLoaded()});
    });
    hinted = performer->PrepareNextInput().Subscribe([this](const LessonInputData& hint) { hints.push_back(hint); });
  }
  // The performer was given plain pointers to the timer and the other parts, so it goes first,
  // then the timer while the executor inside sim still exists.
  ~LessonGame() {
    performer.reset();
    timer.reset();
  }

  // Frames of `dt` seconds until `seconds` have passed or the lesson ended.
  void Play(double seconds, double dt = 1.0 / 60) {
    // The tolerance absorbs rounding in the summed t, which could otherwise add a frame. Play(3,
    // 0.25) runs 12 frames, the last from t = 2.75. An ending already recorded means no frame at
    // all, so a test that plays on must clear endings first.
    for (double t = 0; t < seconds - 1e-9 && endings.empty(); t += dt) sim.Frame(dt);
  }
  std::optional<LessonEndReason> EndReason() const {
    return endings.empty() ? std::nullopt : std::optional(endings.back().endReason);
  }

  // Declared first and so destroyed last, after the members that run on it.
  SimulatedHost sim;
  QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour* executor = nullptr;
  std::unique_ptr<QUV::Kit::BaseKit::Devices::DeviceManager> devices;
  std::unique_ptr<ReportingSender> sender;
  std::unique_ptr<TreskScripts::Event::EventManagerImpl> events;
  TreskScripts::Event::AmplitudeSenderImpl amplitude;
  NoScreens screens;
  NoInterstitials interstitials;
  std::unique_ptr<LessonTimerImpl> timer;
  std::unique_ptr<LessonPerformerManagerImpl> performer;
  std::vector<Ending> endings;
  std::vector<LessonInputData> hints;
  host::Subscription stopped, hinted;
};

// Steps are taken as given, neither sorted nor snapped to beats, and the pack id is fixed.
inline LessonPtr MakeLesson(std::vector<LessonStep> steps, float totalTime, std::string id = "lesson_1",
                            int index = 1) {
  auto lesson = std::make_shared<Lesson>();
  lesson->Steps = std::move(steps);
  lesson->LessonId = std::move(id);
  lesson->SamplePackId = "pack";
  lesson->TotalTime = totalTime;
  lesson->Index = index;
  return lesson;
}

}  // namespace rondix::test
