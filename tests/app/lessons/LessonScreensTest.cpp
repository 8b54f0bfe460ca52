// The lesson list, the result and the invitation on a simulated host, over the real lesson game, repository and
// progress file, with a pack of five lessons or a pack without any.
#include "app/catalogue/screen/BottomTabBar.h"
#include "app/lessons/LessonRepository.h"
#include "app/lessons/score/LessonScoreManager.h"
#include "app/lessons/score/LessonScoreStorage.h"
#include "app/lessons/screens/IncentivePopupBehaviour.h"
#include "app/lessons/screens/LessonListScreen.h"
#include "app/lessons/screens/LessonResultScreenBehaviour.h"
#include "app/lessons/screens/PadPreviewView.h"
#include "app/shell/discovery/FeatureDiscoveryManager.h"
#include "host/core/Log.h"
#include "host/render/Surface.h"
#include "host/ui/Animator.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/Text.h"
#include "host/ui/Ui.h"
#include "kits/base-kit/InstallationIdProvider.h"
#include "kits/localization-kit/LocalizationManager.h"
#include "tests/app/lessons/LessonFixture.h"
#include "tests/app/lessons/LessonScreenStandIns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace rondix::test;
using namespace GorrinScripts::RemoteConfig;
using GorrinScripts::Lessons::ListScreen::LessonViewState;
using TreskScripts::Lessons::ListScreen::LessonListItemViewBehaviour;
using TreskScripts::Lessons::ListScreen::LessonListScreen;
using TreskScripts::Screen::ScreenNavigationEnum;
using TreskScripts::Screen::TransitionOrientation;

namespace {

// Builds a pack whose lessons are alike except for their ids, numbered from 1: PackOf(5) gives
// night_drive_1 to night_drive_5, each with a single step holding a single input.
PackRaw PackOf(int lessons) {
  PackRaw pack;
  pack.id = "night_drive";
  pack.bpm = 120;
  std::vector<LessonRaw> raw;
  for (int i = 1; i <= lessons; ++i)
    raw.push_back({"night_drive_" + std::to_string(i), "night_drive", 8,
                   std::vector<LessonStepRaw>{LessonStepRaw{std::vector<LessonStepInputRaw>{{36, true}}, 0}}});
  // With zero lessons the field is left untouched instead of being set to an empty list, so the
  // pack carries no lessons entry at all.
  if (lessons) pack.lessons = raw;
  return pack;
}

// Searches depth first and returns the first match, or null. The starting node's own name is not
// tested. A child's whole subtree is searched before its next sibling, so with duplicate names the
// earlier branch wins.
host::Node* Deep(const host::Node& node, std::string_view name) {
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    host::Node& child = node.Child(i);
    if (child.Name() == name) return &child;
    if (auto* found = Deep(child, name)) return found;
  }
  return nullptr;
}

// Appends the rows that can be seen: ActiveInHierarchy leaves out a pooled view that is switched
// off itself or sits below an inactive parent. The order is that of the tree, not of the screen.
void Collect(host::Node& node, std::vector<LessonListItemViewBehaviour*>& rows) {
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    host::Node& child = node.Child(i);
    if (child.ActiveInHierarchy() && child.Name().starts_with("Lesson:"))
      rows.push_back(child.GetComponent<LessonListItemViewBehaviour>());
    Collect(child, rows);
  }
}

