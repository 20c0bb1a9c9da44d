/*
 * Returns the language text as the platform gives it, unparsed, so callers may meet "en-US" as
 * well as "en_US.UTF-8".
 */
#include "app/system_locale.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

std::string SystemLocale() {
#ifdef __EMSCRIPTEN__
  // The text sits in a buffer that the next such call reuses, so it is copied into the returned
  // string at once.
  const char* language = emscripten_run_script_string("(navigator.language || '').slice(0, 35)");
  return language != nullptr ? language : "";
#else
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to nothing is passed over, so an empty LC_ALL does not hide LANG.
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
#endif
}

}  // namespace app
