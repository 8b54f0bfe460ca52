// The recording screens on a simulated host, over the real store in a temporary folder, the real player on
// real AAC files and the shipped English texts: the pop-up after a take, the records rows, rename and delete.
#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/audio/player/AudioPlayerFactory.h"
#include "app/packs/catalogue/SamplePackRepository.h"
#include "app/packs/sample/RecentlyUsedSamplePackManager.h"
#include "app/recordings/player/PerformancePlayer.h"
#include "app/recordings/records-tab/RecordsTabView.h"
#include "app/recordings/screens/EditPerformanceScreens.h"
#include "app/recordings/screens/PerformanceItem.h"
#include "app/recordings/screens/SavedPerformanceScreen.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "host/core/Log.h"
#include "host/device/ShareSheet.h"
#include "host/media/AacEncoder.h"
#include "host/render/Image.h"
#include "host/render/Surface.h"
#include "host/render/TextLayout.h"
#include "host/ui/Graphic.h"
#include "host/ui/InputField.h"
#include "host/ui/Text.h"
#include "host/ui/Ui.h"
#include "kits/base-kit/InstallationIdProvider.h"
#include "kits/event-kit/EventSender.h"
#include "kits/localization-kit/LocalizationManager.h"
#include "kits/ui-kit/distant-texture/DistantTextureManager.h"
#include "tests/app/lessons/LessonScreenStandIns.h"
#include "tests/app/recordings/RecordingsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace {

using namespace TreskScripts;
using namespace TreskScripts::PerformanceView;
using TreskScripts::Performance::PerformanceItemPresenter;
using TreskScripts::Performance::PerformanceReferencesPack;
using TreskScripts::Performance::PerformanceRepositoryImpl;

