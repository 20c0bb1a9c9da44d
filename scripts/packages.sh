# Debian packages the build, the tests and the game need. Sourced by scripts/play and scripts/test.
GLINT_PACKAGES=(
  build-essential cmake pkg-config git python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libfmt-dev libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev libpng-dev libvorbis-dev
  libbullet-dev libmeshoptimizer-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libepoxy-dev libgl1-mesa-dri
  fonts-wqy-microhei fonts-quicksand fonts-font-awesome
  xvfb xauth
)

# Runs a command as root: directly when root, else through sudo.
glint_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "This needs root and there is no sudo: run as root: $*" >&2
    return 1
  fi
}

# Installs whichever of the given packages (GLINT_PACKAGES when none are given) are missing,
# through sudo when not root.
glint_ensure_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${GLINT_PACKAGES[@]}")
  local missing=()
  local pkg
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  glint_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  glint_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds into the given folder with any extra CMake arguments (later ones win).
# GLINT_WERROR=ON in the environment makes warnings errors (CI sets it); GLINT_JOBS caps the
# parallel jobs (all cores by default).
glint_build() {
  local dir=$1
  shift
  cmake -S "$GLINT_ROOT" -B "$GLINT_ROOT/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLINT_UNITY="${GLINT_UNITY:-ON}" \
    -DGLINT_WERROR="${GLINT_WERROR:-OFF}" -DGLINT_DEBUG_LEVEL="${GLINT_DEBUG_LEVEL:-}" "$@" >/dev/null
  cmake --build "$GLINT_ROOT/$dir" -j "${GLINT_JOBS:-$(nproc)}"
}
