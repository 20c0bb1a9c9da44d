/*
 * Turns a JSON list of sounds into checked descriptions and gathers the mistakes as text.
 * LoadSounds reads the file and hands it to ParseSounds, which fills in the variables, makes one
 * concrete object per "for" item and passes each to SoundOf. SoundOf has AddVoices and VoiceOf
 * build the voices. The helpers throw at the first mistake, and ParseSounds catches it per item,
 * so one bad sound costs one error line while the others still reach the catalog.
 */
#include "tools/sound/sound_catalog.h"

#include <cmath>
#include <fstream>
#include <set>

#include "tools/common/json_vars.h"

namespace tools::sound {

namespace {

using nlohmann::json;

// A type of its own lets SoundOf catch it and add the voice's index; as a runtime_error it also
// reaches the general handlers in ParseSounds.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Only an absent key gives the fallback: a null or a "3" in quotes is present and throws.
float Number(const json& node, const char* key, float fallback) {
  if (!node.contains(key)) return fallback;
  if (!node[key].is_number()) throw ParseError(std::string("\"") + key + "\" must be a number");
  return node[key].get<float>();
}

// Zero and negative numbers fall through to the throw, and so does "440" in quotes, which is no
// note.
float Frequency(const json& value) {
  if (value.is_number() && value.get<float>() > 0) return value.get<float>();
  if (value.is_string()) {
    if (auto f = NoteFrequency(value.get<std::string>())) return *f;
  }
  throw ParseError("a frequency is a number of Hz or a note like \"A4\", got " + value.dump());
}

// Without this a misspelt key would go unnoticed and its default would be used. A new setting must
// therefore be added to the caller's list as well as read.
void CheckKeys(const json& node, const std::set<std::string>& known) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (!known.contains(it.key())) throw ParseError("unknown key '" + it.key() + "'");
  }
}

Voice VoiceOf(const json& node) {
  if (!node.is_object()) throw ParseError("a voice must be an object");
  // "seq" is allowed here but read by AddVoices; "comment" is allowed and read by nobody.
  CheckKeys(node, {"wave", "freq", "start", "dur", "attack", "decay", "sustain", "release", "gain",
                   "partials", "vibrato", "filter", "seq", "comment"});
  Voice v;
  const std::string wave = node.value("wave", "sine");
  if (wave == "sine")
    v.wave = Voice::Wave::Sine;
  else if (wave == "triangle")
    v.wave = Voice::Wave::Triangle;
  else if (wave == "square")
    v.wave = Voice::Wave::Square;
  else if (wave == "saw")
    v.wave = Voice::Wave::Saw;
  else if (wave == "noise")
    v.wave = Voice::Wave::Noise;
  else
    throw ParseError("unknown wave '" + wave + "' (sine, triangle, square, saw, noise)");
  // Without "freq" the voice keeps its own defaults. A single value sets both ends, so the pitch
  // stays level.
  if (node.contains("freq")) {
    const json& f = node["freq"];
    if (f.is_array()) {
      if (f.size() != 2) throw ParseError("\"freq\" glides as [from, to]");
      v.freqFrom = Frequency(f[0]);
      v.freqTo = Frequency(f[1]);
    } else {
      v.freqFrom = v.freqTo = Frequency(f);
    }
  }
  v.start = Number(node, "start", 0);
  v.duration = Number(node, "dur", 0);
  v.attack = Number(node, "attack", v.attack);
  v.decay = Number(node, "decay", 0);
  v.sustain = Number(node, "sustain", 0);
  v.release = Number(node, "release", v.release);
  v.gain = Number(node, "gain", 1);
  if (v.start < 0 || v.duration < 0 || v.attack < 0 || v.decay < 0 || v.release < 0) {
    throw ParseError("times must not be negative");
  }
  // No "partials" gives an empty list and the loop adds nothing.
  for (const json& p : node.value("partials", json::array())) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      throw ParseError("\"partials\" are [ratio, gain] pairs");
    }
    v.partials.emplace_back(p[0].get<float>(), p[1].get<float>());
  }
  if (node.contains("vibrato")) {
    v.vibratoRate = Number(node["vibrato"], "rate", 5);
    v.vibratoDepth = Number(node["vibrato"], "depth", 0.3f);
  }
  if (node.contains("filter")) {
    const json& f = node["filter"];
    if (!f.is_object()) throw ParseError("\"filter\" is {\"type\": ..., \"freq\": ..., \"q\": ...}");
    Filter filter;
    const std::string type = f.value("type", "lowpass");
    if (type == "lowpass")
      filter.kind = Filter::Kind::Lowpass;
    else if (type == "highpass")
      filter.kind = Filter::Kind::Highpass;
    else if (type == "bandpass")
      filter.kind = Filter::Kind::Bandpass;
    else
      throw ParseError("unknown filter type '" + type + "' (lowpass, highpass, bandpass)");
    // The default is wrapped as JSON so that a number, a note and a pair take the same path. An
    // array of another length goes to Frequency, which refuses it.
    const json freq = f.value("freq", json(1000));
    if (freq.is_array() && freq.size() == 2) {
      filter.from = Frequency(freq[0]);
      filter.to = Frequency(freq[1]);
    } else {
      filter.from = filter.to = Frequency(freq);
    }
    filter.q = Number(f, "q", filter.q);
    v.filter = filter;
  }
  return v;
}

