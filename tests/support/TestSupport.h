#pragma once
// Helpers shared by the tests: temporary folders, fixtures and escaped-error accounting.
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace rondix::test {

// The test tolerates this many more errors escaping into the frame loop.
void ExpectEscapedErrors(long count);
long EscapedSinceStart();

// The source tree, for fixtures under tests/.
inline std::filesystem::path SourceDir() {
  const char* dir = std::getenv("RONDIX_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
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