// Wires the real lesson parts to the test doubles and puts the list screen in a simulated scene.
// Members are built in the order they are declared, not the order of the initialiser list, so a
// member that uses another must stand below it. The lambdas and service pointers refer to this
// very object, so it must not be copied or moved.
struct ListFixture {
  explicit ListFixture(int lessons)
      : game(home.Path()),
        catalogue({PackOf(lessons)}),
        repository(&catalogue),
        scores(std::make_unique<GorrinScripts::Score::LessonScoreStorageFile>("v1")) {
    // The shipped English texts, as the application's assets hold them.
    host::io::WriteFileAtomic(home / "assets" / "i18n" / "en.json",
                              host::io::ReadFile(SourceDir() / "content" / "i18n" / "en.json"));
    // Kept after the text file has been written, so that the texts are already in place when the
    // manager is set up.
    QUV::Kit::LocalizationKit::LocalizationManager::InitInstance(false);
    // The window gets its tablet size before any template is built or laid out.
    if (tablet) game.sim.host.SetScreen({768, 1024, 160, 0, 0, 768, 1024});
    // Events go nowhere: the address is closed, and the sender keeps them for later.
    game.sender->Initialize(installation.get(), false, false, "key", "http://127.0.0.1:9/ev", "x-app-key", "");
    // The id matches the one in PackOf. The screens take the current pack from the sample manager
    // and its lessons from the repository, so the two must agree on it.
    samples.pack = std::make_shared<Gorrin::GorrinSamplePack>("night_drive", "Night Drive", "Rondix",
                                                              std::vector<Gorrin::GorrinSample>{}, 120, true,
                                                              Gorrin::PackFilesIdContainer{});
    // The services hold plain pointers to members of this fixture and own none of them. They are
    // filled in before the list template is built from them.
    services.lessonPerformerManager = game.performer.get();
    services.lessonRepository = &repository;
    services.lessonScoreManager = &scores;
    services.sampleManager = &samples;
    services.previewManager = &preview;
    services.screenManager = &screens;
    services.eventManager = game.events.get();
    services.amplitudeSender = &game.amplitude;
    services.interstitialManager = &game.interstitials;
    services.bannerManager = &banner;
    services.localizationManager = QUV::Kit::LocalizationKit::LocalizationManager::Instance();
    services.featureDiscoveryManager = &discovery;
    services.dismissCoachMark = [this] { ++coachMarksDismissed; };
    // Stores the flag of each result sound, true for a win, so a test sees both that a sound was
    // asked for and which one.
    services.playResultSound = [this](bool win) { sounds.push_back(win); };
    // Holds one listener at a time; a later registration replaces the earlier. The returned
    // function is the way to unregister, and running it empties back, which lets a test see
    // whether the back key is still claimed.
    services.addBackListener = [this](std::function<bool()> listener) {
      back = std::move(listener);
      return std::function<void()>([this] { back = nullptr; });
    };
    list =
        Add(TreskScripts::Lessons::ListScreen::LessonListTemplate(services, tablet)).GetComponent<LessonListScreen>();
    game.sim.Frame();
  }
  // The scene takes ownership and the returned reference stays the caller's handle. The node is
  // activated here, so a template may arrive inactive.
  host::Node& Add(host::NodePtr built) {
    auto& node = game.sim.scene->AddRoot(std::move(built));
    node.SetActive(true);
    return node;
  }

