// glint_artgen: paints the game's sprites and textures from the descriptions in tools/art.
//   glint_artgen --manifest tools/art/art.json --out build/assets [--stamp FILE]
//                [--contact-sheet FILE] [--list] [--timing]
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include "tools/art/catalog.h"
#include "tools/art/contact_sheet.h"
#include "tools/art/generator.h"

namespace {

// Exit code 2 marks a bad command line; main returns 1 when the work itself had errors.
int Usage() {
  std::cerr << "usage: glint_artgen --manifest art.json --out DIR [--stamp FILE] [--contact-sheet FILE] "
               "[--list] [--timing]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifest, out, stamp, sheetFile;
  bool list = false;
  bool timing = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--list" || arg == "--timing") {
      (arg == "--list" ? list : timing) = true;
      continue;
    }
    // Picks the string that the option's value goes into; null means the option is unknown.
    std::string* target = arg == "--manifest"        ? &manifest
                          : arg == "--out"           ? &out
                          : arg == "--stamp"         ? &stamp
                          : arg == "--contact-sheet" ? &sheetFile
                                                     : nullptr;
    // Checked before the index moves on, so an option given last without its value shows the usage
    // text instead of reading past the arguments.
    if (!target || i + 1 >= argc) return Usage();
    *target = argv[++i];
  }
  // Listing needs only the manifest; painting also needs an output directory.
  if (manifest.empty() || (out.empty() && !list)) return Usage();

  const tools::art::Catalog catalog = tools::art::LoadCatalog(manifest);
  if (list) {
    // The table of tools/art/README.md.
    std::cout << "| path | size | what |\n| --- | --- | --- |\n";
    for (const auto& sprite : catalog.sprites) {
      std::cout << "| `" << sprite.path << "` | " << sprite.width << "x" << sprite.height
                << (sprite.border ? " sliced" : "") << " | " << sprite.about << " |\n";
    }
    // When --out is given as well, the run goes on to paint after the table.
    if (out.empty()) return catalog.errors.empty() ? 0 : 1;
  }

  tools::art::ContactSheet sheet;
  // Stays empty unless a contact sheet was asked for. The lambda holds sheet by reference, so
  // sheet must outlive the Generate call.
  std::function<void(const tools::art::SpriteDescription&, const tools::art::Canvas&)> collect;
  if (!sheetFile.empty())
    collect = [&](const auto& sprite, const auto& canvas) { sheet.Add(sprite, canvas); };
  const auto result = tools::art::Generate(catalog, out, collect);
  if (timing) {
    for (const auto& [path, seconds] : result.seconds) std::cout << seconds * 1000 << " ms  " << path << "\n";
  }
  int failures = 0;
  // Catalogue errors do not stop the painting above; both lists are reported together, and a
  // single entry is enough to make the exit code 1.
  for (const auto* errors : {&catalog.errors, &result.errors}) {
    for (const auto& e : *errors) {
      std::cerr << "glint_artgen: error: " << e << "\n";
      ++failures;
    }
  }
  if (!sheetFile.empty()) {
    tools::art::FontSet fonts(catalog.fonts);
    // A missing font or a failed sheet is counted like any other error, so it is reported instead
    // of ending the program with an exception.
    try {
      if (!sheet.Write(sheetFile, fonts.Get("sans"))) {
        std::cerr << "glint_artgen: error: cannot write " << sheetFile << "\n";
        ++failures;
      }
    } catch (const std::exception& e) {
      std::cerr << "glint_artgen: error: contact sheet: " << e.what() << "\n";
      ++failures;
    }
  }
  // Returning here leaves the stamp unwritten after a failure, so a build step that depends on it
  // does not take the run as done.
  if (failures > 0) return 1;
  if (!stamp.empty()) std::ofstream(stamp) << result.written.size() << " files\n";
  std::cout << "glint_artgen: " << result.written.size() << " files in " << out << "\n";
  return 0;
}
