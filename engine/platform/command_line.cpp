/*
 * Turns a program's arguments into a CommandLine, reading them once from left to right. Flags that
 * take a value share two helpers inside ParseCommandLine, which step past the value and write the
 * error text, so a failing branch often has only to return nothing. A repeated flag overwrites its
 * earlier value. Arguments it does not know go to the caller's list when there is one.
 */
#include "engine/platform/command_line.h"

#include <fmt/format.h>

#include <charconv>

namespace engine {

namespace {

// The whole text must be the number: "12px", "+5", " 5" and an empty text fail, as does a value
// too large for T. A failed parse may still have written to out: "12px" leaves 12 there.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
  // is not a number.
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
         height > 0;
}

}  // namespace

std::string CommandLineUsage() {
  return "  [--headless] [--frames N] [--seed N] [--size WxH] [--notch PX]\n"
         "  [--assets DIR] [--data-dir DIR] [--screenshot FILE] [--host watch|skip|silent] [--lang cn|en]\n"
         "  [--adverts level=3,gap=90,after_video=60,settle=1.5,cap=3,per=600]\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error,
                                            std::vector<std::string>* rest) {
  CommandLine line;
  line.runtime.headless = false;  // the program opens a window unless told not to
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = fmt::format("{} needs {}", flag, what);
        return nullptr;
      }
      // Moves i onto the value, so the loop's own step goes past it, while flag still refers to
      // the argument before. The value is taken as it stands, even if it starts with dashes.
      return &args[++i];
    };
    // The type of out decides what is accepted: a seed is unsigned, so "--seed -1" is refused
    // here, while "--frames -1" parses and is caught after the loop.
    auto number = [&](const char* what, auto& out) {
      const std::string* text = value(what);
      if (text == nullptr) return false;
      if (!ParseNumber(*text, out)) {
        error = fmt::format("{} needs {}, got '{}'", flag, what, *text);
        return false;
      }
      return true;
    };

    if (flag == "--headless") {
      line.runtime.headless = true;
    } else if (flag == "--frames") {
      int frames = 0;
      if (!number("a frame count", frames)) return std::nullopt;
      line.frames = frames;
    } else if (flag == "--seed") {
      std::uint64_t seed = 0;
      if (!number("a number", seed)) return std::nullopt;
      line.runtime.seed = seed;
    } else if (flag == "--size") {
      const std::string* text = value("WxH");
      if (text == nullptr) return std::nullopt;
      if (!ParseSize(*text, line.runtime.width, line.runtime.height)) {
        error = fmt::format("--size needs WxH, got '{}'", *text);
        return std::nullopt;
      }
    } else if (flag == "--notch") {
      if (!number("pixels", line.runtime.notch)) return std::nullopt;
    } else if (flag == "--assets") {
      const std::string* text = value("a folder");
      if (text == nullptr) return std::nullopt;
      line.runtime.assets_dir = *text;
    } else if (flag == "--data-dir") {
      const std::string* text = value("a folder");
      if (text == nullptr) return std::nullopt;
      line.runtime.data_dir = *text;
    } else if (flag == "--screenshot") {
      const std::string* text = value("a file");
      if (text == nullptr) return std::nullopt;
      line.screenshot = *text;
    } else if (flag == "--host") {
      const std::string* text = value("watch, skip or silent");
      if (text == nullptr) return std::nullopt;
      if (*text != "watch" && *text != "skip" && *text != "silent") {
        error = fmt::format("--host needs watch, skip or silent, got '{}'", *text);
        return std::nullopt;
      }
      line.runtime.host = *text;
    } else if (flag == "--lang") {
      const std::string* text = value("cn or en");
      if (text == nullptr) return std::nullopt;
      if (*text != "cn" && *text != "en" && *text != "CN" && *text != "EN") {
        error = fmt::format("--lang needs cn or en, got '{}'", *text);
        return std::nullopt;
      }
      // The rest of the program sees lower case only; a mixed spelling such as "Cn" was refused
      // above.
      line.runtime.lang = *text == "CN" ? "cn" : *text == "EN" ? "en" : *text;
    } else if (flag == "--adverts") {
      const std::string* text = value("NAME=NUMBER,...");
      if (text == nullptr) return std::nullopt;
      // Kept as raw text: its names and numbers are not checked here.
      line.runtime.adverts = *text;
    } else if (flag == "--help" || flag == "-h") {
      // Parsing goes on, so a bad argument after --help still gives an error.
      line.help = true;
    } else if (rest != nullptr) {
      // The value of a program's own flag lands here too, as a separate entry: "--level 3" adds
      // two.
      rest->push_back(flag);
    } else {
      error = fmt::format("unknown argument '{}'", flag);
      return std::nullopt;
    }
  }
  if (line.frames && *line.frames < 0) {
    error = "--frames needs a count of 0 or more";
    return std::nullopt;
  }
  return line;
}

}  // namespace engine
