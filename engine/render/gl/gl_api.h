#pragma once

// The GL entry points: libepoxy's on the desktop, WebGL 2's (GLES 3.0) in a browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