// Runs the recording screens on a simulated host and checks what the user sees, what the player
// does and what reaches the disk. The main fixture builds the real store, player and pack
// catalogue over a temporary folder, saves two takes with real audio, and hands the screens one
// set of service pointers. Taps go through the host's input, while the screen manager records the
// calls made to it, so a test shows and hides its screens itself. The case right here needs none
// of that and checks the dates of the rows.
TEST(RecordingDates, TheDayIsTakenInUtcAndTheLocalesMonthIsCut) {
  struct Case {
    int64_t millis;
    const char* locale;
    const char* shown;
  };
  // Half an hour before midnight UTC, a zone to the east would already show 1 February. A month
  // longer than three letters is cut and gets a dot; "may" and "mai" are whole and get none.
  // Cutting "février" after three bytes would leave "fé", since é takes two.
  const Case cases[] = {
      {1736035200000, "en-US", "05 jan."},                                       // 2025-01-05 00:00 UTC
      {1747008000000, "en-US", "12 may"},                                        // 2025-05-12
      {1738366200000, "en-US", "31 jan."},                                       // 2025-01-31 23:30 UTC: still the 31st
      {1747008000000, "de-DE", "12 mai"},  {1739318400000, "fr-FR", "12 fév."},  // three letters, not three bytes
      {1736035200000, "ru-RU", "05 янв."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TreskScripts::Performance::FormatCreationDate(c.millis, c.locale), c.shown)
        << c.millis << " " << c.locale;
}

// Answers at once and within the call, so whatever a screen does after an interstitial has
// happened by the time the tap returns.
struct AlwaysQuiet final : Ads::Depreciated::IInterstitialManager {
  void ShowInterstitialIfAppropriate(Common::ButtonNavigationEnum, std::function<void(bool)> done) override {
    done(false);
  }
  void ShowForcedInterstitial(Common::ButtonNavigationEnum, std::function<void(bool)> done) override { done(false); }
};

// The event is returned by reference, so it has to be a member that lives as long as its
// subscribers. It is never raised here.
struct NoRecentPacks final : RecentlyUsed::RecentlyUsedSamplePackManager {
  host::Event<> changed;
  host::Event<>& OnRecentlyUsedSamplePackIdsChangedEvent() override { return changed; }
  std::vector<std::string> GetRecentlyUsedSamplePackIds() override { return {}; }
};

// Pictures that arrive only when the test hands them out, as a slow network would; a cancelled call gets none.
struct SlowPictures final : QUV::Kit::UiKit::DistantTexture::IDistantTextureManager {
  using Sprite = QUV::Kit::UiKit::DistantTexture::Sprite;
  using TextureCallPtr = QUV::Kit::UiKit::DistantTexture::TextureCallPtr;
  struct Call final : QUV::Kit::UiKit::DistantTexture::ITextureCall {
    std::string fileId;
    QUV::Kit::UiKit::DistantTexture::DistantSpriteDisplay onSuccess;
    bool cancelled = false;
    // A call reads as in progress until it is cancelled. Deliver does not change that; it just
    // runs onSuccess.
    QUV::Kit::UiKit::DistantTexture::TextureCallStatus Status() const override {
      return cancelled ? QUV::Kit::UiKit::DistantTexture::TextureCallStatus::Canceled
                       : QUV::Kit::UiKit::DistantTexture::TextureCallStatus::InProgress;
    }
  };
  std::vector<std::shared_ptr<Call>> calls;
  int cancelled = 0;

  TextureCallPtr DisplayQuvFileTexture(const std::string& fileId,
                                       QUV::Kit::UiKit::DistantTexture::DistantSpriteDisplay onSuccess,
                                       QUV::Kit::UiKit::DistantTexture::OnFailCallback) override {
    // Nothing is displayed yet: the call is kept with its file id, and a test can count in `calls`
    // how many covers were asked for.
    auto call = std::make_shared<Call>();
    call->fileId = fileId;
    call->onSuccess = std::move(onSuccess);
    calls.push_back(call);
    return call;
  }
  void CancelDisplay(const TextureCallPtr& displayCall) override {
    auto call = std::dynamic_pointer_cast<Call>(displayCall);
    // The cast gives null for a call that another manager made, and for null itself.
    if (!call) throw host::ArgumentError("not a call of this manager");
    // Marked and not removed, so the call still counts as asked for; Deliver passes over it.
    call->cancelled = true;
    ++cancelled;
  }
  // Every call still waiting gets the picture of its file.
  void Deliver(const std::map<std::string, Sprite>& pictures) {
    // The list is emptied before any callback runs. A callback that asks for another picture then
    // appends to the new list and does not disturb this loop.
    auto waiting = std::exchange(calls, {});
    // A waiting call whose file is not in the map makes at() throw, so a test has to supply each
    // cover still wanted.
    for (auto& call : waiting)
      if (!call->cancelled) call->onSuccess(pictures.at(call->fileId));
  }
  TextureCallPtr DisplayTexture(const std::string&, QUV::Kit::UiKit::DistantTexture::DistantSpriteDisplay,
                                QUV::Kit::UiKit::DistantTexture::OnFailCallback) override {
    // The screens under test ask by file id with a callback. The other ways in throw, so that a
    // change of route shows up as an error.
    throw std::logic_error("by address");
  }
  TextureCallPtr DisplayTexture(const std::string&, host::ui::Image*, Sprite,
                                QUV::Kit::UiKit::DistantTexture::OnFailCallback) override {
    throw std::logic_error("by address");
  }
  TextureCallPtr DisplayQuvFileTexture(const std::string&, host::ui::Image*, Sprite,
                                       QUV::Kit::UiKit::DistantTexture::OnFailCallback) override {
    throw std::logic_error("into an image");
  }
};

// Two takes of two seconds: one of a pack in the catalogue, one of a pack that has left it.
class RecordingScreens : public testing::Test, public rondix::test::RecordingsFixture {
 protected:
  // Built from the bottom up: sender, events, store, sound and player take raw pointers to what
  // was made before them, so these lines cannot be reordered freely.
  RecordingScreens() {
    // The texts have to be in the assets folder before the localization manager starts, as later
    // checks compare whole English sentences.
    host::io::WriteFileAtomic(home / "assets" / "i18n" / "en.json",
                              host::io::ReadFile(rondix::test::SourceDir() / "content" / "i18n" / "en.json"));
    QUV::Kit::LocalizationKit::LocalizationManager::InitInstance(false);
    if (tablet) sim->host.SetScreen({768, 1024, 160, 0, 0, 768, 1024});
    host::device::SetShareFolder(home / "shared");
    sender = std::make_unique<QUV::Kit::EventKit::EventSender>(sim->anchor, devices.get());
    // The event address is on the local machine, so nothing a test sends leaves it.
    sender->Initialize(installation.get(), true, true, "dev-key", "http://127.0.0.1:9/ev", "k", "");
    events = std::make_unique<Event::EventManagerImpl>(sender.get());
    repository = std::make_unique<PerformanceRepositoryImpl>(storage.get(), DeviceTarget::Android);
    sound = sim->anchor->GetNode().AddComponent<QUV::Audio::AudioPlayerFactory>().CreateAudioPlayer();
    player =
        std::make_unique<TreskScripts::Performance::PerformancePlayerImpl>(sound.get(), devices.get(), events.get());
    packs = std::make_unique<GorrinScripts::SamplePackRepositoryImpl>(devices.get());
    // Two packs go into the catalogue. The second starts as a copy of the first, so it needs its
    // own id, title and cover; the cover ids tell the two apart in the picture test.
    GorrinScripts::RemoteConfig::PackRaw listed;
    listed.id = "city_trap";
    listed.title = "City Trap";
    listed.bpm = 120;
    listed.coverFilesId = std::vector<GorrinScripts::RemoteConfig::CoverFilesIdRaw>{{"medium_2x", "city-cover"}};
    GorrinScripts::RemoteConfig::PackRaw rainy = listed;
    rainy.id = "rainy_lofi";
    rainy.title = "Rainy Lofi";
    rainy.coverFilesId = std::vector<GorrinScripts::RemoteConfig::CoverFilesIdRaw>{{"medium_2x", "rainy-cover"}};
    packs->SetConfig({listed, rainy});
    listedTake = SaveTake("city_trap_1", "city_trap");
    goneTake = SaveTake("dusty_tape_1", "dusty_tape");

    // No picture manager is set here. The cover test adds its own before it builds the tab.
    services.performanceRepository = repository.get();
    services.performancePlayer = player.get();
    services.screenManager = &screens;
    services.eventManager = events.get();
    services.amplitudeSender = &amplitude;
    services.samplePackRepository = packs.get();
    services.interstitialManager = &interstitials;
    // Messages are collected and not shown, so a test can read the last one.
    services.showMessage = [this](const std::string& text) { messages.push_back(text); };
  }

 public:
  // The reverse of the building order: the player uses the sound and the events, and the events
  // use the sender. A test that has already reset them for a second launch passes through here
  // without effect.
  ~RecordingScreens() override {
    player.reset();
    sound.reset();
    repository.reset();
    events.reset();
    sender.reset();
  }

 protected:
  // Writes two seconds of real AAC to the path the store will use, then saves the take. The id
  // must be free, since the result of the save is dereferenced directly.
  Record SaveTake(const std::string& id, const std::string& pack) {
    auto pending = Recorded(id, pack, 2);
    host::media::AacEncoder encoder(Utils::BuildEncodedFilePath(DeviceTarget::Android, id));
    // Two seconds at 48000 frames with two channels make 192000 samples.
    std::vector<float> block(2 * 48000 * 2);
    for (size_t i = 0; i < block.size(); ++i) {
      const size_t frame = i / 2;  // both channels of a frame carry the same sample
      block[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 330 * static_cast<double>(frame) / 48000));
    }
    // The length is given in frames, not samples: 192000 / 2 = 96000. Passing the full size would
    // make the encoder read past the end of the block.
    encoder.Write(block.data(), static_cast<int64_t>(block.size() / 2));
    // The encoder finishes before the save, so the file is complete when the take is listed and
    // can be played.
    encoder.Finish();
    return *repository->SavePerformance(pending);
  }

  // Puts a built screen into the scene, activates it and runs one frame before handing out its
  // component. T has to sit on the root of what was built. The node goes into `added`, so that a
  // test can switch its screens off before their services go.
  template <class T>
  T& Add(host::NodePtr built) {
    auto& node = sim->scene->AddRoot(std::move(built));
    node.SetActive(true);
    added.push_back(&node);
    sim->Frame();
    return *node.GetComponent<T>();
  }
  void Frames(int n = 2) {
    for (int i = 0; i < n; ++i) sim->Frame();
  }
  // Presses and releases at the middle of the target through the host's own input, so a button
  // that is covered or hidden does not react as it would to a direct call. A missing target ends
  // this function, not the test that called it.
  void Tap(const std::string& target) {
    auto node = host::ui::Ui::Get().FindTarget(target);
    ASSERT_TRUE(node) << target;
    float x = node->rect.x + node->rect.width / 2.f, y = node->rect.y + node->rect.height / 2.f;
    sim->host.Dispatch(host::InputEvent{host::PointerDown{host::MousePointer, x, y}});
    sim->host.Dispatch(host::InputEvent{host::PointerUp{host::MousePointer, x, y}});
    sim->Frame();
  }
  // Searches depth first below the root, which is not compared itself, and gives the first match
  // or null. It does not ask whether a node is active.
  static const host::Node* Find(const host::Node& root, std::string_view name) {
    for (size_t i = 0; i < root.ChildCount(); ++i) {
      if (root.Child(i).Name() == name) return &root.Child(i);
      if (auto* found = Find(root.Child(i), name)) return found;
    }
    return nullptr;
  }
  // A node with the right name but no text does not end the search; its children and later
  // siblings follow. An empty result therefore means either no such text or an empty one.
  static std::string TextOf(const host::Node& root, std::string_view name) {
    for (size_t i = 0; i < root.ChildCount(); ++i) {
      const host::Node& child = root.Child(i);
      if (child.Name() == name)
        if (auto* t = child.GetComponent<host::ui::Text>()) return t->text();
      if (auto found = TextOf(child, name); !found.empty()) return found;
    }
    return {};
  }
  // With RONDIX_SCREENS_SHOT set to a folder, the screen as it is now goes there as NAME.png.
  void Picture(const std::string& name) {
    const char* folder = std::getenv("RONDIX_SCREENS_SHOT");
    if (!folder) return;
    // One more frame, so that changes made since the last one are in the picture.
    sim->Frame();
    host::ui::FrameView f = host::ui::Ui::Get().Frame();
    host::render::Surface::Wrap(const_cast<uint32_t*>(f.pixels), f.width, f.height, f.stride * 4)
        ->WritePng(std::filesystem::path(folder) / (name + (tablet ? "_tablet" : "") + ".png"));
  }
  // A screen built over services local to a test goes before they do, as the real ones outlive the screens.
  void CloseBeforeLocals(host::Node& root) {
    // Taken off the list first, or a later loop over `added` would follow a pointer to a destroyed
    // node.
    std::erase(added, &root);
    root.Destroy();
    sim->Frame();
  }
  std::vector<std::string> messages;  // what the screens told the user
  // The folder may not exist before the first share, and that counts as no files.
  std::vector<std::filesystem::path> Shared() const {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::exists(home / "shared"))
      for (auto& e : std::filesystem::directory_iterator(home / "shared")) files.push_back(e.path());
    return files;
  }

  // RONDIX_SCREENS_TABLET runs the same steps on the tablet templates in a 768x1024 window.
  const bool tablet = std::getenv("RONDIX_SCREENS_TABLET") != nullptr;
  std::unique_ptr<QUV::Kit::BaseKit::InstallationIdProvider> installation =
      std::make_unique<QUV::Kit::BaseKit::InstallationIdProvider>();
  std::unique_ptr<QUV::Kit::EventKit::EventSender> sender;
  std::unique_ptr<Event::EventManagerImpl> events;
  Event::AmplitudeSenderImpl amplitude;
  std::unique_ptr<PerformanceRepositoryImpl> repository;
  std::unique_ptr<QUV::Audio::AudioPlayer> sound;
  std::unique_ptr<TreskScripts::Performance::PerformancePlayerImpl> player;
  std::unique_ptr<GorrinScripts::SamplePackRepositoryImpl> packs;
  rondix::test::CallingScreens screens;
  AlwaysQuiet interstitials;
  PerformanceReferencesPack services;
  std::vector<host::Node*> added;
  // Taken before a test starts, so errors counted by earlier tests do not weigh on this one.
  long escapedBefore = host::log::EscapedErrorCount();
  Record listedTake, goneTake;
};

