/*
 * Runs the distant texture manager against a local file server in simulated time, for pictures
 * fetched by address and by file id, and checks the disk store, its manifest and the placeholder
 * component. The fixture builds a host, a files kit, a manager and an Image. Each display call
 * returns a handle whose status the tests watch while RunUntil advances the simulation. Starting
 * the fixture again keeps the temporary directory and the server, so a picture stored under one
 * host can be served under the next.
 */
#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Json.h"
#include "host/render/Painter.h"
#include "host/render/Surface.h"
#include "host/ui/Canvas.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/quvfiles/QuvFilesModule.h"
#include "kits/quvfiles/UiQuvFilesBridge.h"
#include "kits/ui-kit/distant-texture/DistantTextureModule.h"
#include "kits/ui-kit/distant-texture/PlaceHolderManagerBehaviour.h"
#include "kits/ui-kit/distant-texture/SpriteUtils.h"
#include "tests/kits/quvfiles/FileServer.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace QUV::Kit::UiKit::DistantTexture;
using QUV::Kit::BaseKit::LogLevel;
using QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour;
using QUV::Kit::BaseKit::Network::RequestErrorStatus;
using Quv::Kit::QuvFiles::QuvFilesModule;
using Quv::Kit::QuvFiles::QuvFilesRootDataPath;
using rondix::test::FileServer;
namespace fs = std::filesystem;

namespace {

// Returns the encoded bytes as a string, so the same value can be put on the server and compared
// with the stored file. Tests tell pictures apart by width: the downloaded one is 4 wide, the
// placeholder 2.
std::string Png(int w, int h, host::render::Color color) {
  host::render::Surface s(w, h);
  host::render::Painter(s).Clear(color);
  auto bytes = s.EncodePng();
  return {bytes.begin(), bytes.end()};
}

// Records the answers to one display call. The callbacks capture this, so the object must stay in
// place until no call that holds them can answer any more.
struct Shown {
  std::vector<Sprite> sprites;
  std::vector<RequestError> errors;
  DistantSpriteDisplay Display() {
    return [this](const Sprite& s) { sprites.push_back(s); };
  }
  OnFailCallback Fail() {
    return [this](const RequestError& e) { errors.push_back(e); };
  }
  // Counts both outcomes, so a wait on it ends on the wrong answer too and the checks that follow
  // can show which one came.
  size_t Calls() const { return sprites.size() + errors.size(); }
};

// The server and the directory live as long as the test, while Start replaces the host. The raw
// pointers executor and image refer to components inside sim, so each Start has to set them again.
struct Pictures : testing::Test {
  FileServer files;  // outlives the hosts, whose client keeps connections open
  rondix::test::TempDir home;
  std::optional<rondix::test::SimulatedHost> sim;
  AsyncJobExecutorBehaviour* executor = nullptr;
  std::shared_ptr<UiQuvFilesBridge> bridge;
  host::ui::Image* image = nullptr;
  const std::string red = Png(4, 3, host::render::Color{1, 0, 0, 1});
  const Sprite placeholder = SpriteUtils::LoadSpriteFromRawFile(Png(2, 2, host::render::colors::Black));
  std::vector<std::string> logged;
  // Declared after logged, which the callback writes to. The destructor body removes the listener
  // before any member is destroyed, so lines logged while the host shuts down do not reach a dead
  // vector.
  int listener = host::log::AddListener([this](host::log::Level, std::string_view line) { logged.emplace_back(line); });
  ~Pictures() override { host::log::RemoveListener(listener); }

