#include "host/device/OpenUrl.h"

#include "tests/support/TestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

using namespace host::device;

namespace {

TEST(OpenUrl, OnlyWebAddressesWithAHostAreOpened) {
  for (const char* good : {"https://example.org", "http://example.org/a?b=c#d", "HTTPS://Example.org:8443/x",
                           "http://[::1]:8080/", "http://user@host/"})
    EXPECT_TRUE(IsWebAddress(good)) << good;
  for (const char* bad : {"", "example.org", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org",
                          "https://", "https:///path", "http://host:/", "http://host:80a/", "http://host:123456/",
                          "https://exa mple.org", "https://example.org/\n", "http://[::1/", "-https://x"})
    EXPECT_FALSE(IsWebAddress(bad)) << bad;
}

TEST(OpenUrl, RefusedAddressesStartNothing) { EXPECT_FALSE(OpenUrl("file:///etc/passwd; touch /tmp/x")); }

// A stand-in opener earlier on PATH writes what it was given into a pipe the test reads from: the read
// blocks until the opener ran, so nothing waits on time.
TEST(OpenUrl, TheAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
  rondix::test::TempDir dir;
  auto fifo = dir / "args";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > '" << fifo.string() << "'\n";
  }
  ASSERT_EQ(chmod((dir / "xdg-open").c_str(), 0700), 0);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.Path().string() + ":" + oldPath).c_str(), 1);
  const std::string url = "https://example.org/a?x=$(touch%20y)&b=`id`";
  bool started = OpenUrl(url);
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(started);
  std::ifstream in(fifo);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "1|" + url);
}

// An opener on a desktop without a browser complains on both streams; none of that reaches ours. The stand-in
// writes its complaint, then signals the fifo, so the test reads our streams only after the opener has written.
TEST(OpenUrl, TheOpenersOwnOutputStaysOutOfOurs) {
  rondix::test::TempDir dir;
  auto fifo = dir / "done";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\necho 'no method available for opening' >&2\necho 'trying the next browser'\n"
           << "echo done > '" << fifo.string() << "'\nexit 3\n";
  }
  ASSERT_EQ(chmod((dir / "xdg-open").c_str(), 0700), 0);
  auto captured = dir / "streams";
  int sink = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(sink, 0);
  std::fflush(stdout);
  std::fflush(stderr);
  int savedOut = dup(STDOUT_FILENO), savedErr = dup(STDERR_FILENO);
  dup2(sink, STDOUT_FILENO);
  dup2(sink, STDERR_FILENO);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.Path().string() + ":" + oldPath).c_str(), 1);
  bool started = OpenUrl("https://example.org/terms");
  setenv("PATH", oldPath.c_str(), 1);
  std::string signal;
  if (started) {
    std::ifstream in(fifo);
    std::getline(in, signal);
  }
  dup2(savedOut, STDOUT_FILENO);
  dup2(savedErr, STDERR_FILENO);
  close(savedOut);
  close(savedErr);
  close(sink);
  ASSERT_TRUE(started);
  EXPECT_EQ(signal, "done");
  std::ifstream in(captured);
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "");
}

}  // namespace