  void Show() {
    list->Show(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
    // The first layout of a shown screen comes at the end of its frame; the rows take its size a frame later.
    game.sim.Frame();
    game.sim.Frame();
  }
  // The rows on screen, top first (the pool hands out views in any order).
  std::vector<LessonListItemViewBehaviour*> Rows() const {
    std::vector<LessonListItemViewBehaviour*> rows;
    Collect(list->GetNode(), rows);
    // Sorts by falling y, since a higher row has the larger anchored y: rows at -10, -110 and -60
    // come out as -10, -60, -110. Index 0 is then the first lesson.
    std::ranges::sort(rows, std::greater{}, [](auto* row) { return row->GetNode().Rect().anchoredPosition().y; });
    return rows;
  }
  // A finger down and up at the centre of what the screen shows under that name.
  void Tap(const std::string& target) {
    auto node = host::ui::Ui::Get().FindTarget(target);
    // A failed assertion leaves only this helper, not the test that called it; the test goes on
    // without the tap.
    ASSERT_TRUE(node) << target;
    float x = node->rect.x + node->rect.width / 2.f, y = node->rect.y + node->rect.height / 2.f;
    // Press and release are both sent before the frame runs, so the tap has no duration and no
    // movement in between.
    game.sim.host.Dispatch(host::InputEvent{host::PointerDown{host::MousePointer, x, y}});
    game.sim.host.Dispatch(host::InputEvent{host::PointerUp{host::MousePointer, x, y}});
    game.sim.Frame();
  }
  // With RONDIX_SCREENS_SHOT set to a folder, the screen as it is now goes there as NAME.png.
  void Picture(const std::string& name) {
    const char* folder = std::getenv("RONDIX_SCREENS_SHOT");
    if (!folder) return;
    // Draws once more so that the pixels include changes made since the last frame. This moves the
    // simulation on, though only when pictures were asked for.
    game.sim.Frame();
    host::ui::FrameView frame = host::ui::Ui::Get().Frame();
    // The frame's stride counts 32-bit pixels while the surface wants bytes, hence the factor
    // four: 768 pixels make 3072 bytes. The surface only wraps the frame's memory, and the cast is
    // there because Wrap takes a non-const pointer.
    host::render::Surface::Wrap(const_cast<uint32_t*>(frame.pixels), frame.width, frame.height, frame.stride * 4)
        ->WritePng(std::filesystem::path(folder) / (name + (tablet ? "_tablet" : "") + ".png"));
  }
  // The name must exist below the list and carry a text component, as neither lookup is checked.
  std::string Text(const char* name) const {
    return Deep(list->GetNode(), name)->GetComponent<host::ui::Text>()->text();
  }

  // RONDIX_SCREENS_TABLET runs the same steps on the tablet templates in a 768x1024 window.
  const bool tablet = std::getenv("RONDIX_SCREENS_TABLET") != nullptr;
  // Stands above the game because the game's constructor takes its path.
  TempDir home;
  LessonGame game;
  std::unique_ptr<QUV::Kit::BaseKit::InstallationIdProvider> installation =
      std::make_unique<QUV::Kit::BaseKit::InstallationIdProvider>();
  // Stands above the repository, which is given its address.
  FixedCatalogue catalogue;
  GorrinScripts::Lessons::LessonRepositoryImpl repository;
  GorrinScripts::Score::LessonScoreManagerImpl scores;
  OnePackSamples samples;
  InstantPreview preview;
  CallingScreens screens;
  CountingBanner banner;
  TreskScripts::FeatureDiscovery::FeatureDiscoveryManagerPersistent discovery{
      std::make_shared<TreskScripts::FeatureDiscovery::FeatureDiscoveryStorageFile>()};
  int coachMarksDismissed = 0;
  std::vector<bool> sounds;
  GorrinScripts::Lessons::LessonScreensServices services;
  // Empty whenever no listener is registered, so testing it as a bool answers whether the back key
  // is claimed.
  std::function<bool()> back;
  // Taken while the fixture is built. Tests compare the count with this value instead of zero, so
  // errors from earlier tests in the same process do not count.
  long escapedBefore = host::log::EscapedErrorCount();
  // Points into the scene, which owns the screen.
  LessonListScreen* list = nullptr;
};

// With lessons 1 and 2 cleared, rows 0 and 1 are Tried with a star, row 2 is the next one to play
// and so New, and rows 3 and 4 stay Locked. The header counts the same progress as 2 / 5.
TEST(LessonList, RowsFollowTheProgressAndEachRowIsShownOnceAfterAQuickReshow) {
  ListFixture f(5);
  auto lessons = f.repository.GetLessonsForSamplePack("night_drive");
  f.scores.SetLessonCleared(*lessons[0]);
  f.scores.SetLessonCleared(*lessons[1]);
  f.Show();
  // Hidden and shown again before the rows are released: the earlier rows must not stay beside the new ones.
  f.list->Hide(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
  // A tenth of a second is less than the quarter second before release, so the second show arrives
  // while the first rows still exist.
  f.game.sim.Frame(0.1);
  f.Show();
  // Runs well past the moment the first hide would have released its rows. A release that was
  // still pending would take the new rows away, and the count of five below would fail.
  f.game.sim.Frame(0.5);

  auto rows = f.Rows();
  ASSERT_EQ(rows.size(), 5u);
  const LessonViewState expected[] = {LessonViewState::Tried, LessonViewState::Tried, LessonViewState::New,
                                      LessonViewState::Locked, LessonViewState::Locked};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->State(), expected[i]) << i;
    EXPECT_EQ(rows[i]->StarUnlocked(), i < 2) << i;
  }
  EXPECT_EQ(f.Text("CurrentStars"), "2");
  EXPECT_EQ(f.Text("TotalStars"), "/ 5");
  EXPECT_EQ(f.Text("PackTitle"), "Night Drive");
  EXPECT_FALSE(Deep(f.list->GetNode(), "EmptyLine")->ActiveSelf());