// One pop-up serves both takes in turn, so nothing of the first may remain when the second is
// shown.
TEST_F(RecordingScreens, ThePopUpPlaysPausesAndSharesATakeWhetherOrNotItsPackIsListed) {
  auto& popup = Add<SavedPerformanceScreen>(SavedPerformanceTemplate(services, tablet));
  for (const Record* take : {&listedTake, &goneTake}) {
    SCOPED_TRACE(take->Id);
    // The pop-up gets just the id and looks the record up itself, so the id has to be set before
    // Show.
    popup.SetPerformanceId(take->Id);
    popup.Show(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
    Frames();
    EXPECT_EQ(TextOf(popup.GetNode(), "Name"), take->DisplayName);
    EXPECT_EQ(TextOf(popup.GetNode(), "Duration"), "00:02");
    Picture("saved_" + take->Id);

    Tap("PreviewButton");
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->GetLoadedPerformance(), *take);
    // The icon is itself a text, and it names what the next press will do: "pause" while the take
    // plays, "play_arrow" once it has stopped.
    EXPECT_EQ(popup._preview->text(), "pause");
    Tap("PreviewButton");
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(popup._preview->text(), "play_arrow");

    // Copies from the earlier round stay in the folder, so the test looks for one file more and
    // not for a fixed number.
    const size_t before = Shared().size();
    Tap("ShareButton");
    auto shared = Shared();
    ASSERT_EQ(shared.size(), before + 1);
    EXPECT_EQ(host::io::ReadFile(shared.back()).size(), host::io::ReadFile(take->AudioFilePath).size());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "A copy of the take is in " + shared.back().string()) << "the user hears where it went";
    // A folder that cannot be made (a file stands in its place) shares nothing, and says so.
    host::io::WriteFileAtomic(home / "no_folder", "");
    host::device::SetShareFolder(home / "no_folder");
    Tap("ShareButton");
    EXPECT_EQ(messages.back(), "The take could not be shared.");
    // Put back for the next take, whose share has to succeed.
    host::device::SetShareFolder(home / "shared");

    screens.calls.clear();
    Tap("CloseButton");
    // The button just asks the screen manager to close the pop-up. The manager here notes the call
    // and does nothing more, so the test hides it on the next line.
    EXPECT_EQ(screens.calls, std::vector<std::string>{"HideSavedPerformanceScreen"});
    popup.Hide(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
  }
  EXPECT_EQ(host::log::EscapedErrorCount(), escapedBefore) << "no error escaped";
}

