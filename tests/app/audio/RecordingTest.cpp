// Recording on the real engine: capture, stop, encoding to AAC off the main thread with the callback on a
// later frame, and the failures that must leave the recorder usable.
#include "app/audio/RecordingFiles.h"
#include "host/media/AudioStream.h"
#include "host/sdk/CrashReporter.h"
#include "tests/app/audio/GatewayFixture.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace QUVAudio::test {
namespace {

constexpr auto L = Gorrin::GorrinSampleType::Loop;

class RecordingTest : public GatewayFixture {
 protected:
  // Each test begins with pack "p" loaded. Its one entry is the loop 36, which the tests that
  // check for sound or length register before they record.
  RecordingTest() { gateway->LoadSamplePack(MakePack("p", {{L, 36, 0.2f, 0.2f}})); }

  // What the callback brought, plus whether it ran at all: while called is false, success and path
  // mean "no answer yet", not a failure.
  struct Result {
    bool called = false, success = false, inFrame = false;
    std::optional<std::string> path;
  };
  // The callback writes through a reference, so the Result has to live until the answer has come.
  // InFrame is read at the moment of the call, as afterwards nothing tells where the call came
  // from.
  RecordEncodingCallback Into(Result& r) {
    return [&r, this](bool success, const std::optional<std::string>& path) {
      r = {true, success, sim.host.InFrame(), path};
    };
  }
};

TEST_F(RecordingTest, ATakeEndsInAnAacFileAndTheCallbackOnALaterFrame) {
  gateway->RegisterLoop(36);
  gateway->StartRecording();
  gateway->StartRecording();  // only warns: the first take goes on
  EXPECT_EQ(gateway->RecordingState(), RecordState::Recording);
  Frames(60);
  ASSERT_TRUE(gateway->StopRecording());
  EXPECT_EQ(gateway->RecordingState(), RecordState::Pending);

  Result result;
  gateway->EncodeRecording("take1", Into(result));
  // Had the encoding run inside the call, the answer would already be here.
  EXPECT_FALSE(result.called);
  EXPECT_EQ(gateway->RecordingState(), RecordState::Pending) << "while the worker runs";
  ASSERT_TRUE(FramesUntil([&] { return result.called; }));
  EXPECT_TRUE(result.success);
  EXPECT_TRUE(result.inFrame) << "on the main thread, from Update";
  auto expected = dir / "data" / "records" / "take1.aac";
  EXPECT_EQ(result.path, expected.string());
  EXPECT_EQ(gateway->RecordingState(), RecordState::None);

  // Sixty frames are one second of simulated time, so the decoded file has to last 1.0 s, give or
  // take 50 ms.
  auto decoded = host::media::DecodeAudioFile(expected, host::media::AudioFormats::Tracks, 10);
  EXPECT_NEAR(decoded.Seconds(), 1.0, 0.05);
  // The mean of the squared samples is 0 for silence; the limit of 0.01 stands for an effective
  // level of 0.1. A file of the right length with nothing in it fails here.
  double energy = 0;
  for (float v : decoded.samples) energy += v * v;
  EXPECT_GT(energy / static_cast<double>(decoded.samples.size()), 0.01) << "the loop is in it";
}

// The capture is the encoder's input until it answers, through a change of pack too: no take starts over it.
TEST_F(RecordingTest, NoTakeStartsWhileTheLastOneIsEncoded) {
  gateway->RegisterLoop(36);
  // The plain pass comes first, so both takes are recorded with pack "p"; the other pack arrives
  // only after the second capture has stopped.
  for (bool packChange : {false, true}) {
    gateway->StartRecording();
    Frames(60);
    ASSERT_TRUE(gateway->StopRecording());
    Result result;
    gateway->EncodeRecording("take", Into(result));
    if (packChange) gateway->LoadSamplePack(MakePack("q", {{L, 40, 0.2f, 0.2f}}));
    EXPECT_EQ(gateway->RecordingState(), RecordState::Pending) << packChange;
    // Refused while the encoder is reading: an accepted start would turn the state to Recording,
    // and the length checked below would no longer be the first take's second.
    gateway->StartRecording();
    EXPECT_EQ(gateway->RecordingState(), RecordState::Pending) << packChange;
    ASSERT_TRUE(FramesUntil([&] { return result.called; }));
    EXPECT_TRUE(result.success) << packChange;
    EXPECT_NEAR(host::media::DecodeAudioFile(*result.path, host::media::AudioFormats::Tracks, 10).Seconds(), 1.0, 0.05);
    // The next pass depends on this, since a take can start again only once the state has left
    // Pending.
    EXPECT_EQ(gateway->RecordingState(), RecordState::None) << packChange;
  }
}

TEST_F(RecordingTest, EncodingWithoutAPendingTakeFailsAtOnce) {
  // With nothing recording, the stop returns false and leaves no take pending, which is the state
  // the encoding below has to refuse.
  EXPECT_FALSE(gateway->StopRecording());
  Result result;
  gateway->EncodeRecording("none", Into(result));
  EXPECT_TRUE(result.called) << "before EncodeRecording returns";
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.path, std::nullopt);
  EXPECT_EQ(host::sdk::CrashReporter::Get().NonFatals().back(),
            "[Record] failed to encore recording because record state was not pending");
}

