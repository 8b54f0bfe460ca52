// rondix-content-builder --source content --out build/content [--jobs N] [--soundfont FILE] [--check]
#include "tools/content-builder/Builder.h"

#include <fmt/format.h>

#include <string>

// Reads options as flag and value pairs. Usage errors return 2 before anything is built; otherwise
// the exit code is whatever `Build` returns.
int main(int argc, char** argv) {
  rondix::content::BuildOptions options;
  for (int i = 1; i < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--check") {
      options.checkOnly = true;
      // This flag has no value, so stepping back one makes the loop's stride of two advance by
      // one: from 3 to 2, then on to 4.
      --i;
      continue;
    }
    // Checked before the flag's name, so an unknown flag in last place is reported as needing a
    // value.
    if (i + 1 >= argc) {
      fmt::print(stderr, "option {} needs a value\n", flag);
      return 2;
    }
    std::string value = argv[i + 1];
    if (flag == "--source")
      options.source = value;
    else if (flag == "--out")
      options.output = value;
    else if (flag == "--jobs")
      options.jobs = std::stoi(value);
    else if (flag == "--soundfont")
      options.soundFont = value;
    else {
      fmt::print(stderr, "unknown option {}\n", flag);
      return 2;
    }
  }
  if (options.source.empty() || options.output.empty()) {
    fmt::print(stderr,
               "usage: rondix-content-builder --source DIR --out DIR [--jobs N] [--soundfont FILE] [--check]\n");
    return 2;
  }
  return rondix::content::Build(options);
}