  // The rows are released a quarter second after a hide that is not followed by a show.
  f.list->Hide(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
  // 0.3 seconds passes the 0.25 second delay in one step; the following frame lets the release
  // settle before the rows are counted.
  f.game.sim.Frame(0.3);
  f.game.sim.Frame();
  EXPECT_TRUE(f.Rows().empty());
}

TEST(LessonList, AnOpenLessonOpensOnThePadsAndTheBackKeyWorksOnlyWhileShown) {
  ListFixture f(5);
  f.Show();
  // Called by hand to mark the end of the show animation; the back listener is expected to be in
  // place from here on.
  f.list->OnShowAnimationEnd();
  ASSERT_TRUE(f.back);
  auto rows = f.Rows();
  ASSERT_EQ(rows.size(), 5u);
  // No progress has been made, so lesson 4 is locked and lesson 1 is the one that can be opened.
  f.Tap("Lesson:4");  // closed: nothing
  EXPECT_TRUE(f.screens.lessonsOpened.empty());
  f.Tap("Lesson:1");
  EXPECT_EQ(f.screens.lessonsOpened, std::vector<std::string>{"night_drive_1"});

  f.screens.calls.clear();
  // True tells the host that the key was used. The expected list also fixes the order: the pads
  // are asked for before the list is hidden.
  EXPECT_TRUE(f.back());
  EXPECT_EQ(f.screens.calls, (std::vector<std::string>{"ShowPadScreenFree", "HideLessonsListScreen"}));
  f.list->Hide(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
  EXPECT_FALSE(f.back);
}

// A locked row refuses a tap visibly: its content shakes and comes to rest where it was, and nothing opens; an
// open row does not shake.
TEST(LessonList, ATapOnALockedLessonShakesItsRow) {
  ListFixture f(5);
  f.Show();
  f.list->OnShowAnimationEnd();
  auto rows = f.Rows();
  ASSERT_EQ(rows.size(), 5u);
  // Taps a row and returns the widest sideways offset of its content. It looks at the offset
  // before each of 40 frames of 1/60 second, about 0.67 seconds in all, and the shake must be over
  // and back at exactly zero by then. The row index counts from 0 and the target name from 1, so
  // row 3 goes with "Lesson:4".
  auto swing = [&](int row, const std::string& target) {
    host::Node* content = Deep(rows[row]->GetNode(), "Container");
    float widest = 0;
    f.Tap(target);
    for (int i = 0; i < 40; ++i) {
      widest = std::max(widest, std::abs(content->Rect().anchoredPosition().x));
      f.game.sim.Frame(1.0 / 60);
    }
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition().x, 0) << target << " comes to rest";
    return widest;
  };
  // A third of the full distance is enough, because the offset is sampled once a frame and may
  // miss the peak of the swing.
  EXPECT_GT(swing(3, "Lesson:4"), LessonListItemViewBehaviour::LockedShakeDistance / 3);
  EXPECT_TRUE(f.screens.lessonsOpened.empty());
  EXPECT_EQ(swing(0, "Lesson:1"), 0);
  EXPECT_EQ(f.screens.lessonsOpened, std::vector<std::string>{"night_drive_1"});
}

TEST(LessonList, APackWithoutLessonsSaysSoAndTheInvitationJustCloses) {
  ListFixture f(0);
  f.Show();
  EXPECT_TRUE(f.Rows().empty());
  EXPECT_TRUE(Deep(f.list->GetNode(), "EmptyLine")->ActiveSelf());
  EXPECT_EQ(f.Text("TotalStars"), "/ 0");
  f.Picture("lesson_list_empty");

  auto& popup = f.Add(TreskScripts::IncentivePopUp::IncentivePopupTemplate(f.services, f.tablet));
  f.game.sim.Frame();
  bool positive = false;
  auto* behaviour = popup.GetComponent<TreskScripts::IncentivePopUp::IncentivePopupBehaviour>();
  // The first callback writes to a local variable by reference, so the popup must not run it after
  // this test has ended.
  behaviour->ShowPopup(ScreenNavigationEnum::FreePad, TransitionOrientation::Bottom, [&] { positive = true; }, [] {});
  f.screens.calls.clear();
  // Calls the handler directly instead of tapping. With no first lesson to open, the positive
  // callback still runs and the only request to the screens is to hide the popup.
  behaviour->OnPositiveClicked();
  EXPECT_TRUE(positive);
  EXPECT_TRUE(f.screens.lessonsOpened.empty());
  EXPECT_EQ(f.screens.calls, std::vector<std::string>{"HideIncentivePopup"});
}

using GorrinScripts::Lessons::LessonEndReason;
using GorrinScripts::Lessons::LessonFailReason;
using GorrinScripts::Lessons::LessonResult;
using GorrinScripts::Lessons::ResultScreen::LessonResultScreenBehaviour;
using TreskScripts::FeatureDiscovery::DiscoveryState;
using TreskScripts::FeatureDiscovery::Feature;

// Runs one result screen through all cases in turn, so leftovers from one result would show up in
// the next. Then it covers a progress file that cannot be written, and last the button that leads
// back to the list.
TEST(LessonResult, SaysHowItWentPlaysItsSoundAndLeadsOn) {
  // One result and all that the screen should make of it. The index is the lesson's number from 1,
  // and an empty subtitle means that the subtitle node is expected to be off.
  struct Case {
    int index;
    LessonEndReason end;
    LessonFailReason fail;
    const char *title, *subtitle, *next, *star;
    bool winSound;
    std::vector<std::string> onNext;  // what the next button asks of the screens
    std::vector<std::string> lessonOpened;
  };
  // A win leads to the following lesson, so lesson 1 opens night_drive_2; lesson 5 has none after
  // it and leads to the catalogue. A loss opens the same lesson again, so lesson 3 opens
  // night_drive_3, and the subtitle depends on the reason.
  const Case cases[] = {
      {1,
       LessonEndReason::Win,
       LessonFailReason::None,
       "Nailed it!",
       "",
       "Next lesson",
       "star",
       true,
       {"ShowPadScreenLesson", "HideLessonResult"},
       {"night_drive_2"}},
      {5,
       LessonEndReason::Win,
       LessonFailReason::None,
       "Nailed it!",
       "",
       "Pick a new pack",
       "military_tech",
       true,
       {"ShowCatalogueScreen", "ShowNavigationBottomBar", "HideLessonResult"},
       {}},
      {2,
       LessonEndReason::Lose,
       LessonFailReason::TooLate,
       "So close!",
       "A beat slipped by. Tap each pad before its ring closes.",
       "Try again",
       "star_border",
       false,
       {"ShowPadScreenLesson", "HideLessonResult"},
       {"night_drive_2"}},
      {3,
       LessonEndReason::Lose,
       LessonFailReason::TooEarly,
       "So close!",
       "A little too early! Wait for the ring to fill, then tap.",
       "Try again",
       "star_border",
       false,
       {"ShowPadScreenLesson", "HideLessonResult"},
       {"night_drive_3"}},
      {3,
       LessonEndReason::Lose,
       LessonFailReason::WrongPad,
       "So close!",
       "That pad wasn't the one lit up. Watch for the glow and try again.",
       "Try again",
       "star_border",
       false,
       {"ShowPadScreenLesson", "HideLessonResult"},
       {"night_drive_3"}},
  };
  ListFixture f(5);
  auto& result = *f.Add(GorrinScripts::Lessons::ResultScreen::LessonResultTemplate(f.services, f.tablet))
                      .GetComponent<LessonResultScreenBehaviour>();
  f.game.sim.Frame();
  auto lessons = f.repository.GetLessonsForSamplePack("night_drive");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    f.sounds.clear();
    // The vector counts from 0 and the case from 1: index 5 takes lessons[4], the last one.
    result.Show(ScreenNavigationEnum::LessonPad, LessonResult(lessons[c.index - 1], c.end, c.fail),
                TransitionOrientation::NoTransition);
    f.game.sim.Frame();
    EXPECT_EQ(result._titleText->text(), c.title);
    EXPECT_EQ(result._subTitle->GetNode().ActiveSelf(), *c.subtitle != 0);
    if (*c.subtitle) EXPECT_EQ(result._subTitle->text(), c.subtitle);
    EXPECT_EQ(result._nextButtonText->text(), c.next);
    EXPECT_EQ(result._star->text(), c.star);
    EXPECT_EQ(result._lessonNumber->text(), std::to_string(c.index));
    EXPECT_EQ(result._lessonCount->text(), " / 5");
    EXPECT_EQ(result._samplePackName->text(), "Night Drive");
    EXPECT_EQ(result._sunLight->GetNode().ActiveSelf(), c.winSound) << "the lights of a win";
    // Checked one frame after the show, when the animation has begun: the sound must still be
    // missing and the badge still below full size.
    EXPECT_TRUE(f.sounds.empty()) << "the sound comes once the screen is in";
    EXPECT_TRUE(result._animator->CurrentState().IsName("result_screen_anim"));
    EXPECT_LT(result._star->Rect().localScale().x, 1.f) << "the badge pops in";
    EXPECT_TRUE(result._spotsAnim->CurrentState().IsName(c.winSound ? "spot_anim" : "spot_anim_50_percent"));
    // Half a second is enough for the sound to be asked for, exactly once. The next half second
    // brings the badge to full size and the spots to their final strength.
    f.game.sim.RunFor(0.5);
    EXPECT_EQ(f.sounds, std::vector<bool>{c.winSound});
    f.game.sim.RunFor(0.5);
    EXPECT_FLOAT_EQ(result._star->Rect().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(host::ui::ReadProperty(result._spotLeft->GetNode(), host::ui::Property::GroupAlpha),
                    c.winSound ? 1.f : 0.5f)
        << "full spots after a win, half after a loss";
    // The fail reason is part of the name because two cases use lesson 3; the number alone would
    // make the second picture overwrite the first.
    f.Picture("lesson_result_" + std::to_string(c.index) + "_" + std::to_string(static_cast<int>(c.fail)));

    // Both lists still hold the requests of the previous case, and the checks below compare whole
    // lists.
    f.screens.calls.clear();
    f.screens.lessonsOpened.clear();
    f.Tap("NextButton");
    EXPECT_EQ(f.screens.calls, c.onNext);
    EXPECT_EQ(f.screens.lessonsOpened, c.lessonOpened);
    // The button only asked the screen manager to hide the result, and that manager merely notes
    // it. The screen has to be hidden here before the next case shows it again.
    result.Hide(ScreenNavigationEnum::LessonPad, TransitionOrientation::NoTransition);
  }
  // A win the disk refuses to keep is said so on the result, and kept once the disk takes it.
  std::vector<std::string> toasts;
  // Set before the second result screen is built, so that this screen is given the toast callback.
  f.services.showToast = [&toasts](const std::string& key) { toasts.push_back(key); };
  auto& told = *f.Add(GorrinScripts::Lessons::ResultScreen::LessonResultTemplate(f.services, f.tablet))
                    .GetComponent<LessonResultScreenBehaviour>();
  const auto progress = host::io::DataFolder() / "lesson_score_v1";
  // Removing a file that is not there is no error, so this works whether or not progress has been
  // saved before.
  std::filesystem::remove(progress);
  // A folder with something in it now has the name of the progress file, so the file cannot be
  // written there. This makes the save fail without depending on permissions or a full disk.
  std::filesystem::create_directories(progress / "in_the_way");
  f.scores.SetLessonCleared(*lessons[1]);
  told.Show(ScreenNavigationEnum::LessonPad, LessonResult(lessons[1], LessonEndReason::Win, LessonFailReason::None),
            TransitionOrientation::NoTransition);
  EXPECT_EQ(toasts, std::vector<std::string>{"toast_lesson_progress_not_saved"});
  told.Hide(ScreenNavigationEnum::LessonPad, TransitionOrientation::NoTransition);
  // Clears the folder together with its content; a plain remove would refuse a folder that is not
  // empty.
  std::filesystem::remove_all(progress);
  // Showing the same win again makes the save happen without another SetLessonCleared. The toast
  // count stays at 1, and a regular file now stands where the folder was.
  told.Show(ScreenNavigationEnum::LessonPad, LessonResult(lessons[1], LessonEndReason::Win, LessonFailReason::None),
            TransitionOrientation::NoTransition);
  EXPECT_EQ(toasts.size(), 1u) << "kept at the next show";
  EXPECT_TRUE(std::filesystem::is_regular_file(progress));
  told.Hide(ScreenNavigationEnum::LessonPad, TransitionOrientation::NoTransition);
  // Both result screens come from the same template and have buttons of the same names. Switching
  // this one off leaves the first screen's button as the one the tap below finds.
  told.GetNode().SetActive(false);

  f.screens.calls.clear();
  result.Show(ScreenNavigationEnum::LessonPad, LessonResult(lessons[0], LessonEndReason::Win, LessonFailReason::None),
              TransitionOrientation::NoTransition);
  f.game.sim.Frame();
  f.Tap("LessonListButton");
  EXPECT_EQ(f.screens.calls, (std::vector<std::string>{"ShowLessonsListScreen", "HideLessonResult"}));
  EXPECT_EQ(host::log::EscapedErrorCount(), f.escapedBefore) << "no error escaped";
}

// The catalogue's tab bar stays on once shown; the full result screen is drawn over it and takes its taps.
TEST(LessonResult, CoversTheTabBarAndTakesItsTaps) {
  ListFixture f(5);
  host::Node& bar = f.Add(TreskScripts::Catalogue::BottomTabBarTemplate(nullptr, f.services.localizationManager));
  auto& tabs = *bar.GetComponent<TreskScripts::Catalogue::BottomTabBar>();
  // The bar is made visible before the result is added, which is the order in which a player would
  // meet them.
  tabs.SetVisible(true);
  int tabClicks = 0;
  auto clicked = tabs.TabClicked().Subscribe([&tabClicks](auto) { ++tabClicks; });
  auto& result = *f.Add(GorrinScripts::Lessons::ResultScreen::LessonResultTemplate(f.services, f.tablet))
                      .GetComponent<LessonResultScreenBehaviour>();
  auto lessons = f.repository.GetLessonsForSamplePack("night_drive");
  result.Show(ScreenNavigationEnum::LessonPad, LessonResult(lessons[0], LessonEndReason::Win, LessonFailReason::None),
              TransitionOrientation::NoTransition);
  f.game.sim.Frame();
  f.game.sim.Frame();
  auto tab = host::ui::Ui::Get().FindTarget("RecordsTab");
  ASSERT_TRUE(tab);
  // The tab is still found by name, but the result above it must keep it from being pressed.
  EXPECT_FALSE(tab->interactable) << "a tap at the tab lands on the result";
  const int x = tab->rect.x + tab->rect.width / 2, y = tab->rect.y + tab->rect.height / 2;
  // Draws a frame and reads the pixel at the tab's centre. Rows are stride pixels apart, so with a
  // stride of 768 the point x 5, y 10 is at 10 * 768 + 5 = 7685.
  auto pixel = [&] {
    f.game.sim.Frame();
    auto frame = host::ui::Ui::Get().Frame();
    return frame.pixels[static_cast<size_t>(y) * frame.stride + x];
  };
  // The same point is read with the bar on and then off. Equal colours mean that the result hides
  // the bar fully; a half transparent background would give two different values.
  const uint32_t covered = pixel();
  tabs.SetVisible(false);
  EXPECT_EQ(pixel(), covered) << "nothing of the bar shows through";
  // The bar has to be back on for the tap, or zero clicks would prove nothing about the result
  // taking it.
  tabs.SetVisible(true);
  f.Tap("RecordsTab");
  EXPECT_EQ(tabClicks, 0);
  EXPECT_EQ(tabs.GetActiveTab(), TreskScripts::Catalogue::BottomTabBar::Tab::Catalogue);
}

TEST(LessonInvitation, AcceptingOpensTheFirstLessonAndDecliningLeavesTheCoachMarkToCome) {
  ListFixture f(5);
  auto& popup = *f.Add(TreskScripts::IncentivePopUp::IncentivePopupTemplate(f.services, f.tablet))
                     .GetComponent<TreskScripts::IncentivePopUp::IncentivePopupBehaviour>();
  f.game.sim.Frame();
  int positive = 0, negative = 0;
  // Used for both answers on the same popup. The two frames let the popup be laid out before its
  // buttons are looked up by position.
  auto show = [&] {
    popup.ShowPopup(
        ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition, [&] { ++positive; }, [&] { ++negative; });
    f.game.sim.Frame();
    f.game.sim.Frame();
  };

  show();
  EXPECT_EQ(f.banner.hidden, 1) << "no banner over the invitation";
  f.screens.calls.clear();
  f.Tap("NotNowButton");
  EXPECT_EQ(negative, 1);
  EXPECT_EQ(positive, 0);
  EXPECT_EQ(f.screens.calls, std::vector<std::string>{"HideIncentivePopup"});
  // Declining marks the popup as closed but leaves the lesson feature undiscovered, and dismisses
  // no coach mark. Accepting, further down, marks the feature discovered and dismisses the mark
  // once.
  EXPECT_EQ(f.discovery.GetDiscoveryState(Feature::OpenLesson), DiscoveryState::ToDiscover)
      << "the lessons button gets its coach mark";
  EXPECT_EQ(f.discovery.GetDiscoveryState(Feature::IncentivePopupClosed), DiscoveryState::Discovered);
  EXPECT_EQ(f.coachMarksDismissed, 0);
  // The popup's request to be hidden was only noted, so it is hidden here before it is shown a
  // second time.
  popup.Hide(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);

  show();
  f.screens.calls.clear();
  f.Tap("LetsDoItButton");
  // The counters are not reset between the two rounds, so 1 means that only the second answer ran
  // this callback.
  EXPECT_EQ(positive, 1);
  EXPECT_EQ(f.screens.calls, (std::vector<std::string>{"ShowPadScreenLesson", "HideIncentivePopup"}));
  EXPECT_EQ(f.screens.lessonsOpened, std::vector<std::string>{"night_drive_1"});
  EXPECT_EQ(f.discovery.GetDiscoveryState(Feature::OpenLesson), DiscoveryState::Discovered);
  EXPECT_EQ(f.coachMarksDismissed, 1);
  EXPECT_EQ(host::log::EscapedErrorCount(), f.escapedBefore) << "no error escaped";
}

}  // namespace