  void SetUp() override { Start(); }
  // A second call acts as a restart: the old host is torn down before the new one is built, and
  // everything that hung on it is created again over the same directory.
  void Start() {
    sim.reset();
    sim.emplace();
    // Each new host is given its folders before the kits are initialised, so that what they store
    // lands in the temporary directory.
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    executor = &sim->anchor->GetNode().AddComponent<AsyncJobExecutorBehaviour>();
    QuvFilesModule::Initialise(executor, files.Base(), "app-id", "app-token", "android", "1.0", "13",
                               QuvFilesRootDataPath::TemporaryCachePath);
    bridge = std::make_shared<UiQuvFilesBridge>(QuvFilesModule::GetQuvFilesManager());
    DistantTextureModule::Initialize(executor, bridge, LogLevel::Debug, 1, 20);
    auto& canvas = sim->scene->AddRoot("Canvas");
    canvas.AddComponent<host::ui::Canvas>();
    image = &canvas.AddChild("Cover").AddComponent<host::ui::Image>();
  }
  IDistantTextureManager& Manager() { return *DistantTextureModule::GetDistantTextureManager(); }
  fs::path Root() { return home / "cache/1/distant-texture-storage"; }
  fs::path Folder() { return Root() / "1"; }
  std::string Manifest() { return host::io::ReadFile(Root() / "manifest.json"); }
  size_t StoredFiles() {
    // With an error code, a folder that does not exist gives an empty iteration instead of an
    // exception, so the count is 0 before anything has been stored.
    std::error_code ec;
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(Folder(), ec)) n += e.is_regular_file();
    return n;
  }
  // Searches within single entries. Some of the messages looked for contain a line break, so such
  // a message has to reach the listener in one call.
  bool Logged(const std::string& text) {
    for (const auto& line : logged)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST_F(Pictures, AnAddressIsDownloadedOnceStoredOnceAndThenServedFromDisk) {
  files.Put("images/a.png", red);
  const std::string url = files.ImageUrl("a.png?size=2&t=100");
  Shown first, second;
  auto a = Manager().DisplayTexture(url, first.Display(), first.Fail());
  auto b = Manager().DisplayTexture(url, second.Display(), second.Fail());
  EXPECT_EQ(a->Status(), TextureCallStatus::InProgress);
  // Waits for the second caller only; the first must have been answered by then as well.
  ASSERT_TRUE(sim->RunUntil([&] { return second.Calls() > 0; }));
  ASSERT_EQ(first.sprites.size(), 1u);
  ASSERT_EQ(second.sprites.size(), 1u);
  EXPECT_EQ(first.sprites[0], second.sprites[0]);  // one decode for the shared download
  EXPECT_EQ(first.sprites[0]->Width(), 4);
  EXPECT_EQ(a->Status(), TextureCallStatus::Success);
  EXPECT_EQ(files.Count("/images/a.png"), 1u);
  ASSERT_EQ(StoredFiles(), 1u);
  // Taking the first directory entry is enough, because the count above has just shown that there
  // is exactly one file.
  const fs::path stored = fs::directory_iterator(Folder())->path();
  EXPECT_EQ(stored.filename().string().size(), 36u);
  EXPECT_EQ(host::io::ReadFile(stored), red);
  // The manifest maps the address without its stamp to the full path of the file: the key ends in
  // size=2, and t=100 is gone.
  EXPECT_EQ(Manifest(), R"({"folderVersion":1,"storedTexturesPath":{")" + files.ImageUrl("a.png?size=2") + R"(":")" +
                            stored.string() + R"("}})");

  // Another stamp after "&t=", and a restart: the disk answers before the call returns, without a placeholder.
  Start();
  auto hit = Manager().DisplayTexture(files.ImageUrl("a.png?size=2&t=999"), image, placeholder, nullptr);
  EXPECT_EQ(hit->Status(), TextureCallStatus::Success);
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->Width(), 4);
  // The server keeps its count through the restart, so 1 means that the second host sent no
  // request for the picture.
  EXPECT_EQ(files.Count("/images/a.png"), 1u);
}

