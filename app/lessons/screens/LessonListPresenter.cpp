/*
 * Runs the logic behind the lesson list: it fills a view with the current pack's lessons, turns
 * taps into moves to the pads or the catalogue, and reports when the list is displayed and left.
 * SetupScreen loads the pack into _samplePack, which the cover, the preview and PackId then read.
 * Visibility events drive the rest: Shown registers the back listener, and Hiding reports the
 * dismissal, stops the preview, then drops both pack and listener. Code that needs the shown
 * pack's id therefore reads it before asking for the hide.
 */
#include "app/ads/AdRequests.h"
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/lessons/LessonPerformerManager.h"
#include "app/lessons/LessonRepository.h"
#include "app/lessons/score/LessonScoreManager.h"
#include "app/lessons/screens/LessonListScreen.h"
#include "app/packs/preview/PreviewManager.h"
#include "app/packs/sample/SampleManager.h"
#include "app/recordings/screens/ScreenPieces.h"
#include "app/shell/screens/ScreenManager.h"
#include "host/core/Log.h"
#include "kits/base-kit/utils/Precondition.h"

namespace GorrinScripts::Lessons::ListScreen {

using QUV::Kit::BaseKit::Utils::Precondition;
using TreskScripts::Audio::Preview::PreviewStatus;
using TreskScripts::Common::ButtonNavigationEnum;
using TreskScripts::Screen::Visibility;
using E = TreskScripts::Event::EventEnums;
using TreskScripts::Event::LessonDismissReason;

LessonListPresenter::LessonListPresenter(LessonListContract::View* view, const LessonScreensServices& services)
    : _view(view), _services(services) {
  Precondition::CheckNotNull("LessonListPresenter", view, services.sampleManager, services.lessonPerformerManager,
                             services.screenManager, services.eventManager, services.interstitialManager,
                             services.previewManager, services.lessonRepository, services.lessonScoreManager,
                             services.amplitudeSender, services.bannerManager);
}

LessonListPresenter::~LessonListPresenter() { MarkDead(); }

std::string LessonListPresenter::PackId() const {
  // The shown pack wins. Once a hide has cleared it, or when loading failed, the manager's current
  // id stands in, and with no current pack the id is an empty string.
  if (_samplePack) return _samplePack->Id();
  return _services.sampleManager->GetCurrentSamplePackId().value_or("");
}

void LessonListPresenter::SetupScreen() {
  // Cleared first, so a lookup that throws leaves no pack instead of the one from an earlier show.
  _samplePack = nullptr;
  if (auto current = _services.sampleManager->GetCurrentSamplePackId()) {
    try {
      _samplePack = _services.sampleManager->GetSamplePack(*current);
    } catch (const std::exception&) {
      // A pack that has left the catalogue: its list is empty.
    }
  }
  std::vector<LessonPtr> lessons;
  if (_samplePack) lessons = _services.lessonRepository->GetLessonsForSamplePack(_samplePack->Id());
  _view->DisplayLessons(lessons);
  _view->SetTitle(_samplePack ? _samplePack->Title() : std::string());
  // With no lessons there is no front() to read, so the id comes from PackId instead.
  const std::string packId = lessons.empty() ? PackId() : lessons.front()->SamplePackId;
  int lastUnlocked = _services.lessonScoreManager->GetIndexOfLastUnlockedLesson(packId);
  // The score index counts from one and rows count from zero: a last unlocked lesson of 4 focuses
  // row 3.
  _view->FocusOnLesson(lastUnlocked - 1);
  _view->SetCover(TreskScripts::Screens::CoverFileIdOf([this] { return _samplePack; }, _services.screenQuality));
  int count = static_cast<int>(lessons.size());
  // Lessons before the last unlocked one count as won: with 10 lessons and an index of 4 the
  // header reads 3 of 10. The clamp turns an index of 0 into 0 stars instead of -1, and keeps an
  // empty list at 0 of 0.
  _view->SetNbStars(std::clamp(lastUnlocked - 1, 0, count), count);
}

void LessonListPresenter::RemoveBackListener() {
  // The field is emptied before the call, so a second removal does nothing.
  if (auto remove = std::exchange(_removeBackListener, nullptr)) remove();
}

// Covers a screen destroyed without a Hiding event, whose back listener would still hold a pointer
// to this presenter.
void LessonListPresenter::Destroy() { RemoveBackListener(); }

void LessonListPresenter::OnViewVisibilityChanged(const TreskScripts::Screen::ScreenVisibilityData& data) {
  using Nav = TreskScripts::Screen::ScreenNavigationEnum;
  switch (data.visibility) {
    case Visibility::Showing:
      _services.bannerManager->Show();
      break;
    case Visibility::Shown:
      _services.screenManager->HidePadScreen(Nav::LessonList, TransitionOrientation::NoTransition);
      // A repeated Shown replaces the listener instead of adding a second one.
      RemoveBackListener();
      if (_services.addBackListener)
        _removeBackListener = _services.addBackListener([this] { return OnBackPressed(); });
      _services.amplitudeSender->SendLessonListDisplayed();
      _services.eventManager->SendLessonListDisplayed();
      break;
    case Visibility::Hiding: {
      // Read before _samplePack is cleared below; after that PackId would answer with the
      // manager's current pack.
      const std::string packId = PackId();
      if (data.destination == Nav::LessonPad) {
        std::optional<std::string> lessonId;
        // The event carries a destination but no lesson, so the id is taken from the performer and
        // stays empty if it has none.
        if (auto current = _services.lessonPerformerManager->CurrentLesson()) lessonId = current->LessonId;
        _services.amplitudeSender->SendLessonListDismissed(packId, lessonId, LessonDismissReason::PlayLesson);
      } else if (data.destination == Nav::FreePad) {
        // Leaving for the catalogue matches neither branch, because GoToCatalogClicked sends that
        // dismissal itself.
        _services.amplitudeSender->SendLessonListDismissed(packId, std::nullopt, LessonDismissReason::BackGorrin);
      }
      _samplePack = nullptr;
      _services.previewManager->StopPreview();
      RemoveBackListener();
      break;
    }
    case Visibility::Hidden:
      break;
  }
}

bool LessonListPresenter::OnBackPressed() {
  OnPadClicked();
  return true;
}

void LessonListPresenter::OnPadClicked() {
  using Nav = TreskScripts::Screen::ScreenNavigationEnum;
  // Sent before the hide, while PackId can still answer from the shown pack.
  _services.eventManager->SendLessonListDismissed(E::LessonListDismissReason::BackGorrin, std::nullopt, PackId());
  _services.screenManager->ShowPadScreenFree(Nav::LessonList, TransitionOrientation::Left);
  _services.screenManager->HideLessonsListScreen(Nav::FreePad, TransitionOrientation::Right);
}

void LessonListPresenter::OnLessonClicked(const Lesson& lesson) {
  using Nav = TreskScripts::Screen::ScreenNavigationEnum;
  _services.eventManager->SendLessonListDismissed(E::LessonListDismissReason::PlayLesson, lesson.LessonId,
                                                  lesson.SamplePackId);
  // The copy lets the lesson outlive the row or caller that passed the reference, since the
  // callback may run later.
  auto chosen = std::make_shared<const Lesson>(lesson);
  // The interstitial's answer may come after this presenter is gone.
  _services.interstitialManager->ShowInterstitialIfAppropriate(
      ButtonNavigationEnum::LessonListLessonSelected, host::Guard(this, [this, chosen](bool) {
        // The callback's bool is ignored: the lesson opens whichever answer comes.
        _services.screenManager->ShowPadScreenLesson(Nav::LessonList, *chosen, TransitionOrientation::Right);
        _services.screenManager->HideLessonsListScreen(Nav::LessonPad, TransitionOrientation::Left);
      }));
}

void LessonListPresenter::OnPreviewClicked() {
  // A tap that lands while the list is being emptied (its hide under way) has no pack to preview.
  if (!_samplePack) {
    host::log::Warn("LessonListPresenter.OnPreviewClicked : no pack is shown");
    return;
  }
  switch (_services.previewManager->GetPreviewStatus(_samplePack)) {
    case PreviewStatus::Stopped:
      _services.previewManager->StartPreview(_samplePack, "lesson_list");
      break;
    case PreviewStatus::Playing:
      _services.previewManager->StopPreview();
      break;
    // A tap during loading neither starts a second preview nor cancels the first.
    case PreviewStatus::Loading:
      break;
  }
}

void LessonListPresenter::GoToCatalogClicked() {
  using Nav = TreskScripts::Screen::ScreenNavigationEnum;
  // Kept in a local because the last event goes out after the hide, which may already have cleared
  // _samplePack; both events then name the same pack.
  const std::string packId = PackId();
  _services.eventManager->SendLessonListDismissed(E::LessonListDismissReason::BackToCatalog, std::nullopt, packId);
  _services.screenManager->ShowCatalogueScreen(Nav::LessonList, TransitionOrientation::Left);
  _services.screenManager->HideLessonsListScreen(Nav::CatalogueScreen, TransitionOrientation::Bottom);
  _services.screenManager->ShowNavigationBottomBar();
  _services.amplitudeSender->SendLessonListDismissed(packId, std::nullopt, LessonDismissReason::BackToCatalog);
}

}  // namespace GorrinScripts::Lessons::ListScreen
