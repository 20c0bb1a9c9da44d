# The browser build (emcmake): the libraries come from GLINT_WEB_PREFIX, made by web/deps.sh,
# under the same target names the desktop build finds with find_package and pkg-config, so the
# layers link the same way. The game's assets come from a desktop build (GLINT_WEB_ASSETS):
# their generators are native programs.
set(GLINT_WEB_PREFIX "" CACHE PATH "The libraries built for the browser by web/deps.sh")
set(GLINT_WEB_ASSETS "" CACHE PATH "The asset root a desktop build made (build/assets)")
if(NOT IS_DIRECTORY "${GLINT_WEB_PREFIX}/lib" OR NOT IS_DIRECTORY "${GLINT_WEB_ASSETS}")
  message(FATAL_ERROR "The browser build needs -DGLINT_WEB_PREFIX (web/deps.sh) and -DGLINT_WEB_ASSETS (build/assets); scripts/web sets both")
endif()

# Our code throws (the JSON reader): exceptions on everywhere, as the desktop build has them.
add_compile_options(-fexceptions)
# Its clang takes the coroutine types from std::experimental (engine/compat/coroutine.h) and
# says each time that later versions will not.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# glint_web_library(name INCLUDES dir... LIBS lib... DEFINES def...)
function(glint_web_library name)
  cmake_parse_arguments(LIB "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib IN LISTS LIB_LIBS)
    list(APPEND libs "${GLINT_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${LIB_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${libs}"
                                           INTERFACE_COMPILE_DEFINITIONS "${LIB_DEFINES}")
endfunction()

set(web_include ${GLINT_WEB_PREFIX}/include)
set(web_headers ${GLINT_WEB_PREFIX}/hdr)
glint_web_library(fmt::fmt INCLUDES ${web_headers} DEFINES FMT_HEADER_ONLY)
glint_web_library(glm::glm INCLUDES ${web_headers})
glint_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_headers})
glint_web_library(SQLite::SQLite3 INCLUDES ${web_include} LIBS sqlite3)
glint_web_library(Threads::Threads)
glint_web_library(PkgConfig::STB INCLUDES ${web_headers})
glint_web_library(PkgConfig::PNG INCLUDES ${web_include} LIBS png16 z)
glint_web_library(PkgConfig::VORBISFILE INCLUDES ${web_include} LIBS vorbisfile vorbis ogg)
# SDL2_mixer by its file: emcc reads -lSDL2_mixer as a request for its own port.
glint_web_library(PkgConfig::SDL2 INCLUDES ${web_include}/SDL2 ${web_include} LIBS SDL2_ttf SDL2_mixer freetype SDL2)
glint_web_library(PkgConfig::EPOXY)
# No simplifier: the page draws every mesh whole (engine/render/mesh_lod.h).
glint_web_library(meshoptimizer::meshoptimizer)
glint_web_library(PkgConfig::BULLET INCLUDES ${web_include}/bullet LIBS BulletDynamics BulletCollision LinearMath)
