/*
 * Turns the argument words into AppOptions in three passes: the engine takes its own options
 * first, the loop reads the game's flags from what is left, and the checks after it refuse
 * combinations that make no sense. Flags may come in any order because they are compared only once
 * all are read. The first problem found fills error and ends the parse.
 */
#include "app/app_options.h"

#include <fmt/format.h>

#include <charconv>

#include "bridge/advert_policy.h"

namespace app {

namespace {

// Takes the text as a number only if all of it is one: "12" passes, while "12x" stops short of the
// end, and "", "+5" and a value too big for an int fail in from_chars.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end;
}

}  // namespace

std::string AppUsage() {
  return "usage: glintbox [--field LEVEL [--bot [--human]]] [--autoplay N] [--tools] [--relaxed] [--gallery "
         "[--page NAME[@ROW]]] "
         "[--state]\n" +
         engine::CommandLineUsage();
}

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions options;
  std::vector<std::string> rest;
  auto engine = engine::ParseCommandLine(args, error, &rest);
  if (!engine) return std::nullopt;
  options.engine = std::move(*engine);
  if (std::string why; !bridge::AdvertSettings::Parse(options.engine.runtime.adverts, why)) {
    error = "--adverts: " + why;
    return std::nullopt;
  }
  bool bot = false;
  bool gallery = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::string& flag = rest[i];
    // Reads the word after the flag and steps i past it, so the loop does not take the value for a
    // flag. "--field --bot" fails here with "got '--bot'".
    auto count = [&](const char* what, int& out) {
      if (i + 1 >= rest.size() || !ParseInt(rest[i + 1], out)) {
        error = i + 1 >= rest.size() ? fmt::format("{} needs {}", flag, what)
                                     : fmt::format("{} needs {}, got '{}'", flag, what, rest[i + 1]);
        return false;
      }
      ++i;
      return true;
    };
    if (flag == "--field") {
      int level = 0;
      if (!count("a level", level)) return std::nullopt;
      if (level < 1) {
        error = fmt::format("--field needs a level of 1 or more, got {}", level);
        return std::nullopt;
      }
      options.field = level;
    } else if (flag == "--autoplay") {
      if (!count("a level count", options.autoplay)) return std::nullopt;
      if (options.autoplay < 1) {
        error = fmt::format("--autoplay needs a count of 1 or more, got {}", options.autoplay);
        return std::nullopt;
      }
    } else if (flag == "--bot") {
      bot = true;
    } else if (flag == "--gallery") {
      gallery = true;
    } else if (flag == "--page") {
      if (i + 1 >= rest.size()) {
        error = "--page needs a gallery page";
        return std::nullopt;
      }
      options.page = rest[++i];
    } else if (flag == "--state") {
      options.state = true;
    } else if (flag == "--tools") {
      options.tools = true;
    } else if (flag == "--relaxed") {
      options.relaxed = true;
    } else if (flag == "--human") {
      options.human = true;
    } else {
      error = fmt::format("unknown argument '{}'", flag);
      return std::nullopt;
    }
  }
  if (gallery && (bot || options.autoplay > 0 || options.field)) {
    error = "--gallery plays no level: leave out --field, --bot and --autoplay";
    return std::nullopt;
  }
  if (!options.page.empty() && !gallery) {
    error = "--page names a page of the gallery: add --gallery";
    return std::nullopt;
  }
  if (bot && !options.field) {
    error = "--bot plays the level given with --field LEVEL";
    return std::nullopt;
  }
  // A given --autoplay is at least 1 by now, so 0 means the flag was absent.
  if (options.tools && !bot && options.autoplay == 0) {
    error = "--tools is for the bot: add --bot or --autoplay N";
    return std::nullopt;
  }
  if (options.human && !bot) {
    error = "--human is the bot's pace: add --bot";
    return std::nullopt;
  }
  // Later lines win: "--field 3 --bot --autoplay 5" ends as kAutoplay. The gallery cannot meet the
  // other two, refused above.
  if (gallery) options.mode = Mode::kGallery;
  if (bot) options.mode = Mode::kBot;
  if (options.autoplay > 0) options.mode = Mode::kAutoplay;
  return options;
}

}  // namespace app
