/*
 * Drives the file kit end to end against a loopback server, from a request by id to the file and
 * the JSON index in a temporary folder. Downloads finish while RunUntil steps the simulated host;
 * answers from the store and refusals of bad ids come inside the call. The checks compare the
 * callbacks, the requests the server recorded, the files on disk and the index. Start builds a new
 * host and module over the same folder, so calling it twice in one test stands for a restart, and
 * it has to run before Manager is used.
 */
#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "host/io/Files.h"
#include "host/io/Http.h"
#include "kits/base-kit/async/AsyncJobExecutorBehaviour.h"
#include "kits/base-kit/utils/Precondition.h"
#include "kits/quvfiles/QuvFilesModule.h"
#include "kits/quvfiles/UiQuvFilesBridge.h"
#include "tests/kits/quvfiles/FileServer.h"
#include "tests/kits/quvfiles/RawListener.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

using namespace Quv::Kit::QuvFiles;
using QUV::Kit::BaseKit::Async::AsyncJobExecutorBehaviour;
using QUV::Kit::BaseKit::Network::RequestErrorStatus;
using rondix::test::FileServer;
namespace fs = std::filesystem;

namespace {

// What one caller was told. Both callbacks raise the same counter, so calls == 1 together with
// data means one success and no failure beside it.
struct Outcome {
  std::optional<QuvFileData> data;
  std::optional<RequestError> error;
  int calls = 0;
};

struct Files : testing::Test {
  FileServer files;  // outlives the hosts, whose client keeps connections open
  rondix::test::TempDir home;
  std::optional<rondix::test::SimulatedHost> sim;
  std::vector<std::string> errors;
  int listener = host::log::AddListener([this](host::log::Level level, std::string_view line) {
    if (level == host::log::Level::Error) errors.emplace_back(line);
  });
  // The destructor body runs before the members go. Since errors is destroyed before sim, a line
  // logged while the host shuts down would otherwise be added to a vector that no longer exists.
  ~Files() override { host::log::RemoveListener(listener); }

  // A fresh start of the application, as after a restart.
  void Start(const std::string& appKey = "app-token", const std::string& cache = "cache") {
    sim.reset();
    sim.emplace();
    // The store opens its index while the module is initialised, so the folders have to be set on
    // the new host first.
    host::io::SetFolders({home / "data", home / cache, home / "assets"});
    auto* executor = &sim->anchor->GetNode().AddComponent<AsyncJobExecutorBehaviour>();
    QuvFilesModule::Initialise(executor, files.Base(), "app-id", appKey, "android", "1.2.3", "13",
                               QuvFilesRootDataPath::TemporaryCachePath);
  }
  // Usable only after Start: until Initialise has run, GetQuvFilesManager returns null, as
  // ConstructionRules checks.
  IQuvFilesManager& Manager() { return *QuvFilesModule::GetQuvFilesManager(); }
  fs::path Store(const std::string& cache = "cache") { return home / cache / "QUVFiles/Files"; }
  // Reads the index under the default cache folder only. It does not follow a Start that was given
  // another folder name.
  std::string Index() { return host::io::ReadFile(home / "cache/QUVFiles/Config/config.json"); }

  // Several requests can share one order vector, in which each notes its tag when answered. Only
  // the pointer is captured, so the vector has to outlive the callbacks.
  std::shared_ptr<Outcome> Request(const std::string& id, std::vector<int>* order = nullptr, int tag = 0) {
    // Shared with both callbacks, because a download answers after this function has returned.
    auto out = std::make_shared<Outcome>();
    Manager().RequestFilePath(
        id,
        [out, order, tag](const QuvFileData& d) {
          out->data = d;
          ++out->calls;
          if (order) order->push_back(tag);
        },
        [out, order, tag](const RequestError& e) {
          out->error = e;
          ++out->calls;
          if (order) order->push_back(tag);
        });
    return out;
  }
  Outcome Fetch(const std::string& id) {
    auto out = Request(id);
    // The limit of 40 is well above the 15 seconds after which a stalled download fails. EXPECT is
    // used since ASSERT cannot stand in a function that returns a value; if nothing arrives, the
    // caller gets an Outcome with zero calls.
    EXPECT_TRUE(sim->RunUntil([&] { return out->calls > 0; }, 40)) << id;
    return *out;
  }
};

// Collects the paths of files and folders, not their contents. The set makes two listings
// comparable, as the iterator promises no order.
std::set<std::string> Listing(const fs::path& root) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(root)) names.insert(e.path().string());
  return names;
}

}  // namespace

