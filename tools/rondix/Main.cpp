// rondix: the application in a window of its own.
#include "app/root/Boot.h"
#include "host/device/AppRunner.h"
#include "host/device/Options.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
  CLI::App app{"Rondix: loop pads locked to a beat."};
  host::device::Options options;
  AddSharedOptions(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  return host::device::RunInWindow(options, rondix::Boot);
}
