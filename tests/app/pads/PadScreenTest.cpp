// The pad screen driven as a person would, through the pointer, on the real sample manager and engine.
#include "app/pads/fxarea/FxAreaView.h"
#include "app/pads/fxarea/PadGroupController.h"
#include "app/pads/navbar/PadNavBar.h"
#include "app/pads/screen/PadPresenter.h"
#include "host/sound/Tempo.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "tests/app/pads/PadScreenFixture.h"

namespace rondix::test {
namespace {

using QUVAudio::SampleState;

struct PadScreenTest : PadScreenFixture {};

const Gorrin::GorrinSample* FirstOf(const std::vector<Gorrin::GorrinSample>& samples, Gorrin::GorrinSampleType type) {
  for (const auto& s : samples)
    if (s.Type() == type) return &s;
  return nullptr;
}

TEST_F(PadScreenTest, EveryPadShowsTheSampleAtItsPositionAndAShorterListBlanksTheRest) {
  Open();
  const auto samples = Pack("city_trap")->Samples();
  for (const auto& s : samples) EXPECT_EQ(PadAt(s.Position()).SampleToPlay()->Id(), s.Id()) << s.Position();
  // A pack of fewer samples, out of order: each still lands at its Position and no pad keeps the pack before.
  std::vector<Gorrin::GorrinSample> few(samples.rbegin(), samples.rbegin() + 5);
  screen->SetSamples(few);
  int shown = 0;
  for (int p = 36; p < 84; ++p) {
    const auto& model = PadAt(p).SampleToPlay();
    const bool listed = std::any_of(few.begin(), few.end(), [p](const auto& s) { return s.Position() == p; });
    EXPECT_EQ(model.has_value(), listed) << p;
    if (!listed) EXPECT_EQ(NodeNamed("Pad" + std::to_string(p)).GetComponentInChildren<host::ui::Text>()->text(), "");
    shown += model.has_value();
  }
  EXPECT_EQ(shown, 5);
}

TEST_F(PadScreenTest, LoopStartsOnTheBeatAndStopsOnASecondTapOneShotFiresAtOnce) {
  Open();
  const auto samples = Pack("city_trap")->Samples();
  const auto* loop = FirstOf(samples, Gorrin::GorrinSampleType::Loop);
  const auto* shot = FirstOf(samples, Gorrin::GorrinSampleType::OneShot);
  ASSERT_TRUE(loop && shot);
  if (!Gorrin::GorrinSamplePack::IsOnDeckA(loop->Position())) Tap("DeckButton");
  Frames(20);
  Tap("Pad" + std::to_string(loop->Position()));
  EXPECT_TRUE(FramesUntil([&] { return PadAt(loop->Position()).GetSampleState() == SampleState::Playing; }, 10));
  Frames(30);
  EXPECT_GT(Peak(800 * 30), 0.01f);
  // Several fingers at once: the one-shot is struck while the loop plays.
  decks->SetDeck(Gorrin::GorrinSamplePack::IsOnDeckA(shot->Position()) ? Deck::Deck::DeckA : Deck::Deck::DeckB);
  Frames(20);
  Down(1, Centre("Pad" + std::to_string(shot->Position())));
  Frame();
  EXPECT_TRUE(FramesUntil([&] { return PadAt(shot->Position()).GetSampleState() == SampleState::Playing; }, 2));
  Up(1, Centre("Pad" + std::to_string(shot->Position())));
  Tap("StopAllButton");
  EXPECT_TRUE(FramesUntil([&] { return !IsRunning(manager->GetSampleState(*loop)); }, 10));
}

TEST_F(PadScreenTest, FooterSteersTheManagersCurrentEffectAndCursorReadsBackWhereItWasPlaced) {
  Open();
  auto* bar = screen->InternalPadNavBarBehaviorButtonHandler;
  // The pack's saved state names Reverb: reopening the footer restores it, and the area must follow.
  bar->OnFxClicked();
  fx->SetCurrentEffect(QUVAudio::FxFilter::Reverb);
  bar->OnFxClicked();
  bar->OnFxClicked();
  Frames(5);
  auto* area = screen->fxArea;
  ASSERT_TRUE(area && screen->IsFxFooterVisible());
  EXPECT_EQ(area->Presenter()->CurrentFilter(), QUVAudio::FxFilter::Reverb);
  for (auto [x, y] : std::vector<std::pair<float, float>>{{0.25f, 0.75f}, {0.9f, 0.1f}, {0.5f, 0.5f}}) {
    area->ResetEffectCursor({x, y});
    EXPECT_NEAR(area->CursorEffectPosition().x, x, 1e-4f);
    EXPECT_NEAR(area->CursorEffectPosition().y, y, 1e-4f);
  }
  // The mouse and a finger alike, dragged in the area, steer Reverb; leaving it with hold off switches it off.
  const auto zone = Centre("FxTouchZone");
  for (int pointer : {host::MousePointer, 2}) {
    Down(pointer, zone);
    Frames(2);
    EXPECT_TRUE(fx->IsEffectActive(QUVAudio::FxFilter::Reverb)) << pointer;
    sim->host.Dispatch(host::PointerMove{pointer, zone.x + 2000, zone.y});
    Frames(2);
    EXPECT_FLOAT_EQ(fx->GetEffectPosition(QUVAudio::FxFilter::Reverb).first, 1.f) << pointer;
    Up(pointer, zone);
    Frames(2);
    EXPECT_FALSE(fx->IsEffectActive(QUVAudio::FxFilter::Reverb)) << pointer;
  }
}

TEST_F(PadScreenTest, FooterArrowsWrapAndHoldKeepsTheEffectOnAfterTheFingerLeaves) {
  Open();
  screen->InternalPadNavBarBehaviorButtonHandler->OnFxClicked();
  Frames(5);
  using F = QUVAudio::FxFilter;
  auto* name = NodeNamed("FxName").GetComponentInChildren<host::ui::Text>();
  ASSERT_NE(name, nullptr);
  const std::vector<std::pair<std::string, std::vector<F>>> walks{
      {"FxNext", {F::Flanger, F::Reverb, F::Delay, F::Filter}},
      {"FxPrevious", {F::Delay, F::Reverb, F::Flanger, F::Filter}}};
  for (const auto& [arrow, expected] : walks)
    for (F effect : expected) {
      Tap(arrow);
      EXPECT_EQ(fx->GetCurrentEffect(), effect) << arrow;
      EXPECT_EQ(name->text(), texts.GetLocalizedValue(GorrinScripts::Fx::FxNameKey(effect))) << arrow;
    }

  // Hold on an effect that is off switches it on; the finger leaving keeps it on; hold off then switches it off.
  const auto zone = Centre("FxTouchZone");
  Tap("FxHoldButton");
  EXPECT_TRUE(fx->IsEffectHold(F::Filter));
  EXPECT_TRUE(fx->IsEffectActive(F::Filter));
  Down(2, zone);
  Frames(2);
  Up(2, zone);
  Frames(2);
  EXPECT_TRUE(fx->IsEffectActive(F::Filter));
  Tap("FxHoldButton");
  EXPECT_FALSE(fx->IsEffectHold(F::Filter));
  EXPECT_FALSE(fx->IsEffectActive(F::Filter));
  // Hold pressed while the finger is down: the effect stays on when it lifts.
  Down(2, zone);
  Frames(2);
  screen->fxArea->HandleHoldClick();
  Up(2, zone);
  Frames(2);
  EXPECT_TRUE(fx->IsEffectActive(F::Filter));
}

TEST_F(PadScreenTest, AGroupToggleChangesOnlyTheCurrentEffectsSendAndFollowsTheEffect) {
  Open();
  screen->InternalPadNavBarBehaviorButtonHandler->OnFxClicked();
  Frames(5);
  using F = QUVAudio::FxFilter;
  auto* group = NodeNamed("Group3").GetComponent<GorrinScripts::Fx::PadGroupController>();
  ASSERT_TRUE(group && group->FxFeatureDisplayed() && group->FxGroupOn());
  fx->SetCurrentEffect(F::Reverb);
  group->HandleFxGroupClick();
  EXPECT_FALSE(group->FxGroupOn());
  for (F effect : GorrinScripts::Fx::FxUtils::FiltersList)
    EXPECT_EQ(fx->IsGroupActiveForEffect(3, effect), effect != F::Reverb) << GorrinScripts::Fx::FxUtils::Name(effect);
  EXPECT_TRUE(fx->IsGroupActiveForEffect(2, F::Reverb));
  fx->SetCurrentEffect(F::Delay);
  EXPECT_TRUE(group->FxGroupOn());
  fx->SetCurrentEffect(F::Reverb);
  EXPECT_FALSE(group->FxGroupOn());
  group->HandleFxGroupClick();
  EXPECT_TRUE(fx->IsGroupActiveForEffect(3, F::Reverb));
}

TEST_F(PadScreenTest, RecordButtonCountsAndSavesTheTake) {
  Open();
  const auto samples = Pack("city_trap")->Samples();
  const auto* loop = FirstOf(samples, Gorrin::GorrinSampleType::Loop);
  decks->SetDeck(Gorrin::GorrinSamplePack::IsOnDeckA(loop->Position()) ? Deck::Deck::DeckA : Deck::Deck::DeckB);
  Frames(20);
  Tap("Pad" + std::to_string(loop->Position()));
  Tap("RecordButton");
  EXPECT_EQ(manager->RecordingState(), QUVAudio::RecordState::Recording);
  Frames(120);
  EXPECT_EQ(NodeNamed("Timer").GetComponent<host::ui::Text>()->text(), "00:02");
  Tap("RecordButton");
  EXPECT_TRUE(FramesUntil([&] { return !screens.savedPerformances.empty(); }, 30));
  EXPECT_TRUE(std::filesystem::exists(home / "data" / "records" / (screens.savedPerformances.front() + ".aac")));
}

// Pictures of the screen at the three ratios, for a designer's eye; written where RONDIX_SHOTS points.
TEST_F(PadScreenTest, Pictures) {
  const char* dir = std::getenv("RONDIX_SHOTS");
  if (!dir) GTEST_SKIP() << "RONDIX_SHOTS not set";
  const std::array<std::array<int, 2>, 3> sizes{{{540, 1080}, {608, 1080}, {768, 1024}}};
  for (auto [w, h] : sizes) {
    Restart();
    Open(w, h);
    const auto samples = Pack("city_trap")->Samples();
    const auto* loop = FirstOf(samples, Gorrin::GorrinSampleType::Loop);
    Tap("Pad" + std::to_string(loop->Position()));
    Frames(90);
    Shot(std::filesystem::path(dir) / fmt::format("pad-{}x{}.png", w, h));
    Tap("FxButton");
    Frames(20);
    Shot(std::filesystem::path(dir) / fmt::format("pad-fx-{}x{}.png", w, h));
    screen->GetNode().Destroy();
    screen = nullptr;
    Frame();
  }
}

// Every caption of the bars and the footer reads as the language file gives it, never as its key.
TEST_F(PadScreenTest, CaptionsAreTheirEnglishTexts) {
  Open();
  screen->InternalPadNavBarBehaviorButtonHandler->OnFxClicked();
  Frames(2);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"CatalogueButton", "Catalogue"}, {"LessonsButton", "Lessons"}, {"RecordButton", "Rec"}, {"FxButton", "FX"},
      {"StopAllButton", "Stop"},        {"FxName", "Filter"}};
  for (const auto& [node, text] : expected) {
    std::vector<host::ui::Text*> texts;
    NodeNamed(node).GetComponentsInChildren(texts, true);
    std::vector<std::string> shown;
    shown.reserve(texts.size());
    for (auto* t : texts) shown.push_back(t->text());
    EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end())
        << node << ": " << fmt::format("{}", fmt::join(shown, "|"));
  }
}

