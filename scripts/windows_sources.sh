#!/usr/bin/env bash
# Fetches Debian's source packages of the C libraries the programs link, patches
# applied, for the Windows build, which compiles them itself (Debian has no
# mingw-w64 packages of them): libpng, libcsv, and cairo with pixman and
# FreeType for the print figures.
#   bash scripts/windows_sources.sh DIR      -> DIR/libpng/, DIR/libcsv/, DIR/cairo/, ...
# Each unpacked source holds .ready with the package's version, which
# scripts/windows_libraries.sh keys its build on. apt works on a sources list,
# package lists and a cache of its own under DIR, so the machine's apt
# configuration stays as it is.
set -eu
dir=$(mkdir -p "$1" && cd "$1" && pwd)
packages=(libpng1.6:libpng libcsv:libcsv cairo:cairo pixman:pixman freetype:freetype)
missing=()
for entry in "${packages[@]}"; do [ -s "$dir/${entry#*:}/.ready" ] || missing+=("$entry"); done
[ ${#missing[@]} -eq 0 ] && exit 0

apt_dir="$dir/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
LIST
options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
         -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
         -o "APT::Sandbox::User=$(id -un)")
apt-get "${options[@]}" -q update >/dev/null

# The upstream tarball of the source package in `work`, unpacked there, when
# apt fetched it and the package's .dsc (which apt has checked) gives its
# checksum, but not Debian's changes: the mirror has once lost a package's
# .diff.gz. The programs need nothing of what Debian changes in such a package
# (pixman's is its packaging).
unpack_upstream() {
  local work=$1 dsc tarball sum
  dsc=$(find "$work" -maxdepth 1 -name '*.dsc' | head -n 1)
  tarball=$(find "$work" -maxdepth 1 -name '*.orig.tar.*' ! -name '*.asc' | head -n 1)
  [ -n "$dsc" ] && [ -n "$tarball" ] || return 1
  sum=$(sha256sum "$tarball" | cut -d' ' -f1)
  grep -q "^ $sum [0-9]* $(basename "$tarball")\$" "$dsc" || return 1
  mkdir "$work/upstream" && tar -xf "$tarball" -C "$work/upstream" --strip-components=1
}

for entry in "${missing[@]}"; do
  package=${entry%%:*} name=${entry#*:}
  work="$dir/$name.unpack"
  rm -rf "$work" "$dir/$name" && mkdir -p "$work"
  if (cd "$work" && apt-get "${options[@]}" -q source "$package" >/dev/null); then
    unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  elif unpack_upstream "$work"; then
    echo "Debian's changes to $package could not be fetched: its upstream source is used" >&2
    unpacked="$work/upstream"
  else
    echo "The source of $package could not be fetched" >&2
    exit 1
  fi
  [ -n "$unpacked" ] || { echo "The source of $package did not unpack in $work" >&2; exit 1; }
  version=$(sed -n 's/^Version: //p' "$work"/*.dsc | head -n 1)
  mv "$unpacked" "$dir/$name" && rm -rf "$work"
  echo "$package $version" > "$dir/$name/.ready"
done
rm -rf "$apt_dir"