// The pop-up's title is the take's name at the heading's one size: a long name goes onto a second line, and
// only a name too long for two lines is cut, with an ellipsis.
TEST_F(RecordingScreens, ThePopUpsTitleKeepsItsSizeWhateverTheName) {
  auto& popup = Add<SavedPerformanceScreen>(SavedPerformanceTemplate(services, tablet));
  struct Case {
    std::string name;
    int lines;
    bool cut;
  };
  // The third name has no space to break at, so it has to be split inside the word to fill two
  // lines before the rest is cut.
  const Case cases[] = {
      {"Night bus", 1, false},
      {"Night bus groove on the long way home", 2, false},
      {"city_trap_record_154758_and_then_a_name_that_goes_on_and_on_past_what_two_lines_of_the_card_hold", 2, true},
  };
  // Taken from the first case and compared with the later ones, so the test does not depend on
  // what size the theme gives the heading.
  std::optional<float> size;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is fetched anew each round, as the round before has changed its name.
    ASSERT_TRUE(repository->RenamePerformance(*repository->GetPerformanceById(listedTake.Id), c.name));
    popup.SetPerformanceId(listedTake.Id);
    popup.Show(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
    Frames();
    // The layout exists once the text has been painted, hence the frames above.
    const auto* layout = popup._nameText->Layout();
    ASSERT_TRUE(layout) << "the name is not painted";
    if (!size) size = layout->FontSize();
    EXPECT_EQ(layout->FontSize(), *size);
    EXPECT_EQ(layout->LineCount(), c.lines);
    EXPECT_EQ(layout->Overflows(), c.cut);
    popup.Hide(ScreenNavigationEnum::FreePad, TransitionOrientation::NoTransition);
    Frames();
  }
}

