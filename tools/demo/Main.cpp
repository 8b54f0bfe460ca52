// rondix-demo: opens one of the development benches that no screen of the application leads to.
#include "host/device/AppRunner.h"
#include "host/device/Options.h"
#include "host/io/Files.h"
#include "host/scene/Scene.h"
#include "tools/demo/Demos.h"
#include "tools/drive/Driver.h"

#include <CLI/CLI.hpp>

#include <iostream>

// Exit codes: 0 for help and --list, 2 for a bad command line, an unknown bench or an exception on
// the way to or out of the drive, otherwise whatever RunInWindow or Drive returns.
int main(int argc, char** argv) {
  CLI::App app{"Rondix benches: rondix-demo NAME"};
  host::device::Options options;
  AddSharedOptions(app, options);
  std::string name;
  bool list = false;
  std::string scriptPath;
  app.add_option("name", name, "the bench to open (--list names them)");
  app.add_flag("--list", list, "name every bench and what it shows");
  app.add_option("--drive", scriptPath, "run the bench as a rondix-drive script says, without window or sound")
      ->type_name("SCRIPT");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help, where exit() prints the text and returns 0; its various error
    // codes all become 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  const rondix::demo::Demo* demo = rondix::demo::FindDemo(name);
  // --list wins even when a valid bench is named, and then exits with 0 without opening it.
  if (list || !demo) {
    if (!list && !name.empty()) std::cerr << "No bench is called \"" << name << "\".\n";
    for (const auto& d : rondix::demo::AllDemos()) std::cout << "  " << d.name << "  " << d.about << "\n";
    return list ? 0 : 2;
  }
  auto boot = [demo](const host::device::Options& opts) {
    auto& scenes = host::SceneManager::Get();
    // The builder holds its own copy of the options, so it stays usable after boot has returned.
    scenes.Register(demo->name, [demo, opts](host::Scene& scene) { demo->build(scene, opts); });
    scenes.LoadNow(demo->name);
  };
  if (scriptPath.empty()) return host::device::RunInWindow(options, boot);
  rondix::drive::DriveSettings settings;
  settings.options = options;
  settings.boot = boot;
  try {
    return rondix::drive::Drive(host::io::ReadFile(scriptPath), settings);
  } catch (const std::exception& e) {
    std::cerr << "rondix-demo: " << e.what() << '\n';
    return 2;
  }
}