TEST_F(RecordingTest, AnEmptyTakeIsAFailedEncodingThatFreesTheRecorder) {
  gateway->StartRecording();
  ASSERT_TRUE(gateway->StopRecording());  // nothing rendered in between
  Result result;
  gateway->EncodeRecording("empty", Into(result));
  ASSERT_TRUE(FramesUntil([&] { return result.called; }));
  EXPECT_FALSE(result.success);
  // A failed encoding still names a path, so a caller must go by success and not by whether a path
  // is there.
  EXPECT_EQ(result.path, (dir / "data" / "records" / "empty.aac").string()) << "the desired path all the same";
  EXPECT_EQ(gateway->RecordingState(), RecordState::None);
}

TEST_F(RecordingTest, AFailedStopLeavesTheRecorderFreeForTheNextTake) {
  // A file stands where the records folder should be: the engine cannot create its capture file, so the stop
  // has no capture.
  auto folder = RecordingFiles::RawCapturePath().parent_path();
  // The folder has to go first, since a file cannot take the name of an existing directory.
  std::filesystem::remove_all(folder);
  host::io::WriteFileAtomic(folder, "not a folder");
  gateway->StartRecording();
  // The start does not show the failure: the state is Recording as usual, and the stop is what
  // reports it.
  EXPECT_EQ(gateway->RecordingState(), RecordState::Recording);
  Frames(5);
  EXPECT_FALSE(gateway->StopRecording());
  EXPECT_EQ(gateway->RecordingState(), RecordState::None);

  // Removing the file is all that is put right between the takes, so the second one shows that the
  // recorder itself needs no reset.
  std::filesystem::remove(folder);
  gateway->StartRecording();
  EXPECT_EQ(gateway->RecordingState(), RecordState::Recording);
  Frames(5);
  EXPECT_TRUE(gateway->StopRecording());
}

TEST_F(RecordingTest, ACaptureLeftByAnEarlierRunIsReplaced) {
  auto raw = RecordingFiles::RawCapturePath();
  std::filesystem::create_directories(raw.parent_path());
  std::ofstream(raw) << std::string(48000 * 8, 'x');  // a second of stale capture
  gateway->StartRecording();
  Frames(6);
  ASSERT_TRUE(gateway->StopRecording());
  // Six frames are a tenth of a second, far below the half second (192,000 bytes) allowed here.
  // Appending to the old capture would give more than its 384,000 bytes.
  EXPECT_LT(std::filesystem::file_size(raw), 48000u * 8u / 2u);
}

}  // namespace
}  // namespace QUVAudio::test