TEST_F(RecordingScreens, ARowPlaysSeeksStopsAndSharesItsTake) {
  host::NodePtr screen = theme::ScreenRoot("RecordsHost", theme::Layer::Screen, tablet);
  screen->AddComponent<host::ui::Image>().SetColor(theme::colors::Ground);
  host::Node& slot = screen->AddChild("RecordsTabContent");
  slot.Rect().Stretch();
  // The tab keeps using these two locals by pointer, which is why the screen is closed before the
  // test returns.
  NoRecentPacks recent;
  rondix::test::OnePackSamples samples;
  Catalogue::RecordsTabServices tabServices{services, &samples, &recent, nullptr};
  auto& tab = Catalogue::BuildRecordsTabContent(slot, tabServices);
  // Moving the pointer does not move the node, so `slot` and `tab` remain valid once the scene
  // owns the screen.
  sim->scene->AddRoot(std::move(screen)).SetActive(true);
  added.push_back(slot.Parent());
  tab.Show();
  Frames();
  ASSERT_EQ(tab.Rows().size(), 2u);
  // The take whose pack left the catalogue is listed like any other.
  Picture("records_tab");
  PerformanceItemPresenter* rows[] = {tab.Rows()[0], tab.Rows()[1]};
  // The order of the rows is not what is tested here. They are swapped if need be, so that rows[0]
  // is the take without a listed pack.
  if (rows[0]->GetPerformance() != goneTake) std::swap(rows[0], rows[1]);
  EXPECT_EQ(rows[0]->GetPerformance(), goneTake);
  EXPECT_EQ(rows[1]->GetPerformance(), listedTake);

  // Nothing stops the first take before the second round, so pressing play on the second row also
  // has to switch the player over.
  for (PerformanceItemPresenter* row : rows) {
    SCOPED_TRACE(row->GetPerformance().Id);
    row->OnPlayPauseButtonClicked();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->GetLoadedPerformance(), row->GetPerformance());
    row->OnPerformanceProgressSeek(0.5f);
    // Half of a two-second take is 1.0 second.
    EXPECT_NEAR(player->GetCurrentTime(), 1.0f, 0.05f);
    const host::Node* rowView = Find(slot, "Record:" + row->GetPerformance().Id);
    ASSERT_TRUE(rowView) << "the row is in sight";
    // No frame runs between the seek and this check, so the seek itself has to write the label;
    // the row's routine has had no turn yet.
    EXPECT_EQ(TextOf(*rowView, "CurrentTime"), "00:01") << "the row shows the new place at once";
    Picture("records_tab_playing_" + row->GetPerformance().Id);
  }
  // Scrolled out of sight a row is deactivated, which stops its routine; back in sight it shows where the player
  // is now, and follows it again.
  auto* playing = const_cast<host::Node*>(Find(slot, "Record:" + rows[1]->GetPerformance().Id));
  playing->SetActive(false);
  Frames();
  // The player moves while the row is hidden. The label still says 00:01, and has to be right one
  // frame after the row returns.
  player->Seek(0);
  playing->SetActive(true);
  sim->Frame();
  EXPECT_EQ(TextOf(*playing, "CurrentTime"), "00:00");
  player->Seek(1.0f);
  // The row is not told of this seek. Forty frames give its routine time to notice, which shows
  // that it runs again.
  for (int i = 0; i < 40; ++i) sim->Frame();
  EXPECT_EQ(TextOf(*playing, "CurrentTime"), "00:01");
  rows[1]->OnPlayPauseButtonClicked();
  EXPECT_FALSE(player->IsPlaying());
  // A seek of a take that is not playing moves nothing.
  rows[0]->OnPerformanceProgressSeek(0.9f);
  EXPECT_FALSE(player->IsPlaying());
  // The other take stays loaded at its own place; a seek on an idle row must not take the player
  // over.
  EXPECT_EQ(player->GetLoadedPerformance(), rows[1]->GetPerformance());

  rows[0]->OnShareButtonClicked();
  ASSERT_EQ(Shared().size(), 1u);
  EXPECT_EQ(host::io::ReadFile(Shared()[0]), host::io::ReadFile(goneTake.AudioFilePath));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "A copy of the take is in " + Shared()[0].string());
  rows[0]->OnMoreActionButtonClicked();
  EXPECT_EQ(screens.calls.back(), "ShowEditPerformanceScreen");
  // The tab holds pointers to `recent` and `samples`, which end with this function.
  CloseBeforeLocals(*slot.Parent());
  EXPECT_EQ(host::log::EscapedErrorCount(), escapedBefore) << "no error escaped";
}

