#!/usr/bin/env bash
# Builds the C libraries of the Windows print figures with mingw-w64, static,
# from the sources scripts/windows_sources.sh unpacked: libpng (which the
# programs link too), pixman, FreeType and cairo, installed into one folder
# with their pkg-config files:
#   bash scripts/windows_libraries.sh DIR [JOBS]   DIR/libpng/, ... -> DIR/libraries/
# The build is kept: it is done again only when a source's version or this
# script changes (DIR/libraries/.built holds what it was built from).
set -eu
dir=$(cd "$1" && pwd)
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
host=x86_64-w64-mingw32
prefix="$dir/libraries"
work="$dir/libraries-build"
script="${BASH_SOURCE[0]}"

key=$(for name in libpng pixman freetype cairo; do
        [ -s "$dir/$name/.ready" ] || { echo "The source of $name is missing in $dir" >&2; exit 1; }
        cat "$dir/$name/.ready"
      done; sha256sum < "$script")
[ "$(cat "$prefix/.built" 2>/dev/null)" = "$key" ] && exit 0
echo "Building libpng, pixman, FreeType and cairo for Windows (once; in $work) ..."
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"

# Only the libraries' own pkg-config files and mingw-w64's zlib are seen, never
# the build machine's.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:/usr/$host/lib/pkgconfig" PKG_CONFIG_PATH=
export CC=$host-gcc-posix CFLAGS=-O2

# Configures the library `name` outside its source with the given options
# (after --, what to make of it: a folder of it alone, "." for the whole);
# then makes and installs that. Debian's patches may leave a configure.ac or
# Makefile.am newer than what autotools made of it; the made files are
# declared current, so that make does not ask for autotools (none of those
# patches matters to a static Windows build).
build() {
  local name=$1 source="$dir/$1" stamp folder=.
  shift
  local configure=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do configure+=("$1"); shift; done
  [ $# -gt 1 ] && folder=$2
  stamp=$(date +%s)
  find "$source" \( -name configure -o -name aclocal.m4 -o -name Makefile.in -o -name config.h.in \) \
    -exec touch -d "@$stamp" {} +
  mkdir -p "$work/$name"
  (cd "$work/$name" &&
   "$source/configure" --host=$host --prefix="$prefix" --enable-static --disable-shared \
     "${configure[@]}" > configure.log 2>&1 &&
   make -C "$folder" -j "$jobs" > make.log 2>&1 &&
   make -C "$folder" install > install.log 2>&1) || {
    echo "Building $name for Windows failed; the end of its logs:" >&2
    tail -n 40 "$work/$name"/*.log >&2
    exit 1
  }
}

# libpng in its default configuration, without the SIMD filters, as the
# Windows build has always compiled it.
build libpng --disable-hardware-optimizations CPPFLAGS="-I/usr/$host/include"
# pixman's library alone, not its tests and demos, and its pkg-config file.
build pixman --disable-gtk --disable-libpng --disable-openmp -- pixman
make -C "$work/pixman" install-pkgconfigDATA > "$work/pixman/install-pc.log" 2>&1
# FreeType with zlib and nothing else: the fonts are TrueType files.
build freetype --without-png --without-harfbuzz --without-bzip2 --without-brotli --with-zlib=yes
# cairo with the surfaces the figures are drawn on (PDF, SVG, PNG for the SVG's
# pictures, and Windows' own) and FreeType fonts, no fontconfig; its library
# alone (src/, with its pkg-config files). CAIRO_WIN32_STATIC_BUILD: a static
# library has no DllMain.
build cairo --enable-ft=yes --enable-fc=no --enable-pdf=yes --enable-svg=yes --enable-png=yes \
  --enable-win32=yes --enable-ps=no --enable-script=no --enable-interpreter=no --enable-trace=no \
  --enable-gobject=no --enable-xlib=no --enable-xcb=no --disable-valgrind --disable-gtk-doc \
  CPPFLAGS="-DCAIRO_WIN32_STATIC_BUILD=1" -- src
echo "$key" > "$prefix/.built"
