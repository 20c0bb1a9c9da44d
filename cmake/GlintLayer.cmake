# glint_warnings(target): the warning set every target of ours builds with; errors with
# GLINT_WERROR (CI turns it on, so a warning never lands).
function(glint_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(GLINT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# glint_precompile(target [header...]): the headers nearly every source includes
# (cmake/glint_pch.h), compiled once per target instead of once per source: most of a source's
# compile time went into them. Off for the browser build, whose emcc has a cache of its own.
option(GLINT_PCH "Precompile the headers most sources include" ON)
function(glint_precompile target)
  if(GLINT_PCH AND NOT EMSCRIPTEN)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/glint_pch.h ${ARGN})
  endif()
endfunction()

# Unity builds: each target's sources compiled in batches of eight, so the headers and the
# templates they share are compiled once per batch. CI and scripts/test build this way (several
# times faster); a plain configure does not, so a source that misses an include still shows.
# Two sources of one target may then not define the same name in their anonymous namespaces.
option(GLINT_UNITY "Compile each target's sources in batches (unity build)" OFF)
if(GLINT_UNITY AND NOT EMSCRIPTEN)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
  # A class a source defines around its own anonymous-namespace types reads to GCC, once the
  # source is included into a batch, as a header's class that every includer would copy.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

# glint_platform_sources(list): drops from the list what the platform being built for has no
# use for. Sources under a browser/ folder are the browser build's; the browser build has no
# threads, so the sources that need them stay out of it.
set(GLINT_NATIVE_ONLY "/bridge/scripted_host\\.cpp$")
macro(glint_platform_sources list)
  if(EMSCRIPTEN)
    list(FILTER ${list} EXCLUDE REGEX "${GLINT_NATIVE_ONLY}")
  else()
    list(FILTER ${list} EXCLUDE REGEX "/browser/")
  endif()
endmacro()

# glint_layer(name DIRS dir... DEPS target...): one library of all sources under the dirs.
# A layer with no sources yet is an interface library, so later layers can still link it.
function(glint_layer name)
  cmake_parse_arguments(LAYER "" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS LAYER_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  glint_platform_sources(sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${LAYER_DEPS})
    glint_warnings(${name})
    glint_precompile(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${LAYER_DEPS})
  endif()
endfunction()
