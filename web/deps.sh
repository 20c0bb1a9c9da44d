#!/usr/bin/env bash
# Builds the game's C and C++ libraries for WebAssembly from Debian's source packages into a
# prefix: static, Release, the same versions the desktop build links. Run by scripts/web, once
# per recipe: the prefix is kept in a cache folder outside the repository.
#   web/deps.sh PREFIX
# Needs emscripten, dpkg-dev, cmake, ninja-build and tcl installed, and deb-src entries enabled.
set -euo pipefail
prefix=${1:?usage: web/deps.sh PREFIX}
work=$prefix.work
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$work/build" "$prefix/lib" "$prefix/include"

# Debian's node does not search /usr/share/nodejs by itself when it comes from another source.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The newest source version the mirrors still hold: an older point release when the newest's
# files are gone from the security mirror.
fetch_source() {
  local package=$1 version
  for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -u -r -V); do
    if apt-get source --download-only "$package=$version" >/dev/null 2>&1; then
      echo "source: $package $version"
      return 0
    fi
  done
  echo "web/deps.sh: no source of $package could be fetched (are deb-src entries enabled?)" >&2
  return 1
}

cd "$work/src"
for package in libsdl2 libsdl2-ttf libsdl2-mixer freetype bullet sqlite3 zlib libpng1.6 libogg libvorbis; do
  fetch_source "$package"
done
# Debian's patches are for Debian's own builds; the upstream trees build for wasm as they are.
# apt checked every file against the signed index; dpkg-source's own signature check has no keys.
for dsc in *.dsc; do dpkg-source -x --skip-patches "$dsc" >/dev/null 2>&1; done

# cmake_lib NAME SOURCE_DIR EXTRA...: configure, build and install one library into the prefix.
cmake_lib() {
  local name=$1 source=$2
  shift 2
  local build=$work/build/$name
  mkdir -p "$build"
  if ! (emcmake cmake -G Ninja -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF -DCMAKE_CROSSCOMPILING_EMULATOR=node "$@" >"$build/configure.log" 2>&1 &&
      ninja -C "$build" install >"$build/build.log" 2>&1); then
    echo "web/deps.sh: $name failed; see $build/configure.log and $build/build.log" >&2
    tail -n 20 "$build/configure.log" "$build/build.log" >&2
    return 1
  fi
  echo "built: $name"
}

src() { echo "$work/src/$(cd "$work/src" && ls -d "$1"-*/ | head -1)"; }

# SDL2 has by far the longest configure (hundreds of checks, each an emcc run), so the rest
# builds beside it.
cmake_lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF &
sdl=$!
# zlib: Debian's tree lacks the files its CMake list names for Windows; the few sources PNG
# needs (no gz* file functions) are compiled directly.
mkdir -p "$work/build/zlib"
for file in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
  emcc -O2 -DZ_HAVE_UNISTD_H -c "$(src zlib)$file.c" -o "$work/build/zlib/$file.o"
done
emar rcs "$prefix/lib/libz.a" "$work/build/zlib"/*.o
cp "$(src zlib)zlib.h" "$(src zlib)zconf.h" "$prefix/include/"
echo "built: zlib"
cmake_lib png "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# Ogg and Vorbis: their CMake size checks fail under emscripten; the sources are few, and
# wasm32's integer sizes are known.
mkdir -p "$work/build/ogg" "$work/build/vorbis" "$prefix/include/ogg" "$prefix/include/vorbis"
cp "$(src libogg)include/ogg/ogg.h" "$(src libogg)include/ogg/os_types.h" "$prefix/include/ogg/"
cat >"$prefix/include/ogg/config_types.h" <<'TYPES'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
TYPES
for file in bitwise framing; do
  emcc -O2 -I"$prefix/include" -c "$(src libogg)src/$file.c" -o "$work/build/ogg/$file.o"
done
emar rcs "$prefix/lib/libogg.a" "$work/build/ogg"/*.o
echo "built: ogg"
cp "$(src libvorbis)"include/vorbis/*.h "$prefix/include/vorbis/"
for file in analysis bitrate block codebook envelope floor0 floor1 info lookup lpc lsp mapping0 mdct psy registry \
    res0 sharedbook smallft synthesis window; do
  emcc -O2 -I"$prefix/include" -I"$(src libvorbis)lib" -c "$(src libvorbis)lib/$file.c" -o "$work/build/vorbis/$file.o"
done
emar rcs "$prefix/lib/libvorbis.a" "$work/build/vorbis"/*.o
emcc -O2 -I"$prefix/include" -c "$(src libvorbis)lib/vorbisfile.c" -o "$work/build/vorbis/vorbisfile.o"
emar rcs "$prefix/lib/libvorbisfile.a" "$work/build/vorbis/vorbisfile.o"
echo "built: vorbis"
# FreeType on the zlib above: its own copy would define zlib's symbols a second time.
cmake_lib freetype "$(src freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
cmake_lib bullet "$(src bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_SOFTBODY=OFF -DBUILD_INVERSE_DYNAMICS=OFF

# SQLite: Debian ships the canonical tree, not the amalgamation; the host makes sqlite3.c.
mkdir -p "$work/build/sqlite"
(cd "$work/build/sqlite" && "$(src sqlite3)configure" >configure.log 2>&1 && make sqlite3.c >build.log 2>&1)
emcc -O2 -c "$work/build/sqlite/sqlite3.c" -o "$work/build/sqlite/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION \
  -DSQLITE_THREADSAFE=0
emar rcs "$prefix/lib/libsqlite3.a" "$work/build/sqlite/sqlite3.o"
cp "$work/build/sqlite/sqlite3.h" "$work/build/sqlite/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
  cp "$work/build/sqlite/sqlite3.h" "$prefix/include/"
echo "built: sqlite"

wait "$sdl"
# SDL2_ttf and SDL2_mixer need SDL2 installed first.
cmake_lib ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF

# Header-only libraries come from Debian's -dev packages, shown without the rest of /usr/include.
mkdir -p "$prefix/hdr"
for header in fmt nlohmann glm stb; do ln -sfn "/usr/include/$header" "$prefix/hdr/$header"; done
rm -rf "$work"
echo "web libraries ready in $prefix"