TEST_F(Pictures, CacheKeysDropOnlyTheLastStamp) {
  // Only the last "&t=" and what follows it is cut, so s=1&t=5&t=6 becomes s=1&t=5. A stamp at the
  // very start stays, as cutting it would leave an empty key, and "?t=5" stays because it does not
  // begin with "&".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://x/a.png", "http://x/a.png"},
      {"http://x/a.png?s=1&t=5", "http://x/a.png?s=1"},
      {"http://x/a.png?s=1&t=5&t=6", "http://x/a.png?s=1&t=5"},
      {"&t=5", "&t=5"},
      {"http://x/a.png?t=5", "http://x/a.png?t=5"},
  };
  for (const auto& [url, key] : cases) EXPECT_EQ(DistantTextureStorage::CacheKey(url), key) << url;
}

TEST_F(Pictures, FailedDownloadsFailTheCallOnceAndStoreNothing) {
  // The http field is the code expected in the error, 0 when no response came. The seconds field
  // is the least simulated time until the failure, and the test allows less than one second more.
  struct Case {
    const char* name;
    FileServer::Mode mode;
    std::string bytes;
    RequestErrorStatus status;
    int64_t http;
    double seconds;
  };
  // The three broken bodies are reported as NetworkError together with 200: the server did answer,
  // but no whole picture came of it.
  const std::vector<Case> cases = {
      {"missing.png", FileServer::Mode::Missing, "", RequestErrorStatus::HttpError, 404, 0},
      {"busy.png", FileServer::Mode::Busy, "", RequestErrorStatus::HttpError, 503, 0},
      {"text.png", FileServer::Mode::Serve, "<html>not a picture</html>", RequestErrorStatus::NetworkError, 200, 0},
      {"half.png", FileServer::Mode::Serve, red.substr(0, red.size() / 2), RequestErrorStatus::NetworkError, 200, 0},
      {"cut.png", FileServer::Mode::Cut, red, RequestErrorStatus::NetworkError, 200, 0},
      {"stall.png", FileServer::Mode::Stall, "", RequestErrorStatus::TimeOut, 0, 15},  // last: release is for good
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    files.Put(std::string("images/") + c.name, c.bytes, c.mode);
    const std::string url = files.ImageUrl(c.name);
    Shown shown;
    double start = sim->host.Time().time;
    // Only a failure callback is passed, so a call that succeeded would leave Calls at 0 and fail
    // the wait below. The limit of 30 leaves room for the stalled case, which takes 15.
    auto call = Manager().DisplayTexture(url, image, placeholder, shown.Fail());
    EXPECT_EQ(image->sprite(), placeholder);
    ASSERT_TRUE(sim->RunUntil([&] { return shown.Calls() > 0; }, 30));
    // Runs on after the answer, so that a second error report or a late change of the image would
    // be caught.
    sim->RunFor(0.1);
    ASSERT_EQ(shown.errors.size(), 1u);
    EXPECT_EQ(call->Status(), TextureCallStatus::Failed);
    EXPECT_EQ(shown.errors[0].errorStatus, c.status);
    EXPECT_EQ(shown.errors[0].httpError, c.http);
    double took = sim->host.Time().time - start;
    EXPECT_GE(took, c.seconds);
    EXPECT_LT(took, c.seconds + 1);
    EXPECT_EQ(image->sprite(), placeholder);
    EXPECT_FALSE(fs::exists(Root() / "manifest.json"));
    EXPECT_EQ(StoredFiles(), 0u);
    EXPECT_TRUE(Logged("[Distant Texture Manager] error with url : " + url + "\n" + shown.errors[0].ToString()));
  }
  files.loopback.Release();

  // Without the Debug level the failure is not logged.
  logged.clear();
  // The entries logged in the loop carry the same prefix, so without the clearing above the search
  // below would find those.
  auto quiet = DistantTextureModule::CreateNewDistantTextureManager(executor, bridge, LogLevel::Production, 1, 20);
  Shown shown;
  quiet->DisplayTexture(files.ImageUrl("missing.png"), shown.Display(), shown.Fail());
  ASSERT_TRUE(sim->RunUntil([&] { return shown.Calls() > 0; }));
  EXPECT_FALSE(Logged("[Distant Texture Manager]"));
  // An empty address is an error of the caller: it throws at once instead of going through the
  // failure callback.
  EXPECT_THROW(Manager().DisplayTexture("", shown.Display(), nullptr), host::ArgumentError);
}