TEST_F(Files, DownloadsByIdThroughTheRedirectAndAnswersWaitingCallersTogether) {
  // The length is given because the text holds a zero byte, at which the plain constructor would
  // stop: 5 + 1 + 5 + 1 = 12. The test thus also shows that binary content is stored unchanged.
  const std::string bytes("cover\0bytes\xff", 12);
  files.Put("cover-1", bytes);
  Start("");  // the China build has no app key
  std::vector<int> order;
  auto first = Request("cover-1", &order, 1);
  auto second = Request("cover-1", &order, 2);
  // Both requests are made before the host runs, so the second finds the first under way. Callers
  // are answered in the order they asked, so waiting for the second covers both.
  ASSERT_TRUE(sim->RunUntil([&] { return second->calls > 0; }));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  ASSERT_TRUE(first->data && second->data);
  const std::string path = (Store() / "cover-1").string();
  EXPECT_EQ(first->data->filePath, path);
  EXPECT_EQ(second->data->filePath, path);
  // The server labels the bytes application/octet-stream, yet the type stays empty here and null
  // in the index: it is not taken from the answer.
  EXPECT_FALSE(first->data->mimetype);
  EXPECT_EQ(host::io::ReadFile(path), bytes);
  EXPECT_EQ(Index(), R"({"cover-1":{"fileId":"cover-1","mimeType":null,"filePath":")" + path + R"("}})");

  // One exchange for both callers: the redirect, then the bytes, with the kit's headers on the first.
  auto received = files.Requests();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].path, "/v1/file/cover-1/redirect");
  EXPECT_EQ(received[1].path, "/bytes/cover-1");
  EXPECT_EQ(received[0].Header("X-App-Key-Backend"), "app-id");
  EXPECT_EQ(received[0].Header("X-OS-Version"), "13");

  // Stored: answered inside the call, without the network.
  auto again = Request("cover-1");
  EXPECT_EQ(again->calls, 1);
  EXPECT_EQ(again->data->filePath, path);
  EXPECT_EQ(files.Requests().size(), 2u);

  Manager().RemoveFileLocally("cover-1");
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(Manager().IsFileStoredLocally("cover-1"));
  EXPECT_EQ(Index(), "{}");
  EXPECT_TRUE(Fetch("cover-1").data);
  // One redirect request from the first download and one after the removal. The stored answer in
  // between added none.
  EXPECT_EQ(files.Count("/v1/file/cover-1/redirect"), 2u);
}

TEST_F(Files, TheFiveHeadersGoOutInOrderAnEmptyAppKeyIncluded) {
  rondix::test::RawListener raw;
  Start();
  // The downloader is built by hand, beside the one the module owns, so that it can be pointed at
  // the raw listener with a complete address. Neither the manager nor the store takes part.
  auto* executor = &sim->anchor->GetNode().AddComponent<AsyncJobExecutorBehaviour>();
  QuvFilesDownloaderImpl downloader(executor, "app-id", "", "android", "1.2.3", "13");
  std::optional<std::string> body;
  downloader.DownloadFile(
      raw.Url("/v1/file/x/redirect"), IQuvFilesManager::MaxFileBytes, [&](const std::string& bytes) { body = bytes; },
      [](const RequestError& e) { ADD_FAILURE() << e.ToString(); });
  ASSERT_TRUE(sim->RunUntil([&] { return body.has_value(); }));
  ASSERT_TRUE(raw.Done());
  EXPECT_EQ(*body, "ok");
  const std::string& request = raw.Request();
  EXPECT_EQ(request.rfind("GET /v1/file/x/redirect HTTP/1.1\r\n", 0), 0u) << request;
  // An empty key goes out as a name and a colon with nothing after it, not even a space; the other
  // four have one space before the value.
  const char* lines[] = {"\r\nX-App-Key-Backend: app-id\r\n", "\r\nX-Device-Type: android\r\n",
                         "\r\nX-App-Version: 1.2.3\r\n", "\r\nX-OS-Version: 13\r\n", "\r\nX-App-Key:\r\n"};
  size_t at = 0;
  for (const char* line : lines) {
    size_t found = request.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " in order, in\n" << request;
    // Each pattern starts with the line break that ends the header before it, so neighbours share
    // those two characters. Moving on by one keeps that shared break searchable, while a header
    // that stands earlier than its predecessor is no longer found.
    at = found + 1;
  }
}

