// Writes the element templates element/1.json .. element/N.json from elements.json.
//   glint_elementgen --description tools/elements/elements.json --out <asset root> [--stamp FILE]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tools/elements/element_kinds.h"

namespace {

int Usage() {
  std::cerr << "usage: glint_elementgen --description FILE --out DIR [--stamp FILE]\n";
  return 2;
}

}  // namespace

// The exit codes separate two kinds of failure: 2 for a command line that can't be used, 1 for a
// description or an output that failed.
int main(int argc, char** argv) {
  std::string description_path, out_dir, stamp;
  // Arguments are read as flag and value pairs, hence the step of two. A repeated flag keeps its
  // last value.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--description")
      description_path = argv[i + 1];
    else if (flag == "--out")
      out_dir = argv[i + 1];
    else if (flag == "--stamp")
      stamp = argv[i + 1];
    else
      return Usage();
  }
  if (description_path.empty() || out_dir.empty()) return Usage();

  std::ifstream in(description_path);
  // With exceptions off, a syntax error gives a discarded value instead of a throw. A file that
  // could not be opened reads as empty input and ends up in the same branch.
  nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
  if (description.is_discarded()) {
    std::cerr << description_path << ": not valid JSON\n";
    return 1;
  }
  std::string error;
  std::vector<glint_tools::ElementKind> kinds = glint_tools::ElementKinds(description, error);
  // Checked before the folder is created, so a malformed description writes nothing.
  if (!error.empty()) {
    std::cerr << description_path << ": " << error << "\n";
    return 1;
  }
  std::filesystem::path folder = std::filesystem::path(out_dir) / "element";
  std::filesystem::create_directories(folder);
  for (const glint_tools::ElementKind& kind : kinds) {
    std::ofstream out(folder / (std::to_string(kind.number) + ".json"));
    out << glint_tools::ElementTemplate(description, kind).dump(1) << "\n";
    // A failed open also leaves the stream in a failed state, so this one test covers it too.
    if (!out) {
      std::cerr << "cannot write " << (folder / (std::to_string(kind.number) + ".json")) << "\n";
      return 1;
    }
  }
  // The stamp comes after the loop, so a run that stopped at an error leaves it untouched.
  if (!stamp.empty()) std::ofstream(stamp) << kinds.size() << " element kinds\n";
  std::cout << "wrote " << kinds.size() << " element templates into " << folder << "\n";
  return 0;
}
