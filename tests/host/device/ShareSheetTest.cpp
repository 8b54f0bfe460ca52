// Sharing on a desktop: a copy in the music folder under a free name, the destination told, the folder shown.
#include "host/device/ShareSheet.h"

#include "host/core/Host.h"
#include "host/device/OpenUrl.h"
#include "host/io/Files.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace host::device {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // The old value is copied into a string before the change, because setenv may invalidate the
  // pointer getenv returned. A nullopt value removes the variable for the life of the object.
  ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // A variable that was not set before is removed again, not left empty. Nested objects for one
  // name unwind correctly because they are destroyed in reverse order.
  ~ScopedEnv() {
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* _name;
  std::optional<std::string> _old;
};

// The members are built before the constructor body runs, so the folder and the host exist when
// SetShareFolder is called. The host is declared last and therefore goes before the folder is
// removed.
struct ShareSheetTest : testing::Test {
  ShareSheetTest() {
    io::WriteFileAtomic(dir / "take.aac", "encoded sound");
    // This folder does not exist yet; the first share has to create it.
    SetShareFolder(dir / "home" / "shared");
  }
  std::string Read(const fs::path& p) { return io::ReadFile(p); }

  rondix::test::TempDir dir;
  Host host{std::make_unique<SimulatedClock>()};
};

TEST_F(ShareSheetTest, TheMusicFolderComesFromHomeThenTheEnvironmentThenTheFolderList) {
  // HOME and the configuration folder point into the temporary folder, so the settings of whoever
  // runs the tests cannot change the outcome.
  ScopedEnv home("HOME", (dir / "user").string());
  ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
  EXPECT_EQ(DefaultShareFolder(dir / "h"), dir / "h" / "shared");
  {
    ScopedEnv music("XDG_MUSIC_DIR", (dir / "tunes").string());
    EXPECT_EQ(DefaultShareFolder(), dir / "tunes");
  }
  // The variable wins over the folder list, so it has to be unset for the list to be read at all.
  ScopedEnv music("XDG_MUSIC_DIR", std::nullopt);
  EXPECT_EQ(DefaultShareFolder(), dir / "user" / "Music") << "no folder list";
  // Each line is written to the list in turn. $HOME stands for dir/user, so "$HOME/Musik" gives
  // dir/user/Musik, while $HOME alone or a relative path falls back to dir/user/Music.
  struct Case {
    const char* line;
    fs::path expected;
  } cases[] = {
      {"XDG_MUSIC_DIR=\"$HOME/Musik\"", dir / "user" / "Musik"},
      {"XDG_MUSIC_DIR=\"/srv/sounds\"", "/srv/sounds"},
      {"XDG_MUSIC_DIR=\"$HOME\"", dir / "user" / "Music"},  // switched off by the user
      {"XDG_MUSIC_DIR=relative", dir / "user" / "Music"},
  };
  for (const auto& c : cases) {
    // A comment and another folder's entry come first, so the reader has to pick out the right key
    // and not simply take the first line.
    io::WriteFileAtomic(dir / "config" / "user-dirs.dirs",
                        std::string("# kept by the desktop\nXDG_DESKTOP_DIR=\"$HOME/D\"\n") + c.line + "\n");
    EXPECT_EQ(DefaultShareFolder(), c.expected) << c.line;
  }
}

