#include "host/core/Host.h"
#include "host/io/Files.h"
#include "kits/base-kit/generics/Storage.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace QUV::Kit::BaseKit::Generics;

TEST(Storage, RootsAndOneFileThatSurvivesARestart) {
  rondix::test::TempDir home;
  auto run = [&](auto body) {
    host::Host host(std::make_unique<host::SimulatedClock>());
    host::io::SetFolders({home / "data", home / "cache", home / "assets"});
    body();
  };
  run([&] {
    EXPECT_EQ(Utils::Extensions::GetPath(RootStoragePathEnum::Cache), home / "cache");
    EXPECT_EQ(Utils::Extensions::GetPath(RootStoragePathEnum::StreamingAsset), home / "assets");
    EXPECT_THROW(Utils::Extensions::GetPath(static_cast<RootStoragePathEnum>(9)), std::out_of_range);
    Storage storage("notes.txt");
    EXPECT_FALSE(storage.ReadStorage());
    storage.WriteContent("été");
  });
  run([&] { EXPECT_EQ(Storage("notes.txt").ReadStorage(), "été"); });
  EXPECT_TRUE(std::filesystem::exists(home / "data" / "app_storage" / "notes.txt"));
}