// A voice with "seq": one copy per [note, start, duration(, gain)] entry.
void AddVoices(const json& node, std::vector<Voice>& out) {
  // Read in full even when "seq" follows, so the steps start from settings already checked.
  const Voice base = VoiceOf(node);
  if (!node.contains("seq")) {
    out.push_back(base);
    return;
  }
  for (const json& step : node["seq"]) {
    if (!step.is_array() || step.size() < 3 || !step[1].is_number() || !step[2].is_number()) {
      throw ParseError("\"seq\" steps are [note, start, duration] or [note, start, duration, gain]");
    }
    // The step's note and duration replace those of the base, its start is added and its gain
    // multiplies. With a base start of 0.5 and gain of 0.5, ["A4", 0.25, 0.2, 0.5] gives 440 Hz at
    // 0.75 s for 0.2 s with gain 0.25.
    Voice v = base;
    v.freqFrom = v.freqTo = Frequency(step[0]);
    v.start = base.start + step[1].get<float>();
    v.duration = step[2].get<float>();
    if (step.size() > 3 && step[3].is_number()) v.gain = base.gain * step[3].get<float>();
    out.push_back(v);
  }
}

SoundDescription SoundOf(const json& node) {
  CheckKeys(node, {"name", "about", "length", "peak", "music", "voices", "echo", "vars", "for", "comment"});
  SoundDescription s;
  s.name = node.value("name", "");
  // A slash or ".." could lead out of the folder when the name is used as a file name.
  if (s.name.empty() || s.name.find('/') != std::string::npos || s.name.find("..") != std::string::npos) {
    throw ParseError("\"name\" must be a plain file name");
  }
  s.about = node.value("about", "");
  s.length = Number(node, "length", 0);
  // Read before the length is checked, because the limit depends on it.
  s.music = node.value("music", false);
  // A music track runs longer than an effect.
  const float longest = s.music ? 30.0f : 10.0f;
  if (s.length <= 0 || s.length > longest)
    throw ParseError(s.music ? "\"length\" of music must be between 0 and 30 seconds"
                             : "\"length\" must be between 0 and 10 seconds");
  s.peak = Number(node, "peak", s.peak);
  if (s.peak <= 0 || s.peak >= 1) throw ParseError("\"peak\" must lie between 0 and 1 (full scale)");
  if (!node.contains("voices") || !node["voices"].is_array() || node["voices"].empty()) {
    throw ParseError("\"voices\" must list at least one voice");
  }
  for (std::size_t i = 0; i < node["voices"].size(); ++i) {
    try {
      AddVoices(node["voices"][i], s.voices);
    } catch (const ParseError& e) {
      // Puts the place in front, as in "voices[2]: unknown wave ...", and throws on to
      // ParseSounds, which adds the sound.
      throw ParseError("voices[" + std::to_string(i) + "]: " + e.what());
    }
  }
  if (node.contains("echo")) {
    Echo echo;
    echo.delay = Number(node["echo"], "delay", echo.delay);
    echo.feedback = Number(node["echo"], "feedback", echo.feedback);
    echo.mix = Number(node["echo"], "mix", echo.mix);
    // At a feedback of 1 or more the repeats would never die away.
    if (echo.delay <= 0 || echo.feedback < 0 || echo.feedback >= 1) {
      throw ParseError("\"echo\" needs a positive delay and a feedback below 1");
    }
    s.echo = echo;
  }
  return s;
}

}  // namespace

