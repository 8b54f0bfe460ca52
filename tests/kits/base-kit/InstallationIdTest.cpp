#include "host/core/Errors.h"
#include "host/core/Host.h"
#include "host/io/Files.h"
#include "host/io/Nrbf.h"
#include "kits/base-kit/InstallationIdProvider.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>

using QUV::Kit::BaseKit::InstallationIdProvider;
namespace fs = std::filesystem;

namespace {

// A host of its own for each start, over one home folder, as a restart of the application is.
struct Start {
  host::Host host{std::make_unique<host::SimulatedClock>()};
  explicit Start(const fs::path& home) { host::io::SetFolders(host::io::DefaultFolders(home)); }
  static fs::path Data(const fs::path& home) { return home / "data"; }
};

const std::regex Uuid4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

void Put(const fs::path& file, std::string_view bytes) { host::io::WriteFileAtomic(file, bytes); }

}  // namespace

TEST(InstallationId, AFreshInstallationKeepsItsNewIdAcrossStarts) {
  rondix::test::TempDir home;
  std::string id;
  {
    Start first(home.Path());
    InstallationIdProvider provider;
    id = provider.GetInstallationId();
    EXPECT_TRUE(std::regex_match(id, Uuid4)) << id;
    EXPECT_FALSE(provider.InstallationIdFromLegacy());
    EXPECT_EQ(host::io::ReadFile(Start::Data(home.Path()) / "installation_id.dat"), id);
  }
  auto stamp = fs::last_write_time(Start::Data(home.Path()) / "installation_id.dat");
  Start second(home.Path());
  InstallationIdProvider again;
  EXPECT_EQ(again.GetInstallationId(), id);
  EXPECT_EQ(fs::last_write_time(Start::Data(home.Path()) / "installation_id.dat"), stamp);
}

TEST(InstallationId, TheLegacyRecordFileIsTakenOverOnce) {
  rondix::test::TempDir home;
  fs::create_directories(Start::Data(home.Path()));
  fs::copy_file(rondix::test::SourceDir() / "tests/fixtures/records/game_event_iid.dat",
                Start::Data(home.Path()) / "game_event_iid.dat");
  const std::string legacyId = "0f8fad5b-d9cb-469f-a165-70867728950e";
  {
    Start first(home.Path());
    InstallationIdProvider provider;
    EXPECT_EQ(provider.GetInstallationId(), legacyId);
    EXPECT_TRUE(provider.InstallationIdFromLegacy());
  }
  EXPECT_TRUE(fs::exists(Start::Data(home.Path()) / "game_event_iid.dat"));
  // Later starts read the plain file, even when the legacy one says something else now.
  Put(Start::Data(home.Path()) / "game_event_iid.dat", host::io::nrbf::Write(host::io::nrbf::MakeString("other")));
  Start second(home.Path());
  InstallationIdProvider provider;
  EXPECT_EQ(provider.GetInstallationId(), legacyId);
  EXPECT_FALSE(provider.InstallationIdFromLegacy());
}

TEST(InstallationId, DamagedOrForeignFilesGiveANewIdWithoutAnError) {
  auto fixture = host::io::ReadFile(rondix::test::SourceDir() / "tests/fixtures/records/game_event_iid.dat");
  struct Case {
    const char* what;
    std::optional<std::string> plain, legacy;
    std::optional<std::string> expected;  // none: a fresh UUID
  };
  const Case cases[] = {
      {"garbage legacy file", std::nullopt, "\x01\x02garbage", std::nullopt},
      {"truncated legacy file", std::nullopt, fixture.substr(0, fixture.size() / 2), std::nullopt},
      {"legacy file holding a record", std::nullopt,
       host::io::nrbf::Write(host::io::nrbf::MakeClass("Legacy.Id", host::io::nrbf::LibraryName("Game"),
                                                       {{"Value", host::io::nrbf::MakeString("x")}})),
       std::nullopt},
      {"legacy file holding an empty string", std::nullopt, host::io::nrbf::Write(host::io::nrbf::MakeString("")),
       std::nullopt},
      {"empty plain file", "", std::nullopt, std::nullopt},
      {"plain text is used without the blanks around it", "my-id\n", fixture, "my-id"},
      {"a garbled plain file", "my\x01id\x7F", std::nullopt, std::nullopt},
  };
  for (auto& c : cases) {
    rondix::test::TempDir home;
    if (c.plain) Put(Start::Data(home.Path()) / "installation_id.dat", *c.plain);
    if (c.legacy) Put(Start::Data(home.Path()) / "game_event_iid.dat", *c.legacy);
    Start start(home.Path());
    InstallationIdProvider provider;
    if (c.expected)
      EXPECT_EQ(provider.GetInstallationId(), *c.expected) << c.what;
    else
      EXPECT_TRUE(std::regex_match(provider.GetInstallationId(), Uuid4)) << c.what;
    EXPECT_EQ(host::io::ReadFile(Start::Data(home.Path()) / "installation_id.dat"), provider.GetInstallationId());
  }
}

TEST(InstallationId, AFileThatCannotBeWrittenKeepsTheIdInMemoryUntilItCanBe) {
  rondix::test::TempDir home;
  // A folder where the file should be can be neither read nor replaced.
  const fs::path file = Start::Data(home.Path()) / "installation_id.dat";
  fs::create_directories(file);
  std::string id;
  {
    Start start(home.Path());
    EXPECT_EQ(InstallationIdProvider::InternalGetInstallationId(), std::nullopt);
    std::optional<InstallationIdProvider> provider;
    ASSERT_NO_THROW(provider.emplace());
    id = provider->GetInstallationId();
    EXPECT_TRUE(std::regex_match(id, Uuid4)) << id;
    EXPECT_TRUE(fs::is_directory(file));
    // Once the disk takes it, the next read writes it, and a later start finds the same id.
    fs::remove(file);
    EXPECT_EQ(provider->GetInstallationId(), id);
    EXPECT_EQ(host::io::ReadFile(file), id);
  }
  Start later(home.Path());
  EXPECT_EQ(InstallationIdProvider().GetInstallationId(), id);
}
