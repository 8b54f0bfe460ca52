/*
 * Checks the file functions on real folders: bounded reads, atomic writes and the choice of data
 * and cache folders. Failures are provoked through the operating system, with a file size limit, a
 * folder in the target's place and SIGKILL. After most of them both the content and the folder
 * listing are compared, as a temporary file left behind would show up as an extra name.
 */
#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/io/Files.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace host::io;
namespace fs = std::filesystem;

namespace {

// Lists one level only, sorted because directory_iterator promises no order.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(Files, ReadsAreBoundedAndMissingFilesAreTold) {
  rondix::test::TempDir dir;
  EXPECT_THROW(ReadFile(dir / "missing"), host::IoError);
  EXPECT_EQ(ReadFileIfExists(dir / "missing"), std::nullopt);
  // A folder is an error, not an empty file.
  EXPECT_THROW(ReadFile(dir.Path()), host::IoError);
  WriteFileAtomic(dir / "ten", "0123456789");
  // The bound is inclusive: ten bytes pass with a limit of 10 and fail with 9. Too long is a
  // FormatError, apart from the IoError of an unreadable file, and ReadFileIfExists throws it too:
  // nullopt is kept for a missing file.
  EXPECT_EQ(ReadFile(dir / "ten", 10), "0123456789");
  EXPECT_THROW(ReadFile(dir / "ten", 9), host::FormatError);
  EXPECT_THROW(ReadFileIfExists(dir / "ten", 9), host::FormatError);
  // Files under /proc report a size of 0 yet have content, so a reader that trusted the size would
  // return nothing here.
  EXPECT_EQ(ReadFile("/proc/self/comm").back(), '\n') << "files of unknown size are read too";
}

TEST(Files, AtomicWriteReplacesWholeAndLeavesNothingBehind) {
  rondix::test::TempDir dir;
  // Neither state nor sub exists yet; the write creates them.
  fs::path target = dir / "state/sub/file";
  WriteFileAtomic(target, "old");
  WriteFileAtomic(target, std::string(100000, 'n'));
  EXPECT_EQ(ReadFile(target), std::string(100000, 'n'));
  // Shorter content over longer shows that nothing of the 100000 bytes remains.
  WriteFileAtomic(target, "");
  EXPECT_EQ(ReadFile(target), "");
  EXPECT_EQ(Names(dir / "state/sub"), std::vector<std::string>{"file"});

  // A folder in the way: the write fails and the folder stays as it was.
  fs::create_directories(dir / "busy/inner");
  // Moving a file onto a folder fails, and the writer must then clean up after itself: the listing
  // below shows only busy and state.
  EXPECT_THROW(WriteFileAtomic(dir / "busy", "x"), host::IoError);
  EXPECT_TRUE(fs::is_directory(dir / "busy/inner"));
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"busy", "state"}));
}

TEST(Files, AFullDiskKeepsTheOldContent) {
  rondix::test::TempDir dir;
  fs::path target = dir / "file";
  WriteFileAtomic(target, "old content");
  // A file size limit fails writes the way a full disk does.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // The default action of SIGXFSZ ends the process; ignored, it lets the write return an error
  // instead.
  auto handler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Room for the first 4096 of 10000 bytes, so the failure comes in the middle of the data.
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  EXPECT_THROW(WriteFileAtomic(target, std::string(10000, 'x')), host::IoError);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, handler);
  EXPECT_EQ(ReadFile(target), "old content");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"file"});
}

TEST(Files, AKillAtAnyMomentLeavesOldOrNew) {
  rondix::test::TempDir dir;
  fs::path target = dir / "file";
  // The lengths differ, so a cut or mixed file matches neither string.
  const std::string a(300000, 'a'), b(150000, 'b');
  WriteFileAtomic(target, a);
  // The child reports after its write number round and is killed during whatever it does next, so
  // the moment of the kill shifts from round to round.
  for (int round = 0; round < 20; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
      close(ready[0]);
      // The child never leaves this loop by itself, so it cannot return into the test runner; only
      // the kill ends it. Write 0 stores b, write 1 stores a, and so on.
      for (int i = 0;; ++i) {
        WriteFileAtomic(target, i % 2 ? a : b);
        if (i == round) (void)!write(ready[1], "x", 1);
      }
    }
    // With the parent's copy of the write end closed, a child that died early makes read return 0
    // rather than wait forever.
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    kill(child, SIGKILL);
    // Waits until the child is really gone, so that no write of its own can run during the read
    // below.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    std::string content = ReadFile(target);
    EXPECT_TRUE(content == a || content == b) << "round " << round << ": " << content.size() << " bytes";
  }
}

TEST(Files, FoldersComeFromHomeOrTheXdgFolders) {
  // A home given by the caller holds both folders directly, without the program's name that is
  // added under the XDG folders.
  Folders home = DefaultFolders(fs::path("/srv/someone"));
  EXPECT_EQ(home.data, "/srv/someone/data");
  EXPECT_EQ(home.cache, "/srv/someone/cache");

  setenv("XDG_DATA_HOME", "/x/data", 1);
  setenv("XDG_CACHE_HOME", "/x/cache", 1);
  Folders xdg = DefaultFolders();
  EXPECT_EQ(xdg.data, "/x/data/rondix");
  EXPECT_EQ(xdg.cache, "/x/cache/rondix");
  unsetenv("XDG_DATA_HOME");
  // A relative XDG path is ignored, so the cache folder falls back to the one under HOME.
  setenv("XDG_CACHE_HOME", "relative/ignored", 1);
  setenv("HOME", "/home/player", 1);
  Folders fallback = DefaultFolders();
  EXPECT_EQ(fallback.data, "/home/player/.local/share/rondix");
  EXPECT_EQ(fallback.cache, "/home/player/.cache/rondix");
  unsetenv("XDG_CACHE_HOME");

  {
    host::Host host(std::make_unique<host::SimulatedClock>());
    SetFolders(home);
    EXPECT_EQ(DataFolder(), "/srv/someone/data");
  }
  // SetFolders lasted only as long as the host of the block above; a new host starts from the
  // environment again.
  host::Host next(std::make_unique<host::SimulatedClock>());
  EXPECT_EQ(DataFolder(), "/home/player/.local/share/rondix") << "folders die with their host";
}