TEST_F(Pictures, CancelledCallsAreNotAnsweredAndStoreNothingWhenAllCancelled) {
  files.Put("images/a.png", red);
  files.Put("images/b.png", red);
  Shown a1, a2, b1, b2;
  auto callA1 = Manager().DisplayTexture(files.ImageUrl("a.png"), a1.Display(), a1.Fail());
  auto callA2 = Manager().DisplayTexture(files.ImageUrl("a.png"), a2.Display(), a2.Fail());
  auto callB1 = Manager().DisplayTexture(files.ImageUrl("b.png"), b1.Display(), b1.Fail());
  auto callB2 = Manager().DisplayTexture(files.ImageUrl("b.png"), image, placeholder, b2.Fail());
  EXPECT_EQ(image->sprite(), placeholder);
  // Both callers of a.png withdraw while b.png keeps one of its two. A shared download therefore
  // has to be dropped only when its last caller is gone.
  Manager().CancelDisplay(callA1);
  Manager().CancelDisplay(callA2);
  Manager().CancelDisplay(callB1);
  ASSERT_TRUE(sim->RunUntil([&] { return callB2->Status() != TextureCallStatus::InProgress; }));
  sim->RunFor(0.1);
  // Calls includes errors, so this also shows that cancelling does not invoke the failure
  // callback.
  EXPECT_EQ(a1.Calls() + a2.Calls() + b1.Calls(), 0u);
  EXPECT_EQ(callA1->Status(), TextureCallStatus::Canceled);
  EXPECT_EQ(callB2->Status(), TextureCallStatus::Success);
  EXPECT_NE(image->sprite(), placeholder);
  EXPECT_EQ(image->sprite()->Width(), 4);
  // A separate storage reads the manifest from disk, so this checks what was written and not what
  // the manager holds in memory.
  const DistantTextureStorage storage(1);
  EXPECT_FALSE(storage.IsTextureStoredLocally(files.ImageUrl("a.png")));
  EXPECT_TRUE(storage.IsTextureStoredLocally(files.ImageUrl("b.png")));
  EXPECT_EQ(StoredFiles(), 1u);

  // Cancelling a finished call changes nothing: its status stays Success.
  Manager().CancelDisplay(callB2);
  EXPECT_EQ(callB2->Status(), TextureCallStatus::Success);
  // A handle the manager did not create. It is refused with an exception although it claims to be
  // in progress.
  struct Foreign : ITextureCall {
    TextureCallStatus Status() const override { return TextureCallStatus::InProgress; }
  };
  EXPECT_THROW(Manager().CancelDisplay(std::make_shared<Foreign>()), host::ArgumentError);
}