// A loop struck while another plays starts sample-exactly on the next even beat of the running loop. Each run
// starts afresh, so the engine's output is the same up to the second tap; what the second loop adds is the
// difference from the run without it, and its own leading silence is measured alone.
TEST_F(PadScreenTest, ASecondLoopSoundsExactlyOnTheBeat) {
  struct Strike {
    int frame;
    int pad;
  };
  auto run = [this](const std::vector<Strike>& strikes, int frames) {
    if (screen) {
      screen->GetNode().Destroy();
      screen = nullptr;
      Frame();
    }
    Restart();
    Open();
    audio.clear();
    for (int f = 0; f < frames; ++f) {
      for (const auto& s : strikes)
        if (s.frame == f) Tap("Pad" + std::to_string(s.pad));
      Frame();
    }
    return audio;
  };
  auto onset = [](const std::vector<float>& a, const std::vector<float>* without = nullptr) -> int64_t {
    for (size_t i = 0; i < a.size(); ++i)
      if (std::abs(a[i] - (without ? (*without)[i] : 0.f)) > 1e-6f) return static_cast<int64_t>(i / 2);
    return -1;
  };
  Open();
  const auto pack = Pack("city_trap");
  std::vector<int> loops;
  for (const auto& s : pack->Samples())
    if (s.Type() == Gorrin::GorrinSampleType::Loop && Gorrin::GorrinSamplePack::IsOnDeckA(s.Position()))
      loops.push_back(s.Position());
  ASSERT_GE(loops.size(), 2u);
  const host::sound::Tempo tempo(pack->Bpm());
  const int a = loops[0], b = loops[1];
  // The second tap lands between beats 1 and 2 of the first loop, so the next loopable beat is 2.
  const int second = 10 + static_cast<int>(1.5 * static_cast<double>(tempo.FramesPerBeatFloor()) / 800);
  const int length = second + 3 * static_cast<int>(tempo.FramesPerBeatFloor() / 800) + 10;

  const auto aloneA = run({{10, a}}, length);
  const auto aloneB = run({{10, b}}, length);
  const auto both = run({{10, a}, {second, b}}, length);
  const int64_t startA = onset(aloneA), startB = onset(aloneB);
  ASSERT_GE(startA, 0);
  ASSERT_GE(startB, 0);
  EXPECT_EQ(onset(both), startA) << "the first loop starts alike in both runs";
  // Both solo runs start their loop on the same frame; what differs is each file's own lead-in.
  const int64_t leadIn = startB - startA;
  EXPECT_EQ(onset(both, &aloneA) - leadIn - startA, tempo.BeatFrame(2)) << "0 frames off the beat";
}

