#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/sound/sound_description.h"

namespace tools::sound {

struct SoundCatalog {
  std::vector<SoundDescription> sounds;
  // One line per problem, naming the file and the place; the other sounds are still listed.
  std::vector<std::string> errors;
};

SoundCatalog LoadSounds(const std::string& file);
// Parses a description already read; `file` names it in messages.
SoundCatalog ParseSounds(const nlohmann::json& root, const std::string& file);

// "A4" = 440 Hz, "C#5", "Eb3"; empty when the text is not a note.
std::optional<float> NoteFrequency(const std::string& note);

}  // namespace tools::sound