std::optional<float> NoteFrequency(const std::string& note) {
  // Indexed by letter from A, but counted from C, where an octave begins: hence A is 9 and B is
  // 11.
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
  int semitone = kSemitone[note[0] - 'A'];
  std::size_t i = 1;
  // The size check above makes note[1] readable. Only a small b is a flat; the letter itself must
  // be a capital.
  if (note[i] == '#')
    ++semitone, ++i;
  else if (note[i] == 'b')
    --semitone, ++i;
  // A bare "A#" ends here: the octave is required.
  if (i >= note.size()) return std::nullopt;
  int octave = 0;
  for (; i < note.size(); ++i) {
    if (note[i] < '0' || note[i] > '9') return std::nullopt;
    octave = octave * 10 + (note[i] - '0');
  }
  // MIDI numbering, where A4 is 12 * 5 + 9 = 69 and so exactly 440 Hz. A flat may go below the
  // octave: Cb4 has semitone -1 and gives 59, the same as B3 (12 * 4 + 11).
  const int midi = 12 * (octave + 1) + semitone;
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

SoundCatalog ParseSounds(const json& root, const std::string& file) {
  SoundCatalog catalog;
  if (!root.is_object() || !root.contains("sounds") || !root["sounds"].is_array()) {
    catalog.errors.push_back(file + ": expected an object with a \"sounds\" list");
    return catalog;
  }
  Vars vars;
  try {
    vars = MergedVars({}, root.value("vars", json()), {});
  } catch (const VarError& e) {
    // Ends the whole file, since these variables are passed on to every sound.
    catalog.errors.push_back(file + ": vars: " + e.what());
    return catalog;
  }
  std::set<std::string> names;
  const json& sounds = root["sounds"];
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    const std::string where = file + ": sounds[" + std::to_string(i) + "]";
    const json& entry = sounds[i];
    if (!entry.is_object()) {
      catalog.errors.push_back(where + ": expected an object");
      continue;
    }
    // The name as written, before variables are filled in, so an error can be labelled even if
    // that step fails. A name that is not text gives an empty label.
    const std::string label =
        entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
    try {
      const Vars soundVars = MergedVars(vars, entry.value("vars", json()), vars);
      // Without "for" the list holds one empty object, so a plain sound goes through the loop
      // once. The list itself may use the variables of the file and the sound.
      const json items = Substitute(entry.value("for", json::array({json::object()})), soundVars);
      if (!items.is_array()) throw ParseError("\"for\" must be a list of variable sets");
      for (std::size_t k = 0; k < items.size(); ++k) {
        const std::string item = entry.contains("for") ? " for[" + std::to_string(k) + "]" : "";
        try {
          json concrete = Substitute(entry, MergedVars(soundVars, items[k], soundVars));
          // Both have done their work by now; what is left describes a single sound.
          concrete.erase("for");
          concrete.erase("vars");
          SoundDescription sound = SoundOf(concrete);
          sound.origin = where + item + " (" + sound.name + ")";
          // Names must differ across the whole file, also between the items of one "for". The name
          // is taken only after SoundOf succeeds, so a faulty sound does not block a later one of
          // that name.
          if (!names.insert(sound.name).second)
            throw ParseError("the name '" + sound.name + "' is described twice");
          catalog.sounds.push_back(std::move(sound));
        } catch (const std::runtime_error& e) {
          catalog.errors.push_back(where + item + " (" + label + "): " + e.what());
        } catch (const json::exception& e) {
          // The JSON library's exceptions are not runtime_errors and need their own handler;
          // "music": "yes" ends here, as value() throws on the wrong type.
          catalog.errors.push_back(where + item + " (" + label + "): " + e.what());
        }
      }
    } catch (const std::runtime_error& e) {
      // For what fails before the items are reached, such as the variables or a "for" that is no
      // list; the next sound is still read.
      catalog.errors.push_back(where + " (" + label + "): " + e.what());
    } catch (const json::exception& e) {
      catalog.errors.push_back(where + " (" + label + "): " + e.what());
    }
  }
  return catalog;
}

SoundCatalog LoadSounds(const std::string& file) {
  std::ifstream in(file);
  // Failure to open or parse comes back like any other error, as a catalog with no sounds and one
  // message.
  if (!in) return {{}, {file + ": cannot open"}};
  try {
    return ParseSounds(json::parse(in), file);
  } catch (const json::parse_error& e) {
    return {{}, {file + ": not valid JSON: " + e.what()}};
  }
}

}  // namespace tools::sound
