#!/usr/bin/env bash
# Builds SDL2, zlib and libpng for the web with emcc, from Debian's source packages, into a
# prefix (include/, lib/) named after the source versions: bash build_prefix.sh CACHE_DIR.
# In CACHE_DIR it makes only that prefix and a temporary sources folder, and removes nothing else.
# Prints the prefix's path on its last line. A prefix already built for the same versions is
# reused as it is, without touching the network.
#
# No configure step: SDL2 ships its emscripten configuration header and libpng a prebuilt
# pnglibconf.h, so each library is a fixed list of C files compiled two at a time. That takes a
# minute or two where SDL's own CMake configure alone takes several.
set -euo pipefail
cache="$(mkdir -p "$1" && cd "$1" && pwd)"
PACKAGES=(libsdl2 zlib libpng1.6)
CFLAGS=(-O2 -DNDEBUG)

# The newest source version apt knows, or nothing when no deb-src entry is set up yet.
source_versions() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -rV | uniq
}

ensure_source_lists() {
  local list=/etc/apt/sources.list.d/briskvane-web-src.sources
  [ -n "$(source_versions zlib)" ] && return
  [ -f "$list" ] || sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$list"
  apt-get update -qq
}

# apt-get source with each version apt lists, newest first: a mirror may lack the newest one.
fetch_source() {
  local package=$1 version
  for version in $(source_versions "$package"); do
    if apt-get source -qq --download-only "$package=$version" > /dev/null 2>&1; then
      echo "$version"
      return
    fi
  done
  echo "web: cannot download the sources of $package" >&2
  return 1
}

# Up to eight files of one folder to each emcc call (emcc's start-up costs more than most of
# SDL's files), two calls at a time, then one archive. Each call writes its objects into a
# folder of its own, as file names repeat across SDL's folders.
compile_archive() {
  local archive=$1 objects=$2
  shift 2
  mkdir -p "$objects"
  printf '%s\n' "$@" | awk '{
      folder = $0; sub(/\/[^\/]*$/, "", folder)
      if (folder != last || count == 8) { group++; count = 0; last = folder; printf "%s%d", (group > 1 ? "\n" : ""), group }
      printf " %s", $0; count++
    } END { print "" }' > "$objects/groups"
  FLAGS="${CFLAGS[*]} ${INCLUDES[*]}" xargs -P 2 -L 1 sh -c \
    'mkdir -p "$0/$1" && cd "$0/$1" && shift && emcc $FLAGS -c "$@"' "$objects" < "$objects/groups"
  emar rcs "$archive" "$objects"/*/*.o
}

build_zlib() {
  local dir=$1 prefix=$2
  INCLUDES=(-I"$dir" -DHAVE_UNISTD_H -DHAVE_STDARG_H)   # what zlib's configure would find
  compile_archive "$prefix/lib/libz.a" "$prefix/obj/zlib" \
    "$dir"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
  cp "$dir"/zlib.h "$dir"/zconf.h "$prefix/include/"
}

build_libpng() {
  local dir=$1 prefix=$2
  cp "$dir/scripts/pnglibconf.h.prebuilt" "$dir/pnglibconf.h"
  INCLUDES=(-I"$dir" -I"$prefix/include")
  compile_archive "$prefix/lib/libpng.a" "$prefix/obj/libpng" \
    "$dir"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
  cp "$dir"/png.h "$dir"/pngconf.h "$dir"/pnglibconf.h "$prefix/include/"
}

# SDL's sources for its emscripten configuration: the generic parts, and of each driver family
# the emscripten driver or the dummy one. Files of other configurations compile to nothing.
build_sdl2() {
  local dir=$1 prefix=$2 src=$1/src
  INCLUDES=(-I"$dir/include" -I"$src")
  local files=(
    "$src"/*.c "$src"/atomic/*.c "$src"/audio/*.c "$src"/audio/{disk,dummy,emscripten}/*.c
    "$src"/cpuinfo/*.c "$src"/dynapi/*.c "$src"/events/*.c "$src"/file/*.c
    "$src"/filesystem/emscripten/*.c "$src"/haptic/*.c "$src"/haptic/dummy/*.c
    "$src"/joystick/*.c "$src"/joystick/emscripten/*.c "$src"/libm/*.c "$src"/loadso/dlopen/*.c
    "$src"/locale/*.c "$src"/locale/emscripten/*.c "$src"/misc/*.c "$src"/misc/emscripten/*.c
    "$src"/power/*.c "$src"/power/emscripten/*.c "$src"/render/*.c "$src"/render/software/*.c
    "$src"/render/opengles2/*.c "$src"/sensor/*.c "$src"/sensor/dummy/*.c "$src"/stdlib/*.c
    "$src"/thread/*.c "$src"/thread/generic/*.c "$src"/timer/*.c "$src"/timer/unix/*.c
    "$src"/video/*.c "$src"/video/emscripten/*.c "$src"/video/yuv2rgb/*.c
  )
  compile_archive "$prefix/lib/libSDL2.a" "$prefix/obj/sdl2" "${files[@]}"
  mkdir -p "$prefix/include/SDL2"
  cp "$dir"/include/*.h "$prefix/include/SDL2/"
}

ensure_source_lists
key=""
# Named after the newest versions apt offers (epochs left out of the name); the versions actually
# fetched, which a mirror may hold back, are written into the prefix's "complete" file.
for package in "${PACKAGES[@]}"; do
  version=$(source_versions "$package" | head -n 1)
  key+="${package}_${version#*:}-"
done
prefix="$cache/prefix-${key%-}"
# The cache folder may be any folder (even $HOME): only what this script made is ever removed.
# The sources go into a new temporary folder of their own; a prefix left half built is removed
# only when it carries the mark this script leaves in every prefix it starts.
mark="$prefix/.made-by-briskvane-build-prefix"
if [ ! -f "$prefix/complete" ]; then
  if [ -e "$prefix" ]; then
    if [ ! -f "$mark" ]; then
      echo "web: $prefix exists but was not made by this script; move it away first" >&2
      exit 1
    fi
    rm -rf "$prefix"
  fi
  work=$(mktemp -d "$cache/briskvane-web-sources.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$prefix"
  : > "$mark"
  mkdir -p "$prefix/include" "$prefix/lib"
  fetched=()
  for package in "${PACKAGES[@]}"; do
    version=$(cd "$work" && fetch_source "$package")
    fetched+=("$package $version")
    # Unpacked with Debian's patches applied, as the desktop build's libraries are.
    (cd "$work" && dpkg-source -x "${package}_${version#*:}.dsc" "$package" > /dev/null 2>&1) ||
      { echo "web: cannot unpack the sources of $package" >&2; exit 1; }
  done
  build_zlib "$work/zlib" "$prefix"
  build_libpng "$work/libpng1.6" "$prefix"
  build_sdl2 "$work/libsdl2" "$prefix"
  rm -rf "$prefix/obj" "$work"
  printf '%s\n' "${fetched[@]}" > "$prefix/complete"
fi
echo "$prefix"
