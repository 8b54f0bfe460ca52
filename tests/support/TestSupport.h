#pragma once
// Helpers shared by the tests: temporary folders, fixtures and escaped-error accounting.
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace rondix::test {

// Built with a sanitizer, under which whole-application walks run several times slower.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define RONDIX_TEST_SANITIZED 1
#endif
#endif
#ifdef RONDIX_TEST_SANITIZED
inline constexpr bool Sanitized = true;
#else
inline constexpr bool Sanitized = false;
#endif

// The test tolerates this many more errors escaping into the frame loop.
void ExpectEscapedErrors(long count);
long EscapedSinceStart();

// The source tree, for fixtures under tests/.
inline std::filesystem::path SourceDir() {
  const char* dir = std::getenv("RONDIX_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

// The CPU time the calling thread has spent, in seconds: what a frame loop costs, without its waits.
inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The CPU time `work` costs the calling thread. A bound given as a share of another figure measured so holds in a
// build or on a machine of any speed.
inline double ThreadCpuSecondsOf(const std::function<void()>& work) {
  const double start = ThreadCpuSeconds();
  work();
  return ThreadCpuSeconds() - start;
}

// A JSON object of `bytes` at most: `members` (text such as "\"value\":\"x\"") and then as many short
// members as fit, each of about ten bytes. A wide answer from a server that means harm.
inline std::string WideJsonObject(size_t bytes, std::string_view members) {
  std::string out = "{" + std::string(members);
  for (size_t i = 0;; ++i) {
    std::string member = ",\"m" + std::to_string(i) + "\":0";
    if (out.size() + member.size() + 1 > bytes) break;
    out += member;
  }
  return out + "}";
}

// A fresh folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    _path = std::filesystem::temp_directory_path() / ("rondix-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(_path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

}  // namespace rondix::test