TEST_F(Files, TheIndexSurvivesARestartAndIsCheckedAgainstTheFolder) {
  files.Put("a", "alpha");
  files.Put("b", "beta");
  Start();
  ASSERT_TRUE(Fetch("a").data);
  ASSERT_TRUE(Fetch("b").data);
  // The application is stopped before the folder is changed, so the changes are first seen by the
  // store that the next Start opens.
  sim.reset();

  // Meanwhile the system took b's file away, and something left a file the index does not know.
  fs::remove(Store() / "b");
  host::io::WriteFileAtomic(Store() / "stray", "?");
  Start();
  EXPECT_TRUE(Manager().IsFileStoredLocally("a"));
  EXPECT_FALSE(Manager().IsFileStoredLocally("b"));
  EXPECT_FALSE(fs::exists(Store() / "stray"));
  // Start has already written the result of its check back: b's record is gone from the index on
  // disk, not just from memory.
  EXPECT_EQ(Index(), R"({"a":{"fileId":"a","mimeType":null,"filePath":")" + (Store() / "a").string() + R"("}})");
  size_t before = files.Requests().size();
  auto a = Request("a");
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(files.Requests().size(), before);
  sim.reset();

  // The whole cache folder moved: records follow it.
  fs::rename(home / "cache", home / "moved");
  Start("app-token", "moved");
  // The index that moved along was written with paths under the old folder. The answer must name
  // the same file under the new one, so the stored folder part cannot be used as it stands.
  a = Request("a");
  ASSERT_TRUE(a->data);
  EXPECT_EQ(a->data->filePath, (Store("moved") / "a").string());
  EXPECT_EQ(host::io::ReadFile(a->data->filePath), "alpha");
}