namespace {

TEST(LessonList, ARowsPadPictureLightsTheCellsItIsGivenAndRefusesAnotherCount) {
  ListFixture f(5);
  f.Show();
  auto rows = f.Rows();
  ASSERT_FALSE(rows.empty());
  auto* preview =
      Deep(rows[0]->GetNode(), "PadPreview")->GetComponent<GorrinScripts::Lessons::ListScreen::PadPreviewView>();
  using GorrinScripts::Lessons::ListScreen::PadPreviewState;
  // Asserted, not just expected, because the loop below indexes the pads by the twelve states.
  ASSERT_EQ(preview->Pads.size(), 12u);
  std::vector<PadPreviewState> states(12, PadPreviewState::Disable);
  // The first and last cells are lit, so a picture that is shifted or filled in reverse by one
  // cell would be caught at an end.
  states[0] = states[11] = PadPreviewState::Enable;
  preview->SetPadPreview(states, true);
  for (size_t i = 0; i < states.size(); ++i)
    EXPECT_EQ(preview->Pads[i]->color(), i == 0 || i == 11 ? preview->_colorActive : preview->_colorInactive) << i;
  // The cells are squares inside the picture.
  const auto cell = preview->GetNode().GetComponent<host::ui::GridLayoutGroup>()->cellSize();
  EXPECT_GT(cell.x, 0);
  EXPECT_EQ(cell.x, cell.y);
  try {
    // Eleven states for twelve pads must be refused with an exception, and its message names the
    // count that was given.
    preview->SetPadPreview(std::vector<PadPreviewState>(11), true);
    // Reached only if nothing was thrown. It records a failure without throwing, so the catch
    // below does not swallow it.
    ADD_FAILURE();
  } catch (const host::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Number elements in the list is not the same as UI elements. PadStates : 11");
  }
}

}  // namespace