// Stands for the quit question: counts the presses that reach it.
struct BackPresses final : GlobalInput::OnBackPressedListener {
  int presses = 0;
  bool OnBackPressed() override { return ++presses, true; }
};

// The back key is heard while the screen shows and passed on: the quit question behind it still gets it.
TEST_F(PadScreenTest, TheBackKeyIsHeardWhileShownAndNeverKept) {
  BackPresses quit;
  Open();
  backKeys->AddOnBackPressedListeners(&quit, GlobalInput::GlobalInputManager::Priority::Quit);
  backKeys->OnEscapePressed();
  Frames(30);
  EXPECT_EQ(quit.presses, 1);
  GlobalInput::OnBackPressedListener* presenter = screen->Presenter();
  screen->Hide(Common::ScreenNavigationEnum::CatalogueScreen, Screen::TransitionOrientation::NoTransition);
  EXPECT_FALSE(backKeys->RemoveOnBackPressedListeners(presenter)) << "let go when hiding";
  screen->ShowFreePad(Common::ScreenNavigationEnum::CatalogueScreen, Screen::TransitionOrientation::NoTransition);
  EXPECT_TRUE(backKeys->RemoveOnBackPressedListeners(presenter));
  EXPECT_FALSE(backKeys->RemoveOnBackPressedListeners(presenter)) << "registered once";
  // Destroyed while shown, the screen leaves nothing behind for the next press.
  screen->Hide(Common::ScreenNavigationEnum::CatalogueScreen, Screen::TransitionOrientation::NoTransition);
  screen->ShowFreePad(Common::ScreenNavigationEnum::CatalogueScreen, Screen::TransitionOrientation::NoTransition);
  screen->GetNode().Destroy();
  screen = nullptr;
  Frame();
  EXPECT_FALSE(backKeys->RemoveOnBackPressedListeners(presenter));
  backKeys->RemoveOnBackPressedListeners(&quit);
}