TEST_F(Pictures, FileIdsAreFetchedThroughTheFilesKitAndDecodedOnce) {
  files.Put("cover-1", red);
  auto first = Manager().DisplayQuvFileTexture("cover-1", image, placeholder, nullptr);
  EXPECT_EQ(first->Status(), TextureCallStatus::InProgress);
  EXPECT_EQ(image->sprite(), placeholder);
  ASSERT_TRUE(sim->RunUntil([&] { return first->Status() == TextureCallStatus::Success; }));
  const Sprite shown = image->sprite();
  ASSERT_NE(shown, placeholder);
  EXPECT_EQ(shown->Width(), 4);

  // Again: the memory cache answers at once with the same picture.
  Shown again;
  auto second = Manager().DisplayQuvFileTexture("cover-1", again.Display(), again.Fail());
  EXPECT_EQ(second->Status(), TextureCallStatus::Success);
  ASSERT_EQ(again.sprites.size(), 1u);
  EXPECT_EQ(again.sprites[0], shown);

  // A new manager: the files kit holds the file, so the first display completes inside the call.
  auto fresh = DistantTextureModule::CreateNewDistantTextureManager(executor, bridge, LogLevel::Debug, 1, 20);
  auto& other = sim->scene->AddRoot("Other").AddComponent<host::ui::Image>();
  auto local = fresh->DisplayQuvFileTexture("cover-1", &other, placeholder, nullptr);
  EXPECT_EQ(local->Status(), TextureCallStatus::Success);
  ASSERT_TRUE(other.sprite());
  EXPECT_NE(other.sprite(), placeholder);
  // Three displays through two managers cost one request: the second was answered from memory, the
  // third from the file held by the files kit.
  EXPECT_EQ(files.Count("/v1/file/cover-1/redirect"), 1u);

  // A manager can be built without a files handler; the missing handler is reported only when a
  // file id is displayed.
  auto bare = DistantTextureModule::CreateNewDistantTextureManager(executor, nullptr, LogLevel::Debug, 1, 20);
  try {
    bare->DisplayQuvFileTexture("cover-1", again.Display(), nullptr);
    // Reached only if the call above did not throw.
    ADD_FAILURE();
  } catch (const QUV::Kit::BaseKit::Utils::PreconditionError& e) {
    EXPECT_STREQ(e.what(),
                 "[Distant Texture Manager] a IQuvFilesHandler should be given at initialization to use QuvFiles "
                 "features");
  }
}

TEST_F(Pictures, FileIdsThatFailOrDoNotDecodeFailTheCallAndAreNotCached) {
  files.Put("junk", "these bytes are no picture");
  struct Case {
    const char* id;
    RequestErrorStatus status;
    int64_t http;
  };
  // The junk bytes arrive but do not decode, and here the error carries 0, where a download by
  // address reports 200. No file is put under gone, so it gives the server's 404. The id that
  // climbs out of its folder fails without an HTTP code.
  const std::vector<Case> cases = {
      {"junk", RequestErrorStatus::NetworkError, 0},
      {"gone", RequestErrorStatus::HttpError, 404},
      {"../escape", RequestErrorStatus::NetworkError, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Shown shown;
    auto call = Manager().DisplayQuvFileTexture(c.id, image, placeholder, shown.Fail());
    ASSERT_TRUE(sim->RunUntil([&] { return shown.Calls() > 0; }));
    ASSERT_EQ(shown.errors.size(), 1u);
    EXPECT_EQ(call->Status(), TextureCallStatus::Failed);
    EXPECT_EQ(shown.errors[0].errorStatus, c.status);
    EXPECT_EQ(shown.errors[0].httpError, c.http);
    EXPECT_EQ(image->sprite(), placeholder);
    EXPECT_TRUE(Logged(std::string("[Distant Texture Manager] error on File id : ") + c.id + "\n" +
                       shown.errors[0].ToString()));
  }
  // The undecodable file is stored by the files kit, but no picture was kept: the next display fails again, at once.
  Shown again;
  auto call = Manager().DisplayQuvFileTexture("junk", again.Display(), again.Fail());
  EXPECT_EQ(call->Status(), TextureCallStatus::Failed);
  EXPECT_EQ(again.errors.size(), 1u);
  EXPECT_EQ(files.Count("/v1/file/junk/redirect"), 1u);
}

TEST_F(Pictures, TheManifestIsCheckedAtStart) {
  // Gives the fixture's own manager time to write, so that the absence of a manifest below means
  // something.
  sim->RunFor(0.1);
  // No manifest: an empty cache, and nothing written.
  EXPECT_FALSE(fs::exists(Root() / "manifest.json"));

  const std::string empty = R"({"folderVersion":1,"storedTexturesPath":{}})";
  // Three ways a manifest can be unusable: cut-off JSON, a missing map, and a map whose values are
  // not paths. Each is replaced by an empty manifest of the current version.
  const std::vector<std::pair<const char*, std::string>> unreadable = {
      {"garbage", "{\"folderVersion\":"},
      {"no map", R"({"folderVersion":1})"},
      {"map of numbers", R"({"folderVersion":1,"storedTexturesPath":{"k":3}})"},
  };
  for (const auto& [name, text] : unreadable) {
    SCOPED_TRACE(name);
    host::io::WriteFileAtomic(Root() / "manifest.json", text);
    // Built anew in each round, so that it meets the manifest just written.
    DistantTextureStorage storage(1);
    EXPECT_FALSE(storage.IsTextureStoredLocally("k"));
    EXPECT_EQ(Manifest(), empty);
  }

  // A file that vanished is dropped; a folder of another version is removed with what it holds.
  host::io::WriteFileAtomic(Folder() / "kept", red);
  host::io::WriteFileAtomic(Root() / "0" / "old", red);
  // The manifest says version 0, yet its paths point into folder 1. The entry whose file exists
  // survives, the other goes, and the version is rewritten as 1.
  host::io::WriteFileAtomic(Root() / "manifest.json", R"({"folderVersion":0,"storedTexturesPath":{"http://x/k":")" +
                                                          (Folder() / "kept").string() + R"(","http://x/gone":")" +
                                                          (Folder() / "gone").string() + R"("}})");
  DistantTextureStorage storage(1);
  EXPECT_TRUE(storage.IsTextureStoredLocally("http://x/k&t=1"));
  EXPECT_FALSE(storage.IsTextureStoredLocally("http://x/gone"));
  EXPECT_FALSE(fs::exists(Root() / "0"));
  EXPECT_EQ(Manifest(),
            R"({"folderVersion":1,"storedTexturesPath":{"http://x/k":")" + (Folder() / "kept").string() + R"("}})");
  Sprite sprite;
  EXPECT_TRUE(storage.TryGetTexture("http://x/k", sprite));
  EXPECT_EQ(sprite->Width(), 4);
}

