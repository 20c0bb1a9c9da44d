#pragma once

#include <string>

namespace app {

// The system's language as the platform names it, or empty: on the desktop the first set of
// LC_ALL, LC_MESSAGES and LANG (the order the C library reads them); in a page the browser's
// language (navigator.language, "en-US").
std::string SystemLocale();

}  // namespace app