TEST_F(RecordingScreens, ABadNameIsRefusedAndAGoodOneIsKeptOnDisk) {
  auto& rename = Add<RenamePerformanceScreen>(RenamePerformanceTemplate(services, tablet));
  rename.Bind(goneTake.Id);
  rename.Show(ScreenNavigationEnum::RecordScreen, TransitionOrientation::NoTransition);
  Frames();
  EXPECT_EQ(rename._nameInputField->text(), goneTake.DisplayName);
  EXPECT_FALSE(rename._invalidNameInputMessage->ActiveSelf());
  // Noted before any shake begins, to compare with at the end.
  const host::Vec2 rest = rename._messageText->Rect().anchoredPosition();
  const std::string before = host::io::ReadFile(Utils::BuildJsonFilePath(goneTake.Id));

  // Empty, with a slash, climbing out of the folder, and with a letter outside ASCII. The message
  // appears as soon as the text changes, and Save must then leave the stored name alone.
  for (const char* bad : {"", "my/take", "../../etc", "café 2"}) {
    SCOPED_TRACE(bad);
    rename._nameInputField->SetText(bad);
    EXPECT_TRUE(rename._invalidNameInputMessage->ActiveSelf());
    Tap("SaveButton");
    EXPECT_EQ(repository->GetPerformanceById(goneTake.Id)->DisplayName, goneTake.DisplayName);
  }
  Picture("rename_refused");
  // Shakes that overlap leave the message where it rests.
  sim->Frame(0.05);
  rename.ShowRecordNameNotValid();
  sim->Frame(0.05);
  rename.ShowRecordNameNotValid();
  // Ninety frames let the last shake run out. A shake that took its starting point from a label
  // already moved would end beside `rest`.
  for (int i = 0; i < 90; ++i) sim->Frame();
  EXPECT_EQ(rename._messageText->Rect().anchoredPosition(), rest);
  // And where it rests is inside the dialog, under the field.
  auto message = host::ui::Ui::Get().FindTarget("\"Use letters, digits, spaces, - and _ only.\"");
  // A target in quotes is found by the text it shows, a bare one by its node's name.
  auto dialog = host::ui::Ui::Get().FindTarget("Dialog");
  ASSERT_TRUE(message && dialog);
  EXPECT_GE(message->rect.x, dialog->rect.x);
  EXPECT_LE(message->rect.x + message->rect.width, dialog->rect.x + dialog->rect.width);
  EXPECT_GT(message->rect.y, dialog->rect.y);
  // The file as a whole is compared, so a refused name that was written in any form would show.
  EXPECT_EQ(host::io::ReadFile(Utils::BuildJsonFilePath(goneTake.Id)), before);

  rename._nameInputField->SetText("Night ride 2");
  EXPECT_FALSE(rename._invalidNameInputMessage->ActiveSelf());
  screens.calls.clear();
  Tap("SaveButton");
  EXPECT_EQ(screens.calls, std::vector<std::string>{"HideRenamePerformanceScreen"});
  EXPECT_EQ(repository->GetPerformanceById(goneTake.Id)->DisplayName, "Night ride 2");

  // A good name the disk refuses (a folder stands where the record is replaced) is not called a bad name.
  const auto recordPath = std::filesystem::path(Utils::BuildJsonFilePath(goneTake.Id));
  // Kept so that the record can be put back after the folder has stood in its place.
  const std::string kept = host::io::ReadFile(recordPath);
  std::filesystem::remove(recordPath);
  // Something inside the folder keeps it from being replaced or simply removed, so writing the
  // record fails although the name is good.
  std::filesystem::create_directories(recordPath / "in_the_way");
  rename.Show(ScreenNavigationEnum::RecordScreen, TransitionOrientation::NoTransition);
  Frames();
  rename._nameInputField->SetText("Night ride 3");
  screens.calls.clear();
  Tap("SaveButton");
  EXPECT_TRUE(screens.calls.empty()) << "the dialog stays";
  EXPECT_TRUE(host::ui::Ui::Get().FindTarget("\"The new name could not be saved. Free some space and try again.\""));
  // The two messages exclude each other: telling the user to change a valid name would not help
  // when the disk is the cause.
  EXPECT_FALSE(host::ui::Ui::Get().FindTarget("\"Use letters, digits, spaces, - and _ only.\""));
  // Memory must agree with what was last saved: the failed name is not taken over.
  EXPECT_EQ(repository->GetPerformanceById(goneTake.Id)->DisplayName, "Night ride 2");
  // Typing a bad name after the failed save has to bring the naming rule back in place of the
  // message about space.
  rename._nameInputField->SetText("bad/name");
  EXPECT_TRUE(host::ui::Ui::Get().FindTarget("\"Use letters, digits, spaces, - and _ only.\""));
  // The record returns as it was, so the second launch below has a file to read.
  std::filesystem::remove_all(recordPath);
  host::io::WriteFileAtomic(recordPath, kept);
  rename._nameInputField->SetText("Night ride 2");
  Tap("CancelButton");

  // A second launch reads the new name from the files.
  for (auto* node : added) node->SetActive(false);
  added.clear();
  player.reset();
  sound.reset();
  repository.reset();
  events.reset();
  sender.reset();
  Stop();
  Start();
  // Made after the restart and over the new storage, so what it knows can come from nowhere but
  // the files.
  PerformanceRepositoryImpl again(storage.get(), DeviceTarget::Android);
  EXPECT_EQ(again.GetPerformanceById(goneTake.Id)->DisplayName, "Night ride 2");
  EXPECT_EQ(again.GetPerformanceById(listedTake.Id)->DisplayName, listedTake.DisplayName);
}