TEST_F(Files, ADamagedIndexOrAMissingFolderCountsAsEmpty) {
  files.Put("a", "alpha");
  const fs::path index = home / "cache/QUVFiles/Config/config.json";
  // Each entry spoils the store in one way after a good download, and the outcome must be the
  // same: an empty index, no file, one new download. The last part of the escaping path is ..,
  // which joined to the store folder would name the folder above it.
  const std::vector<std::pair<const char*, std::function<void()>>> damages = {
      {"truncated", [&] { host::io::WriteFileAtomic(index, R"({"a":{"fileId":"a")"); }},
      {"binary", [&] { host::io::WriteFileAtomic(index, std::string("\0\xff\x01", 3)); }},
      {"not an object", [&] { host::io::WriteFileAtomic(index, "[1,2]"); }},
      {"record without a path", [&] { host::io::WriteFileAtomic(index, R"({"a":{"fileId":"a","filePath":7}})"); }},
      {"escaping path", [&] { host::io::WriteFileAtomic(index, R"({"a":{"fileId":"a","filePath":"/x/.."}})"); }},
      {"store folder gone", [&] { fs::remove_all(Store()); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    Start();
    ASSERT_TRUE(Fetch("a").data);
    sim.reset();
    // Runs between two lives of the application, so no running store can write a good index over
    // the damage.
    damage();
    Start();
    EXPECT_FALSE(Manager().IsFileStoredLocally("a"));
    // Where only the index was damaged, the file itself was still intact. With no record left it
    // counts as a stray, and Start deletes it.
    EXPECT_FALSE(fs::exists(Store() / "a"));
    EXPECT_EQ(Index(), "{}");
    size_t before = files.Count("/v1/file/a/");
    EXPECT_TRUE(Fetch("a").data);
    EXPECT_EQ(files.Count("/v1/file/a/"), before + 1);
    // Without this the next round's first Fetch would be answered from the store instead of
    // downloading.
    Manager().RemoveFileLocally("a");
  }
}

TEST_F(Files, FailuresReachEveryWaitingCallerAndStoreNothing) {
  // http is the status the client saw. A cut body still reports 200, since the headers had arrived
  // before the connection closed; a stall never gets that far and reports 0.
  struct Case {
    FileServer::Mode mode;
    RequestErrorStatus status;
    int64_t http;
    double seconds;  // at least this long on the game clock
  };
  // The stall comes last: releasing it releases every later stall too.
  const std::vector<Case> cases = {
      {FileServer::Mode::Missing, RequestErrorStatus::HttpError, 404, 0},
      {FileServer::Mode::Busy, RequestErrorStatus::HttpError, 503, 0},
      {FileServer::Mode::Cut, RequestErrorStatus::NetworkError, 200, 0},
      {FileServer::Mode::Stall, RequestErrorStatus::TimeOut, 0, 15},
  };
  Start();
  for (const auto& c : cases) {
    // An id of its own for each mode keeps the request counts apart: Missing gives f1, Busy f2,
    // Cut f4 and Stall f3.
    const std::string id = "f" + std::to_string(static_cast<int>(c.mode));
    SCOPED_TRACE(id);
    files.Put(id, std::string(4000, 'x'), c.mode);
    double start = sim->host.Time().time;
    std::vector<int> order;
    auto first = Request(id, &order, 1);
    auto second = Request(id, &order, 2);
    ASSERT_TRUE(sim->RunUntil([&] { return second->calls > 0; }, 40));
    double took = sim->host.Time().time - start;
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    ASSERT_TRUE(first->error && second->error);
    EXPECT_EQ(first->error->errorStatus, c.status);
    EXPECT_EQ(first->error->httpError, c.http);
    EXPECT_EQ(first->error->ToString(), second->error->ToString());
    EXPECT_GE(took, c.seconds);
    // Together with the line above this leaves a window of one second on the game clock: the stall
    // has to fail between 15 and 16 seconds, the others within the first.
    EXPECT_LT(took, c.seconds + 1);
    // One request for two callers: they share the download, and a failure is not retried by
    // itself.
    EXPECT_EQ(files.Count("/v1/file/" + id), 1u);
    EXPECT_FALSE(Manager().IsFileStoredLocally(id));
    EXPECT_FALSE(fs::exists(Store() / id));
    ASSERT_FALSE(errors.empty());
    // Base() ends in a slash, so none is added before v1.
    EXPECT_EQ(errors.back(), "[QUVFile] Download error : " + files.Base() + "v1/file/" + id + "/redirect\n" +
                                 first->error->ToString());

    // Nothing was kept of the failure: the next request downloads again.
    if (c.mode == FileServer::Mode::Stall) files.loopback.Release();
    files.SetMode(id, FileServer::Mode::Serve);
    EXPECT_TRUE(Fetch(id).data);
    EXPECT_EQ(files.Count("/v1/file/" + id), 2u);
  }
  EXPECT_EQ(cases.front().http, 404);
  // This id was never put, so the server answers 404 by default. The text of that answer reaches
  // the caller as serverDetail.
  auto missing = Fetch("never-there");
  EXPECT_EQ(missing.error->serverDetail, "no such file");
}

TEST_F(Files, AFileOverTheBoundOfItsKindFailsAsItStreamsAndStoresNothing) {
  // One byte over the bound, while the next file has exactly 4194304 bytes and must pass: the
  // bound itself is still allowed.
  files.Put("cover-big", std::string(UiQuvFilesBridge::MaxImageBytes + 1, 'c'));
  files.Put("cover-fits", std::string(UiQuvFilesBridge::MaxImageBytes, 'c'));
  Start();
  // The image bound is the bridge's, so the requests go through it. Storage is checked on the
  // manager behind it.
  UiQuvFilesBridge bridge(&Manager());
  std::map<std::string, std::optional<bool>> stored;
  for (const std::string id : {"cover-big", "cover-fits"})
    bridge.RequestFilePath(
        id, [&stored, id](const std::string&) { stored[id] = true; },
        [&stored, id](const RequestError& e) {
          EXPECT_NE(e.detail.find("over the 4194304"), std::string::npos) << e.detail;
          EXPECT_EQ(e.serverDetail.value_or(""), "") << "nothing of a refused answer is kept";
          stored[id] = false;
        });
  // A key enters the map only from a callback, so two entries mean that both requests have ended,
  // whichever way.
  ASSERT_TRUE(sim->RunUntil([&] { return stored.size() == 2; }, 40));
  EXPECT_EQ(stored["cover-big"], false);
  EXPECT_EQ(stored["cover-fits"], true);
  EXPECT_FALSE(Manager().IsFileStoredLocally("cover-big"));
  EXPECT_FALSE(fs::exists(Store() / "cover-big"));
  EXPECT_EQ(files.Count("/bytes/cover-big"), 1u) << "refused on its first try, not asked again";
}

TEST_F(Files, OfflineFailsWithoutAskingAndWorksOnceTheNetworkIsBack) {
  files.Put("a", "alpha");
  Start();
  host::io::SetNetworkReachable(false);
  auto offline = Fetch("a");
  ASSERT_TRUE(offline.error);
  EXPECT_EQ(offline.error->errorStatus, RequestErrorStatus::NoInternetConnection);
  // Zero stands for no HTTP answer at all, as with the time-out.
  EXPECT_EQ(offline.error->httpError, 0);
  EXPECT_TRUE(files.Requests().empty());
  host::io::SetNetworkReachable(true);
  auto back = Fetch("a");
  ASSERT_TRUE(back.data);
  EXPECT_EQ(host::io::ReadFile(back.data->filePath), "alpha");
}

TEST_F(Files, HostileIdsFailAtOnceAndTouchNothing) {
  Start();
  // Seen from the store folder, the id ../keep names exactly this file. An id joined to the folder
  // unchecked would reach it, and its removal would show in the listing.
  host::io::WriteFileAtomic(home / "cache/QUVFiles/keep", "mine");
  const auto before = Listing(home.Path());
  // The ids cover the empty name, the dot folders, both kinds of slash, the characters that end a
  // URL's path, and control characters.
  const std::vector<std::string> ids = {"",    ".",    "..",   "a/b",   "../keep", "a\\b", "a?b=1",
                                        "a#b", "a\nb", "a\rb", "a\x01", "a\x7f",   "/abs", "a/../../x"};
  for (const auto& id : ids) {
    SCOPED_TRACE(testing::PrintToString(id));
    auto out = Request(id);
    ASSERT_EQ(out->calls, 1);  // inside the call
    ASSERT_TRUE(out->error);
    EXPECT_EQ(out->error->errorStatus, RequestErrorStatus::NetworkError);
    // The empty id is left out because IsFileStoredLocally throws a PreconditionError for it,
    // which ConstructionRules checks.
    if (!id.empty()) {
      EXPECT_FALSE(Manager().IsFileStoredLocally(id));
      Manager().RemoveFileLocally(id);
    }
  }
  // Gives a request that was queued in spite of the refusal time to reach the server, so that the
  // empty list below means something.
  sim->RunFor(1);
  EXPECT_TRUE(files.Requests().empty());
  EXPECT_EQ(Listing(home.Path()), before);
  // A line feed is not looked for, because the kit's own error line has one between the address
  // and the reason.
  for (const auto& line : errors) EXPECT_EQ(line.find_first_of("\x01\x7f\r"), std::string::npos);
}

TEST_F(Files, ADownloadThatCannotBeStoredFailsEveryCaller) {
  files.Put("blocked", "bytes");
  Start();
  // A folder where the file should go: the bytes arrive but cannot take its place.
  host::io::WriteFileAtomic(Store() / "blocked" / "inside", "x");
  auto first = Request("blocked");
  auto second = Request("blocked");
  ASSERT_TRUE(sim->RunUntil([&] { return second->calls > 0; }));
  ASSERT_TRUE(first->error && second->error);
  EXPECT_EQ(first->error->errorStatus, RequestErrorStatus::NetworkError);
  // Only the start is compared; what follows the colon is the reason for the failed write.
  EXPECT_EQ(first->error->detail.rfind("the file cannot be stored: ", 0), 0u) << first->error->detail;
  EXPECT_EQ(second->error->detail, first->error->detail);
  EXPECT_FALSE(Manager().IsFileStoredLocally("blocked"));
  EXPECT_EQ(Index(), "{}");

  fs::remove_all(Store() / "blocked");
  // The failure leaves nothing behind that blocks the id: once the folder is gone, a new request
  // downloads and stores it.
  EXPECT_TRUE(Fetch("blocked").data);
}

TEST_F(Files, ConstructionRules) {
  using QUV::Kit::BaseKit::Utils::PreconditionError;
  sim.emplace();
  host::io::SetFolders({home / "data", home / "cache", home / "assets"});
  EXPECT_EQ(QuvFilesModule::GetQuvFilesManager(), nullptr);
  auto* executor = &sim->anchor->GetNode().AddComponent<AsyncJobExecutorBehaviour>();

  struct Headers {
    std::string backend, key, device, version, os, message;
  };
  // The columns follow the constructor's order, with the expected message last. The app key has no
  // row of its own because an empty one is allowed, as the downloader built further down shows.
  const std::vector<Headers> rows = {
      {"", "k", "android", "1", "13", "appKeyBackend is null or empty"},
      {"id", "k", "", "1", "13", "xDeviceType is null or empty"},
      {"id", "k", "android", "", "13", "xAppVersion is null or empty"},
      {"id", "k", "android", "1", "", "xOsVersion is null or empty"},
  };
  for (const auto& r : rows) {
    // Caught by hand rather than with EXPECT_THROW, since the message must name the argument that
    // was empty.
    try {
      QuvFilesDownloaderImpl downloader(executor, r.backend, r.key, r.device, r.version, r.os);
      ADD_FAILURE() << r.message;
    } catch (const PreconditionError& e) {
      EXPECT_EQ(std::string(e.what()), r.message);
    }
  }
  EXPECT_THROW(QuvFilesDownloaderImpl(nullptr, "id", "k", "android", "1", "13"), PreconditionError);

  auto downloader = std::make_shared<QuvFilesDownloaderImpl>(executor, "id", "", "android", "1", "13");
  auto storage = std::make_shared<QuvFilesStorage>(
      std::make_shared<QuvFilesPathManager>(QuvFilesRootDataPath::PersistentDataPath));
  // Building the storage is enough to create the index file; no download is needed.
  EXPECT_TRUE(fs::exists(home / "data/QUVFiles/Config/config.json"));
  // The base address works with or without a closing slash and gives a single slash either way.
  // The {0} holds the place of the file id.
  EXPECT_EQ(QuvFilesManager(downloader, storage, "http://files.test").GetFileUrl(),
            "http://files.test/v1/file/{0}/redirect");
  EXPECT_EQ(QuvFilesManager(downloader, storage, "http://files.test/").GetFileUrl(),
            "http://files.test/v1/file/{0}/redirect");
  EXPECT_THROW(QuvFilesManager(downloader, storage, ""), PreconditionError);
  EXPECT_THROW(QuvFilesManager(downloader, storage, "http://x").IsFileStoredLocally(""), PreconditionError);
  EXPECT_THROW(QuvFilesPathManager(static_cast<QuvFilesRootDataPath>(2)), host::ArgumentError);
  // An unknown id is an error here, not an empty result, so a caller has to know that the file is
  // stored before asking for it.
  EXPECT_THROW(storage->GetFile("unknown"), host::ArgumentError);
}
