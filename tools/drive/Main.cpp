// rondix-drive [options] [--audio-out FILE.wav] SCRIPT: runs the application as the script says, without
// window or sound device, on a simulated clock.
#include "app/root/Boot.h"
#include "host/device/Options.h"
#include "host/io/Files.h"
#include "tools/drive/Driver.h"

#include <CLI/CLI.hpp>

#include <ctime>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>

namespace {

// "2027-01-01T00:00:00Z" as UTC milliseconds since 1970; none for anything else.
std::optional<int64_t> ParseUtc(const std::string& text) {
  std::tm tm{};
  std::istringstream in(text);
  in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%SZ");
  // The pattern can match and leave text behind, so the next character must be the end of the
  // input: "2027-01-01T00:00:00Z+1" parses up to the Z and is still refused.
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  // timegm reads the fields as UTC whatever the machine's zone; the cast comes first so the
  // multiplication runs in 64 bits. One minute past the epoch gives 60, then 60000.
  return static_cast<int64_t>(timegm(&tm)) * 1000;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Runs Rondix as a script says, without window or sound device, on a simulated clock."};
  rondix::drive::DriveSettings settings;
  AddSharedOptions(app, settings.options);
  std::string audioOut, scriptPath;
  app.add_option("--audio-out", audioOut, "Write the sound as 48 kHz stereo 16-bit WAV")->type_name("FILE.wav");
  app.add_flag("--require-texts", settings.requireTexts, "Fail when a screen asks for a text no language has");
  std::string wallClock;
  app.add_option("--wall-clock", wallClock, "Start the wall clock at this UTC time instead of now")
      ->type_name("YYYY-MM-DDTHH:MM:SSZ");
  app.add_option("SCRIPT", scriptPath, "One command a line; # starts a comment")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help, with an exit code of 0 that passes through here; a real parse
    // error becomes 2, like the other bad inputs below.
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (!audioOut.empty()) settings.audioOut = audioOut;
  if (!wallClock.empty()) {
    settings.wallClockStart = ParseUtc(wallClock);
    if (!settings.wallClockStart) {
      std::cerr << "rondix-drive: --wall-clock: not a UTC time like 2027-01-01T00:00:00Z: " << wallClock << '\n';
      return 2;
    }
  }
  std::string script;
  // The script is read before Drive is called, so an unreadable file ends the run with 2 and a
  // message.
  try {
    script = host::io::ReadFile(scriptPath);
  } catch (const std::exception& e) {
    std::cerr << "rondix-drive: " << e.what() << '\n';
    return 2;
  }
  settings.boot = rondix::Boot;
  return rondix::drive::Drive(script, settings);
}