TEST_F(Pictures, PlaceholdersAreCheckedAgainstTheExpectedPlacements) {
  auto& manager = sim->anchor->GetNode().AddComponent<PlaceHolderManagerBehaviour>();
  // No placeholders have been set yet, which is a different error from the mismatches below.
  EXPECT_THROW(manager.Init({"cover"}), host::ArgumentError);
  // The id cover appears twice, first with a picture and then with null; the lookup returns the
  // first. Ids are compared with their case, so Cover finds nothing.
  manager.SetPlaceHolders({{"cover", placeholder}, {"banner", nullptr}, {"cover", nullptr}});
  EXPECT_EQ(manager.GetPlaceHolder("cover"), placeholder);
  EXPECT_EQ(manager.GetPlaceHolder("Cover"), nullptr);
  EXPECT_EQ(manager.GetPlaceHolder("missing"), nullptr);
  // A placeholder without a picture passes too: banner is null here, and only ids and their number
  // are compared.
  EXPECT_NO_THROW(manager.Init({"cover", "banner", "cover"}));

  // The component holds cover, banner, cover. One id fails on the count, 3 against 1. In the
  // second case other has no placeholder and still passes, because each id on the component is
  // looked up in the given list and not the other way round. The third has the right count but
  // lacks cover.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"cover"}, "[PlaceHolderManager] The number of placeholders on the component (3) and at init (1) do not match"},
      {{"cover", "banner", "other"}, ""},
      {{"banner", "banner", "other"},
       "[PlaceHolderManager] The placeholder id: cover is not present in the list given "
       "at init"},
  };
  for (const auto& [ids, message] : cases) {
    try {
      manager.Init(ids);
      // Reached only when Init returned normally, which is right only for the case without a
      // message.
      EXPECT_TRUE(message.empty());
    } catch (const host::InvalidOperation& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  manager.SetPlaceHolders({{"", placeholder}});
  // The counts match at one each, so it is the empty id that is refused.
  EXPECT_THROW(manager.Init({"cover"}), host::InvalidOperation);
}