TEST_F(RecordingScreens, TheEditSheetLeadsToADeleteThatRemovesTheTakeAndItsAudio) {
  auto& sheet = Add<EditPerformanceViewBehaviour>(EditPerformanceTemplate(services, tablet));
  sheet.Bind(goneTake);
  sheet.Show(ScreenNavigationEnum::RecordScreen, TransitionOrientation::NoTransition);
  Frames();
  EXPECT_EQ(TextOf(sheet.GetNode(), "Name"), goneTake.DisplayName);
  Picture("edit_sheet");
  Tap("DeleteButton");
  // The order matters: the sheet asks to be hidden before it asks for the confirmation. Nothing is
  // deleted at this point.
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"HideEditPerformanceScreen", "ShowDeletePerformanceScreen"}));
  // The sheet and the confirmation both have a target called DeleteButton, so the sheet is hidden
  // before the second one is tapped.
  sheet.Hide(ScreenNavigationEnum::DeletePerformance, TransitionOrientation::NoTransition);

  auto& confirm = Add<DeletePerformanceScreen>(DeletePerformanceTemplate(services, tablet));
  confirm.Bind(goneTake);
  confirm.Show(ScreenNavigationEnum::EditPerformance, TransitionOrientation::NoTransition);
  Frames();
  EXPECT_EQ(TextOf(confirm.GetNode(), "Name"), goneTake.DisplayName);
  Picture("delete_confirm");
  ASSERT_TRUE(std::filesystem::exists(goneTake.AudioFilePath));
  screens.calls.clear();
  Tap("DeleteButton");
  EXPECT_EQ(screens.calls, std::vector<std::string>{"HideDeletePerformanceScreen"});
  EXPECT_FALSE(std::filesystem::exists(goneTake.AudioFilePath));
  EXPECT_FALSE(repository->GetPerformanceById(goneTake.Id));
  // The other take keeps its audio: the delete went by the id of the bound take.
  EXPECT_TRUE(std::filesystem::exists(listedTake.AudioFilePath));

  // A second store on the same files shows that the take is gone from disk too, and not just from
  // the memory of the first.
  PerformanceRepositoryImpl again(storage.get(), DeviceTarget::Android);
  EXPECT_EQ(again.GetPerformances(), std::vector<Record>{listedTake});
  EXPECT_EQ(host::log::EscapedErrorCount(), escapedBefore) << "no error escaped";
}

