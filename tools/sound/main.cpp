// glint_soundgen: synthesises the game's sound effects from tools/sound/sounds.json.
//   glint_soundgen --description tools/sound/sounds.json --out build/assets [--stamp FILE]
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/sound/sound_catalog.h"
#include "tools/sound/synth.h"
#include "tools/sound/wav_file.h"

int main(int argc, char** argv) {
  std::string description, out, stamp;
  bool understood = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Picks the string that the next argument will fill; null marks an unknown flag.
    std::string* target = arg == "--description" ? &description
                          : arg == "--out"       ? &out
                          : arg == "--stamp"     ? &stamp
                                                 : nullptr;
    // An unknown flag and a flag with no value after it both end the reading and lead to the usage
    // text.
    if (!target || i + 1 >= argc) {
      understood = false;
      break;
    }
    *target = argv[++i];
  }
  if (!understood || description.empty() || out.empty()) {
    std::cerr << "usage: glint_soundgen --description sounds.json --out DIR [--stamp FILE]\n";
    return 2;
  }
  const auto catalog = tools::sound::LoadSounds(description);
  int failures = 0;
  // Errors in the description are counted but don't stop the run: the sounds that did parse are
  // still written below, and the exit code reports the failure at the end.
  for (const auto& e : catalog.errors) {
    std::cerr << "glint_soundgen: error: " << e << "\n";
    ++failures;
  }
  const std::filesystem::path folder = std::filesystem::path(out) / "sound";
  std::filesystem::create_directories(folder);
  for (const auto& sound : catalog.sounds) {
    const std::string file = (folder / (sound.name + ".wav")).string();
    // A file that can't be written is counted too, and the loop goes on, so one run reports each
    // such file.
    if (!tools::sound::WriteWav(file, tools::sound::Synthesize(sound), tools::sound::kSampleRate)) {
      std::cerr << "glint_soundgen: error: " << sound.origin << ": cannot write " << file << "\n";
      ++failures;
    }
  }
  // Leaving here keeps the stamp from being written after a partial run, even though some WAV
  // files may already be in the folder.
  if (failures > 0) return 1;
  if (!stamp.empty()) std::ofstream(stamp) << catalog.sounds.size() << " sounds\n";
  std::cout << "glint_soundgen: " << catalog.sounds.size() << " sounds in " << folder.string() << "\n";
  return 0;
}
