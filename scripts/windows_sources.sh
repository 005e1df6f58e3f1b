#!/usr/bin/env bash
# Fetches Debian's source packages of the C libraries the programs link, patches
# applied, for the Windows build, which compiles them itself (Debian has no
# mingw-w64 packages of them): libpng and libcsv.
#   bash scripts/windows_sources.sh DIR      -> DIR/libpng/, DIR/libcsv/
# apt works on a sources list, package lists and a cache of its own under DIR,
# so the machine's apt configuration stays as it is.
set -eu
dir=$(mkdir -p "$1" && cd "$1" && pwd)
packages=(libpng1.6:libpng libcsv:libcsv)
ready=1
for entry in "${packages[@]}"; do [ -f "$dir/${entry#*:}/.ready" ] || ready=0; done
[ $ready -eq 1 ] && exit 0

apt_dir="$dir/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
LIST
options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
         -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
         -o "APT::Sandbox::User=$(id -un)")
apt-get "${options[@]}" -q update >/dev/null
for entry in "${packages[@]}"; do
  package=${entry%%:*} name=${entry#*:}
  work="$dir/$name.unpack"
  rm -rf "$work" "$dir/$name" && mkdir -p "$work"
  (cd "$work" && apt-get "${options[@]}" -q source "$package" >/dev/null)
  unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$unpacked" ] || { echo "The source of $package did not unpack in $work" >&2; exit 1; }
  mv "$unpacked" "$dir/$name" && rm -rf "$work"
  touch "$dir/$name/.ready"
done
rm -rf "$apt_dir"