TEST_F(RecordingScreens, ACoverStillOnItsWayNeverLandsOnTheRowThatReusesItsView) {
  const Record rainyTake = SaveTake("rainy_lofi_1", "rainy_lofi");
  SlowPictures pictures;
  // Set before the tab is built, because the rows ask for their covers while they are being made.
  services.distantSpriteDisplayer = &pictures;
  host::NodePtr screen = theme::ScreenRoot("RecordsHost", theme::Layer::Screen, tablet);
  host::Node& slot = screen->AddChild("RecordsTabContent");
  slot.Rect().Stretch();
  NoRecentPacks recent;
  rondix::test::OnePackSamples samples;
  auto& tab = Catalogue::BuildRecordsTabContent(slot, {services, &samples, &recent, nullptr});
  sim->scene->AddRoot(std::move(screen)).SetActive(true);
  added.push_back(slot.Parent());
  Frames();
  ASSERT_EQ(tab.Rows().size(), 3u);
  // Three rows but two calls: the pack of goneTake is not in the catalogue, so there is no cover
  // to ask for.
  ASSERT_EQ(pictures.calls.size(), 2u) << "a cover asked per row in sight whose pack is listed";

  // The city take goes while its cover is on its way; its row view is lent to another take.
  repository->DeletePerformance(listedTake);
  Frames();
  ASSERT_EQ(tab.Rows().size(), 2u);
  // The delete rebuilds the rows, so the rainy row gives up its call as well as the city row, and
  // then asks again. Without the cancel, a late city cover would be painted onto whichever take
  // had received that view.
  EXPECT_EQ(pictures.cancelled, 2) << "every earlier row gave its pending cover up";

  // Both pictures have the same pixels; the checks tell them apart as objects, not by what they
  // show.
  const std::vector<uint32_t> pixels(16, 0xff808080u);
  auto city = host::render::Image::FromPixels(4, 4, pixels), rainy = host::render::Image::FromPixels(4, 4, pixels);
  // Of the calls made so far two are cancelled and passed over, which leaves the new one of the
  // rainy row to be answered.
  pictures.Deliver({{"city-cover", city}, {"rainy-cover", rainy}});
  // The cast gives both pointers one type, which a braced list in a range loop needs.
  for (const Record* take : {&rainyTake, static_cast<const Record*>(&goneTake)}) {
    const host::Node* row = Find(slot, "Record:" + take->Id);
    ASSERT_TRUE(row) << take->Id;
    const host::Node* cover = Find(*row, "Cover");
    ASSERT_TRUE(cover);
    EXPECT_NE(cover->GetComponent<host::ui::Image>()->sprite(), city) << take->Id;
  }
  const host::Node* rainyCover = Find(*Find(slot, "Record:" + rainyTake.Id), "Cover");
  // The pictures did arrive: without this, the checks above would also pass if no cover had been
  // delivered at all.
  EXPECT_EQ(rainyCover->GetComponent<host::ui::Image>()->sprite(), rainy);
  CloseBeforeLocals(*slot.Parent());
  EXPECT_EQ(host::log::EscapedErrorCount(), escapedBefore) << "no error escaped";
}

}  // namespace
