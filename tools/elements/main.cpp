// Writes the element templates element/1.json .. element/N.json, their palettes
// (element/N_colors.png) and the list of kinds (element/kinds.json) from elements.json.
//   glint_elementgen --description tools/elements/elements.json --out <asset root> [--stamp FILE]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/png_file.h"
#include "tools/elements/element_kinds.h"

namespace {

// Gives 2, which main returns at once, so a bad command line can be told from the 1 of an input or
// an output file that fails.
int Usage() {
  std::cerr << "usage: glint_elementgen --description FILE --out DIR [--stamp FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string description_path, out_dir, stamp;
  // Flags and values go in pairs, and `i + 1 < argc` keeps the value inside argv.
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
  // With `false` the parser throws nothing and marks a bad result as discarded; a file that did
  // not open reads as empty and ends there too.
  nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
  if (description.is_discarded()) {
    std::cerr << description_path << ": not valid JSON\n";
    return 1;
  }
  std::string error;
  std::vector<glint_tools::ElementKind> kinds = glint_tools::ElementKinds(description, error);
  // The text, not the count, tells of failure: an empty "kinds" list gives no kinds and no error.
  if (!error.empty()) {
    std::cerr << description_path << ": " << error << "\n";
    return 1;
  }
  std::filesystem::path folder = std::filesystem::path(out_dir) / "element";
  std::filesystem::create_directories(folder);
  nlohmann::json listing = nlohmann::json::array();
  for (const glint_tools::ElementKind& kind : kinds) {
    // BuildElement reads the model again and uses it without a check, so it may only get kinds
    // that ElementKinds has passed.
    glint_tools::ElementOutput made = glint_tools::BuildElement(description, kind);
    std::filesystem::path file = folder / (std::to_string(kind.number) + ".json");
    std::ofstream out(file);
    out << made.element_template.dump(1) << "\n";
    if (!out) {
      std::cerr << "cannot write " << file << "\n";
      return 1;
    }
    std::string png_error;
    std::filesystem::path png = folder / (std::to_string(kind.number) + "_colors.png");
    if (!engine::WritePng(made.palette, png.string(), png_error)) {
      std::cerr << "cannot write " << png << ": " << png_error << "\n";
      return 1;
    }
    listing.push_back(made.listing);
  }
  // Opened after the loop: when a kind fails, main returns before this line and an earlier list
  // stays as it was.
  std::ofstream list(folder / "kinds.json");
  list << listing.dump(1) << "\n";
  if (!list) {
    std::cerr << "cannot write " << (folder / "kinds.json") << "\n";
    return 1;
  }
  // Comes last, so the stamp is renewed only when main got past the checks above.
  if (!stamp.empty()) std::ofstream(stamp) << kinds.size() << " element kinds\n";
  std::cout << "wrote " << kinds.size() << " element templates into " << folder << "\n";
  return 0;
}
