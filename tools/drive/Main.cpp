// rondix-drive [options] [--audio-out FILE.wav] SCRIPT: runs the application as the script says, without
// window or sound device, on a simulated clock.
#include "app/Boot.h"
#include "host/device/Options.h"
#include "host/io/Files.h"
#include "tools/drive/Driver.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"Runs Rondix as a script says, without window or sound device, on a simulated clock."};
  rondix::drive::DriveSettings settings;
  AddSharedOptions(app, settings.options);
  std::string audioOut, scriptPath;
  app.add_option("--audio-out", audioOut, "Write the sound as 48 kHz stereo 16-bit WAV")->type_name("FILE.wav");
  app.add_flag("--require-texts", settings.requireTexts, "Fail when a screen asks for a text no language has");
  app.add_option("SCRIPT", scriptPath, "One command a line; # starts a comment")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (!audioOut.empty()) settings.audioOut = audioOut;
  std::string script;
  try {
    script = host::io::ReadFile(scriptPath);
  } catch (const std::exception& e) {
    std::cerr << "rondix-drive: " << e.what() << '\n';
    return 2;
  }
  settings.boot = rondix::Boot;
  return rondix::drive::Drive(script, settings);
}
