// glint_artgen: paints the game's sprites and textures from the descriptions in tools/art.
//   glint_artgen --manifest tools/art/art.json --out build/assets [--stamp FILE]
//                [--contact-sheet FILE] [--list]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/art/catalog.h"
#include "tools/art/contact_sheet.h"
#include "tools/art/generator.h"

namespace {

int Usage() {
  std::cerr << "usage: glint_artgen --manifest art.json --out DIR [--stamp FILE] [--contact-sheet FILE] [--list]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifest, out, stamp, sheetFile;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--list") {
      list = true;
      continue;
    }
    std::string* target = arg == "--manifest"        ? &manifest
                          : arg == "--out"           ? &out
                          : arg == "--stamp"         ? &stamp
                          : arg == "--contact-sheet" ? &sheetFile
                                                     : nullptr;
    if (!target || i + 1 >= argc) return Usage();
    *target = argv[++i];
  }
  if (manifest.empty() || (out.empty() && !list)) return Usage();

  const tools::art::Catalog catalog = tools::art::LoadCatalog(manifest);
  if (list) {
    // The table of tools/art/README.md.
    std::cout << "| path | size | what |\n| --- | --- | --- |\n";
    for (const auto& spec : catalog.sprites) {
      std::cout << "| `" << spec.path << "` | " << spec.width << "x" << spec.height
                << (spec.border ? " sliced" : "") << " | " << spec.about << " |\n";
    }
    if (out.empty()) return catalog.errors.empty() ? 0 : 1;
  }

  tools::art::ContactSheet sheet;
  const auto result = tools::art::Generate(catalog, out, [&](const auto& spec, const auto& canvas) {
    if (!sheetFile.empty()) sheet.Add(spec, canvas);
  });
  int failures = 0;
  for (const auto* errors : {&catalog.errors, &result.errors}) {
    for (const auto& e : *errors) {
      std::cerr << "glint_artgen: error: " << e << "\n";
      ++failures;
    }
  }
  if (!sheetFile.empty()) {
    tools::art::FontSet fonts(catalog.fonts);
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
  if (failures > 0) return 1;
  if (!stamp.empty()) std::ofstream(stamp) << result.written.size() << " files\n";
  std::cout << "glint_artgen: " << result.written.size() << " files in " << out << "\n";
  return 0;
}
