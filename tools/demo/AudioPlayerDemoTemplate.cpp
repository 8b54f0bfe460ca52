/*
 * Assembles the audio player bench: a factory on a node of its own, and a screen component that is
 * handed the factory, the test track and two text lines to update. The buttons call the handlers
 * of that same component. Everything is connected before the screen joins the scene and is
 * activated, so the component does not start with its pointers unset.
 */
#include "app/audio/demo/AudioPlayerScreen.h"
#include "app/audio/player/AudioPlayerFactory.h"
#include "app/theme/Builders.h"
#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/ui/Text.h"
#include "tools/demo/DemoSettings.h"
#include "tools/demo/Demos.h"

namespace rondix::demo {

void BuildAudioPlayerDemo(host::Scene& scene, const host::device::Options& options) {
  using QUV::Audio::Demo::AudioPlayerScreen;
  // The screen keeps a plain pointer to this factory, so the node must stay in the scene for as
  // long as the screen uses it.
  host::Node& factoryNode = scene.AddRoot("AudioPlayerFactory");
  auto& factory = factoryNode.AddComponent<QUV::Audio::AudioPlayerFactory>();

  auto [root, screen] = theme::Screen<AudioPlayerScreen>("AudioPlayerScreen", theme::Layer::Screen);
  screen.audioPlayerFactory = &factory;
  const auto track = DemoSettings::From(options).testTrack;
  screen._testTrack = host::io::ReadFile(track);

  host::Node& column = theme::VStack(*root, "Column");
  column.Rect().Stretch(theme::Margin, theme::Margin, theme::Margin, 2 * theme::Margin);
  theme::Title(column, "File player");
  // The screen keeps pointers to both texts, which belong to nodes under its own root; the wording
  // here is what shows until it is replaced.
  screen._playingState = &theme::Body(column, "Playing state: False");
  screen._positions = &theme::Caption(column, "Positions: 0% 0 / 0");
  theme::PrimaryButton(column, "LoadButton", "Load", &screen, &AudioPlayerScreen::OnLoadClicked);
  host::Node& row = theme::HStack(column, "Transport");
  theme::QuietButton(row, "PlayButton", "Play", &screen, &AudioPlayerScreen::OnPlayClicked);
  theme::QuietButton(row, "PauseButton", "Pause", &screen, &AudioPlayerScreen::OnPauseClicked);
  theme::QuietButton(row, "StopButton", "Stop", &screen, &AudioPlayerScreen::OnStopClicked);
  host::Node& seeks = theme::HStack(column, "Seeks");
  theme::QuietButton(seeks, "SeekRandomButton", "Seek anywhere", &screen, &AudioPlayerScreen::OnSeekRandomClicked);
  theme::QuietButton(seeks, "SeekNearEndButton", "Seek near end", &screen, &AudioPlayerScreen::OnSeekNearEndClicked);
  // Moving `root` hands over ownership of the tree, so this must come after the last use of
  // `*root`.
  scene.AddRoot(std::move(root)).SetActive(true);
}

}  // namespace rondix::demo