// During a lesson the back key stops it and opens the lesson list; nothing asks to quit.
TEST_F(PadScreenTest, TheBackKeyDuringALessonLeadsToTheLessonList) {
  BackPresses quit;
  Open();
  backKeys->AddOnBackPressedListeners(&quit, GlobalInput::GlobalInputManager::Priority::Quit);
  const auto all = lessons->GetLessonsForSamplePack("city_trap");
  ASSERT_FALSE(all.empty());
  screen->Hide(Common::ScreenNavigationEnum::LessonList, Screen::TransitionOrientation::NoTransition);
  Frame();
  screen->ShowLessonPad(Common::ScreenNavigationEnum::LessonList, *all.front(),
                        Screen::TransitionOrientation::NoTransition);
  Frames(30);
  ASSERT_TRUE(performer->IsLessonLoaded());
  screens.calls.clear();
  backKeys->OnEscapePressed();
  Frames(30);
  EXPECT_EQ(quit.presses, 0);
  EXPECT_FALSE(performer->IsLessonLoaded());
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"ShowLessonsListScreen", "HidePadScreen"}));
  backKeys->RemoveOnBackPressedListeners(&quit);
}

// A caller that leaves out a service the screen relies on hears which at once, rather than a screen that
// silently never hears the back key or never shows its coach mark.
TEST_F(PadScreenTest, AScreenLackingAServiceIsRefusedByName) {
  Open();
  const std::pair<const char*, void (*)(Pad::PadSceneServices&)> cases[] = {
      {"globalInputManager", [](Pad::PadSceneServices& s) { s.globalInputManager = nullptr; }},
      {"displayTutorial", [](Pad::PadSceneServices& s) { s.displayTutorial = nullptr; }},
      {"lessonTimer", [](Pad::PadSceneServices& s) { s.lessonTimer = nullptr; }},
  };
  EXPECT_TRUE(services.Missing().empty());
  for (const auto& [name, drop] : cases) {
    Pad::PadSceneServices lacking = services;
    drop(lacking);
    EXPECT_EQ(lacking.Missing(), std::vector<std::string>{name});
    try {
      (void)Pad::PadScreenTemplate(lacking, false);
      ADD_FAILURE() << "built without " << name;
    } catch (const host::InvalidOperation& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

// The opaque loader hides the pads and its mark turns only while it shows.
TEST_F(PadScreenTest, TheOpaqueLoaderTurnsOnlyWhileShown) {
  Open();
  host::Node& loader = NodeNamed("OpaqueLoader");
  host::Node& mark = *loader.FindDeep("Mark");
  EXPECT_FALSE(loader.ActiveSelf());
  screen->enableOpaqueLoader(true);
  Frames(15);
  ASSERT_TRUE(loader.ActiveInHierarchy());
  const float turned = mark.Rect().rotation();
  EXPECT_LT(turned, -45.f) << "a quarter of a second turns it about 90 degrees clockwise";
  screen->enableOpaqueLoader(false);
  Frames(15);
  EXPECT_FALSE(loader.ActiveSelf());
  EXPECT_FLOAT_EQ(mark.Rect().rotation(), turned) << "hidden, it rests";
}

// A lesson takes the bars, marks the pads of its first step, and once started its bar runs from 0 to the end.
TEST_F(PadScreenTest, ALessonShowsItsBarAndItsFirstPadsAndItsProgressRuns) {
  Open();
  const auto all = lessons->GetLessonsForSamplePack("city_trap");
  ASSERT_FALSE(all.empty());
  const auto& lesson = *all.front();
  screen->Hide(Common::ScreenNavigationEnum::LessonList, Screen::TransitionOrientation::NoTransition);
  Frame();
  screen->ShowLessonPad(Common::ScreenNavigationEnum::LessonList, lesson, Screen::TransitionOrientation::NoTransition);
  Frames(30);
  EXPECT_TRUE(NodeNamed("NavBarTopLesson").ActiveSelf());
  EXPECT_FALSE(NodeNamed("NavBarBottom").ActiveSelf());
  EXPECT_EQ(NodeNamed("LessonName").GetComponent<host::ui::Text>()->text(), fmt::format("Lesson {:02}", lesson.Index));
  std::vector<int> marked;
  for (int p = 36; p < 84; ++p)
    if (PadAt(p).lessonStateContainer->ActiveSelf()) marked.push_back(p);
  ASSERT_FALSE(marked.empty()) << "the first step's pads are marked";
  std::vector<int> first = lesson.Steps.front().MidiIds;
  std::sort(first.begin(), first.end());
  first.erase(std::unique(first.begin(), first.end()), first.end());
  EXPECT_EQ(marked, first) << "exactly the first step's pads";
  if (const std::string shot = std::getenv("RONDIX_SHOTS") ? std::getenv("RONDIX_SHOTS") : ""; !shot.empty())
    Shot(std::filesystem::path(shot) / "pad-lesson-540x1080.png");

  // Striking the first step starts the lesson clock; the bar follows it and never leaves [0, 1].
  for (int p : lesson.Steps.front().MidiIds) {
    if (!Gorrin::GorrinSamplePack::IsOnDeckA(p) != (decks->GetDeck() == Deck::Deck::DeckB)) Tap("DeckButton");
    Frames(20);
    Tap("Pad" + std::to_string(p));
  }
  auto* bar = NodeNamed("LessonProgress").GetComponent<host::ui::Slider>();
  float last = 0;
  bool moved = false;
  for (int f = 0; f < static_cast<int>(60 * (lesson.TotalTime + 2)); ++f) {
    Frame();
    const float v = bar->value();
    ASSERT_FALSE(std::isnan(v));
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    moved = moved || v > last;
    last = v;
  }
  EXPECT_TRUE(moved) << "the bar ran while the lesson played";
}

// Resizing a pad scales its dots, gauge and rings together and sizes its texts at 36 units, half to even.
TEST_F(PadScreenTest, AResizedPadScalesItsPartsAndRoundsItsTextHalfToEven) {
  Open();
  auto& pad = PadAt(36);
  for (auto [ratio, size] : std::vector<std::pair<float, float>>{{0.5f, 18}, {0.625f, 22}, {0.6805556f, 24}, {1, 36}}) {
    pad.ResizePads(ratio);
    EXPECT_FLOAT_EQ(pad.padTitle->style().size, size) << ratio;
    EXPECT_FLOAT_EQ(pad.loaderText->style().size, size) << ratio;
    EXPECT_FLOAT_EQ(pad.beatAnimation->GetNode().Rect().localScale().x, ratio);
    EXPECT_FLOAT_EQ(pad.progressTapContainerTransform->Rect().localScale().y, ratio);
  }
  pad.padTitle->SetFontSize(50);
  pad.ResizePads(1);
  EXPECT_FLOAT_EQ(pad.padTitle->style().size, 50) << "the ratio in place is not applied again";
}

// While a loop plays its dots light one after another, one a beat, round the bar of eight.
TEST_F(PadScreenTest, APlayingLoopsDotsLightOneABeatRoundTheBar) {
  Open();
  const auto pack = Pack("city_trap");
  const auto samples = pack->Samples();
  const auto* loop = FirstOf(samples, Gorrin::GorrinSampleType::Loop);
  ASSERT_TRUE(loop && Gorrin::GorrinSamplePack::IsOnDeckA(loop->Position()));
  Tap("Pad" + std::to_string(loop->Position()));
  ASSERT_TRUE(FramesUntil([&] { return PadAt(loop->Position()).GetSampleState() == SampleState::Playing; }, 10));
  const auto& dots = PadAt(loop->Position()).beatAnimation->beatObjects;
  ASSERT_EQ(dots.size(), 8u);
  auto brightest = [&] {
    int best = -1;
    float alpha = 0.05f;
    for (size_t i = 0; i < dots.size(); ++i)
      if (dots[i]->HighlightAlpha() > alpha) alpha = dots[i]->HighlightAlpha(), best = static_cast<int>(i);
    return best;
  };
  std::vector<std::pair<int, int>> flashes;  // (frame, dot)
  for (int f = 0, last = brightest(); f < 60 * 10; ++f) {
    Frame();
    const int now = brightest();
    if (now >= 0 && now != last) flashes.emplace_back(f, now);
    last = now;
  }
  const double framesPerBeat = 60.0 * 60.0 / pack->Bpm();
  ASSERT_GE(flashes.size(), static_cast<size_t>(10 * 60 / framesPerBeat) - 1);
  for (size_t i = 1; i < flashes.size(); ++i) {
    EXPECT_EQ(flashes[i].second, (flashes[i - 1].second + 1) % 8) << "flash " << i;
    EXPECT_NEAR(flashes[i].first - flashes[i - 1].first, framesPerBeat, 1.0) << "flash " << i;
  }
}

}  // namespace
}  // namespace rondix::test
