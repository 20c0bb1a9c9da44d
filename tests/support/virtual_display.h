#pragma once

#include <string>

namespace glint_test {

// Makes sure GL tests have an X display: $DISPLAY when it is set, else an Xvfb started on a
// free display for the rest of the process (with Mesa's software renderer). False, with the
// reason in `why`, when neither is possible.
bool EnsureDisplay(std::string& why);

}  // namespace glint_test
