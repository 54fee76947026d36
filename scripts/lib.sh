# Shared by the scripts in this folder.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build
JOBS=${JOBS:-$(nproc)}
export LANG=C.UTF-8 LC_ALL=C.UTF-8

fail() {
  echo "$*" >&2
  exit 1
}

# install_packages NAME...
install_packages() {
  local missing=() sudo=() package
  for package in "$@"; do
    [[ $(dpkg-query -W -f '${Status}' "$package" 2>/dev/null) == *'ok installed' ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing ${missing[*]}"
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

set_up() {
  local packages
  mapfile -t packages < <(grep -Ev '^(#|$)' "$ROOT/scripts/packages.txt")
  install_packages "${packages[@]}"
}

# build x64|x86|host [TARGET...]
build() {
  local flavour=$1 toolchain=()
  shift
  [[ $flavour == host ]] || toolchain=(--toolchain "$ROOT/cmake/mingw-$flavour.cmake")
  [[ -f $BUILD/$flavour/build.ninja ]] ||
    cmake -S "$ROOT" -B "$BUILD/$flavour" -G Ninja --log-level=WARNING "${toolchain[@]}"
  ninja -C "$BUILD/$flavour" -j "$JOBS" --quiet "$@"
}

# use_prefix FOLDER: points Wine, and all that it takes for the user's home and trash, into FOLDER.
use_prefix() {
  export WINEPREFIX=$1/prefix HOME=$1/home XDG_DATA_HOME=$1/home/data XDG_CONFIG_HOME=$1/home/config
  export XDG_CACHE_HOME=$BUILD/wine/cache WINEDEBUG=${WINEDEBUG:--all} WINEARCH=win64
  export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
  # With a system bus Wine would give a drive letter to each of the host's disks.
  export DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent
  mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
}

# Debian's `wine` wrapper only adds a warning about the missing 32-bit loader.
wine() { /usr/lib/wine/wine64 "$@"; }
wineserver() { /usr/lib/wine/wineserver64 "$@"; }
export WINESERVER=/usr/lib/wine/wineserver64

# Makes the sealed prefix that all others are cloned from: its only drive is C:, and no link leads out of it.
make_template() (
  local template=$BUILD/wine/template link
  mkdir -p "$BUILD/wine"
  exec 9>"$BUILD/wine/lock"
  flock 9
  [[ ! -f $template/sealed ]] || return 0
  rm -rf "$template"
  use_prefix "$template"
  unset DISPLAY
  wine wineboot --init >/dev/null 2>&1 9>&-
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 9>&-
  wineserver --wait
  find "$WINEPREFIX/dosdevices" -mindepth 1 ! -name c: -delete
  while IFS= read -r link; do
    rm "$link"
    mkdir "$link"
  done < <(find "$WINEPREFIX/drive_c" -type l)
  echo disable >"$WINEPREFIX/.update-timestamp"
  touch "$template/sealed"
)

# clone_prefix FOLDER: a new sealed prefix. Wine's 700 MB of binaries are shared as hard links, the rest is copied.
clone_prefix() {
  make_template
  mkdir -p "$1"
  cp -al "$BUILD/wine/template/prefix" "$1/prefix"
  (cd "$BUILD/wine/template" &&
    find prefix -type f \( -name '*.reg' -o -name '*.ini' -o ! -path '*/windows/*' \) -print0 |
    xargs -0 cp --parents --remove-destination -t "$1")
}

# Puts the x64 build into C:\Tolvane of the prefix in use, and goes there.
install_suite() {
  mkdir -p "$WINEPREFIX/drive_c/Tolvane"
  cp -r "$BUILD/x64/dist/." "$WINEPREFIX/drive_c/Tolvane"
  cd "$WINEPREFIX/drive_c/Tolvane"
}
