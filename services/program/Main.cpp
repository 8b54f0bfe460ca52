// rondix-services: the backends' stand-in as its own process. Prints its origin on the first line of standard
// output (so a parent that asked for port 0 learns the port), then stays quiet until SIGTERM or SIGINT.
#include "host/core/Errors.h"
#include "host/core/Log.h"
#include "services/Server.h"

#include <CLI/CLI.hpp>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <thread>

int main(int argc, char** argv) {
  CLI::App app{"The local stand-in for Rondix's backends, on 127.0.0.1."};
  rondix::services::Options options;
  bool verbose = false, stopOnEof = false;
  app.add_option("--content", options.content, "content folder: files/, remote-config.json, abtests.json")
      ->required()
      ->check(CLI::ExistingDirectory);
  app.add_option("--screens", options.screens, "a folder served, zipped, as the screen configuration")
      ->check(CLI::ExistingDirectory);
  app.add_option("--data", options.data, "folder of the users service's users.json (default: users in memory)");
  app.add_option("--port", options.port, "port on 127.0.0.1; 0 picks a free one")->check(CLI::Range(0, 65535));
  app.add_option("--app-key", options.keys.appKey, "expected X-App-Key of events, configuration and A/B tests");
  app.add_option("--app-id", options.keys.appId, "expected X-App-Key-Backend of files and X-Server-App-Key");
  app.add_option("--app-token", options.keys.appToken, "expected X-App-Key of files and X-APP-TOKEN of tracking");
  std::vector<std::string> faults;
  app.add_option("--fault", faults,
                 "PATH=MODE: misbehave for paths that start with PATH (PATH$: that path alone); "
                 "MODE is stall, cut, fail, garbage, wide, long, gzip-bomb, zip-bomb or slow-rate")
      ->type_name("PATH=MODE");
  app.add_flag("--verbose", verbose, "log one line per request");
  app.add_flag("--stop-on-eof", stopOnEof, "stop when standard input closes (the parent went away)");
  CLI11_PARSE(app, argc, argv);
  host::log::SetLevel(verbose ? host::log::Level::Debug : host::log::Level::Warn);
  try {
    for (const std::string& f : faults) {
      const auto eq = f.find('=');
      if (eq == std::string::npos || eq == 0) throw host::ArgumentError("--fault wants PATH=MODE, not '" + f + "'");
      options.faults.emplace_back(f.substr(0, eq), rondix::services::ParseFault(f.substr(eq + 1)));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rondix-services: %s\n", e.what());
    return 2;
  }

  // A shell starts background jobs with SIGINT ignored; the stop signals must reach sigwait whatever the parent did.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  // Blocked before any thread starts, so every thread inherits the mask and only sigwait sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    rondix::services::Server server(options);
    server.Start();
    std::printf("%s\n", server.Origin().c_str());
    std::fflush(stdout);
    if (stopOnEof) {
      std::thread([] {
        char c;
        while (read(STDIN_FILENO, &c, 1) > 0) {
        }
        kill(getpid(), SIGTERM);
      }).detach();
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
  } catch (const std::exception& e) {
    host::log::Error("rondix-services: {}", e.what());
    return 1;
  }
  return 0;
}