TEST_F(ShareSheetTest, ACopyGoesToAFreeNameAndNothingIsOverwritten) {
  auto shared = dir / "home" / "shared";
  auto first = ShareFile(dir / "take.aac", "audio/aac");
  ASSERT_TRUE(first.shared) << first.error;
  EXPECT_EQ(first.destination, shared / "take.aac") << "the folder is made when missing";
  EXPECT_EQ(first.mimeType, "audio/aac");
  EXPECT_EQ(Read(first.destination), "encoded sound");

  // With take.aac and take (2).aac both taken, the next share must go on counting to take (3).aac.
  io::WriteFileAtomic(shared / "take (2).aac", "someone else's");
  io::WriteFileAtomic(dir / "take.aac", "a newer take");
  auto second = ShareFile(dir / "take.aac", "audio/aac");
  ASSERT_TRUE(second.shared) << second.error;
  EXPECT_EQ(second.destination, shared / "take (3).aac");
  EXPECT_EQ(Read(second.destination), "a newer take");
  EXPECT_EQ(Read(shared / "take.aac"), "encoded sound");
  EXPECT_EQ(Read(shared / "take (2).aac"), "someone else's");
  // Asking for a free name does not reserve it: symlink below can still create take (4).aac, which
  // would fail if the file were there.
  EXPECT_EQ(FreeNameIn(shared, "take.aac"), shared / "take (4).aac");
  EXPECT_EQ(Read(dir / "take.aac"), "a newer take") << "the original stays";

  // A dangling link holds its name too: the copy never follows it.
  ASSERT_EQ(symlink((dir / "nowhere").c_str(), (shared / "take (4).aac").c_str()), 0);
  // A check that follows links would see nothing at take (4).aac and call it free; writing there
  // would then create dir/nowhere.
  EXPECT_EQ(ShareFile(dir / "take.aac", "audio/aac").destination, shared / "take (5).aac");
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST_F(ShareSheetTest, WhatCannotBeSharedSaysWhyAndLeavesNothing) {
  fs::create_directories(dir / "a folder");
  // A regular file in the path makes creating the folder below it fail whatever the user's
  // permissions are.
  io::WriteFileAtomic(dir / "blocked", "a file where the share folder should be");
  struct Case {
    fs::path file;
    const char* mime;
    fs::path folder;
  } cases[] = {
      {dir / "missing.aac", "audio/aac", dir / "out"},
      {dir / "a folder", "audio/aac", dir / "out"},
      {dir / "take.aac", "aac", dir / "out"},
      {dir / "take.aac", "audio/aac; rm", dir / "out"},
      {dir / "take.aac", "audio/aac", dir / "blocked" / "shared"},
  };
  for (const auto& c : cases) {
    SetShareFolder(c.folder);
    auto result = ShareFile(c.file, c.mime);
    EXPECT_FALSE(result.shared) << c.file << " " << c.mime;
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(result.destination.empty());
    EXPECT_FALSE(fs::exists(dir / "out" / c.file.filename()));
  }
}

TEST_F(ShareSheetTest, ACopyCutShortByAFullDiskLeavesNothingBehind) {
  io::WriteFileAtomic(dir / "long.aac", std::string(4096, 'a'));
  // Made beforehand because is_empty throws when the folder does not exist.
  fs::create_directories(dir / "home" / "shared");
  // Files stop growing past 100 bytes, as on a full disk; writes then fail instead of raising a signal.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  auto handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  // Only the soft limit is lowered; the hard limit stays, so the process may raise it again
  // without privileges. The 4096 bytes go well past 100, so the copy fails after it has begun.
  limit.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &limit);
  auto result = ShareFile(dir / "long.aac", "audio/aac");
  // The limit covers the whole process, so it is lifted before the checks, and before the signal
  // handler returns, as a write in between could otherwise end the process.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, handler);
  EXPECT_FALSE(result.shared);
  EXPECT_NE(result.error.find("long.aac"), std::string::npos) << result.error;
  EXPECT_TRUE(fs::is_empty(dir / "home" / "shared"));
}

TEST(OpenFolder, OnlyAnExistingFolderByAnAbsolutePathIsOpened) {
  rondix::test::TempDir dir;
  fs::create_directories(dir / "shared");
  // In turn a relative path, a missing folder, an existing folder's name with a line break added,
  // and a relative name that looks like an option.
  for (const fs::path& bad : {fs::path("shared"), dir / "missing", dir / "shared\n", fs::path("-rf")})
    EXPECT_FALSE(OpenFolder(bad)) << bad;

  auto fifo = dir / "args";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > '" << fifo.string() << "'\n";
  }
  ASSERT_EQ(chmod((dir / "xdg-open").c_str(), 0700), 0);
  // A shell would split this name at the space and run what is in $(...) and the backticks. The
  // line "1|" plus the whole path shows that it arrived as one untouched argument.
  auto folder = dir / "my $(music) `x`";
  fs::create_directories(folder);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The temporary folder comes first in PATH, so the script is found before any installed
  // xdg-open.
  setenv("PATH", (dir.Path().string() + ":" + oldPath).c_str(), 1);
  bool started = OpenFolder(folder);
  setenv("PATH", oldPath.c_str(), 1);
  // Must stop the test on failure: opening a pipe for reading blocks until a writer opens it, and
  // without a started script none would come.
  ASSERT_TRUE(started);
  std::ifstream in(fifo);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "1|" + folder.string());
}

}  // namespace
}  // namespace host::device
