# The libraries built from Debian's sources for other machines, kept between runs in one cache outside the
# clone, since they take longer to build than the game. Sourced after scripts/lib.sh, not run.

# The cache's folder: CIMERPAR_CACHE, else /var/cache/cimerpar where that can be written (as root), else the
# user's cache folder.
library_cache() {
  if [ -n "${CIMERPAR_CACHE:-}" ]; then
    echo "$CIMERPAR_CACHE"
  elif mkdir -p /var/cache/cimerpar 2>/dev/null && [ -w /var/cache/cimerpar ]; then
    echo /var/cache/cimerpar
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/cimerpar"
  fi
}

# kept_library PREFIX NAME KEY BUILD
# Puts library NAME into folder PREFIX from its cache entry, building the entry first where it is missing,
# damaged or made under another key.
#   NAME   the library and the machine it is for: windows-sdl2, web-zlib. The cache keeps one entry a name.
#   KEY    every input of the build besides the scripts, as text: the source package's version (see
#          source_version), the toolchain's version (the first line of its --version), the hash of a
#          toolchain file, the key of a kept library it builds against. The hash of the running script and of
#          scripts/debian-sources.sh is added to it.
#   BUILD  a function, called under the caller's `set -e` with one argument: an empty folder to install
#          into (CMAKE_INSTALL_PREFIX, meson's --prefix). It may build against what PREFIX holds already.
#          The install writes that folder's path into some files (pkg-config and CMake files); on the way into
#          PREFIX it is replaced by PREFIX's path in every text file.
# An entry is built under a temporary name and renamed into place once complete, with the hash of each of its
# files; one whose files do not match is rebuilt, never used. A lock a library makes a second run at once
# wait for the first one's entry. PREFIX lists the files each library put there, so that another entry of the
# library replaces them whole.
kept_library() {
  local prefix=$1 name=$2 build=$4 cache lock key
  cache="$(library_cache)/libraries"
  mkdir -p "$cache" "$prefix/.kept"
  key="$(printf '%s\n' "$3" "scripts $(cat "$0" "$(dirname "${BASH_SOURCE[0]}")/debian-sources.sh" | sha256sum)")"
  local entry="$cache/$name"
  exec {lock}>"$cache/$name.lock"
  flock -n "$lock" || {
    say "$name: waiting for another run that builds it"
    flock "$lock"
  }
  if ! kept_entry_sound "$entry" "$key"; then
    local building_since=$SECONDS building="$cache/.$name.building.$$"
    rm -rf "$cache/.$name.building".* "$cache/.$name.old".*
    mkdir -p "$building/files"
    "$build" "$building/files"
    (cd "$building/files" && find . \( -type f -o -type l \) -printf '%P\0' | LC_ALL=C sort -z |
      xargs -0 -r sha256sum) >"$building/files.sha256"
    echo "$building/files" >"$building/installed-at"
    printf '%s\n' "$key" >"$building/key"
    [ ! -e "$entry" ] || mv "$entry" "$cache/.$name.old.$$"
    mv "$building" "$entry"
    rm -rf "$cache/.$name.old.$$"
    say "$name: built in $((SECONDS - building_since)) s and kept in $entry"
  fi
  if ! cmp -s "$entry/key" "$prefix/.kept/$name.key"; then
    kept_library_into "$prefix" "$name" "$entry"
  fi
  exec {lock}>&-
}

# Whether ENTRY is complete, made under KEY and undamaged; says why not.
kept_entry_sound() {
  local entry=$1 key=$2 name
  name="$(basename "$entry")"
  if [ ! -f "$entry/key" ] || [ ! -f "$entry/files.sha256" ] || [ ! -f "$entry/installed-at" ]; then
    say "$name: not in the cache yet"
    return 1
  fi
  if [ "$(cat "$entry/key")" != "$key" ]; then
    say "$name: the cache holds it built from other sources, tools or scripts; it is built again"
    diff "$entry/key" <(printf '%s\n' "$key") | sed -n 's/^> /  now: /p'
    return 1
  fi
  if ! (cd "$entry/files" && sha256sum --quiet --strict -c "$entry/files.sha256" >/dev/null 2>&1); then
    say "$name: the cache's copy is damaged; it is built again"
    return 1
  fi
}

# Copies ENTRY's files into PREFIX in place of the files an earlier entry of NAME put there.
kept_library_into() {
  local prefix=$1 name=$2 entry=$3 installed_at replacement file
  if [ -f "$prefix/.kept/$name.files" ]; then
    (cd "$prefix" && xargs -d '\n' -r rm -f <".kept/$name.files")
  fi
  rm -f "$prefix/.kept/$name.key"
  cp -a "$entry/files/." "$prefix/"
  sed 's/^[0-9a-f]*  //' "$entry/files.sha256" >"$prefix/.kept/$name.files"
  installed_at="$(sed 's/[][\.*^$|]/\\&/g' "$entry/installed-at")"
  replacement="$(sed 's/[\&|]/\\&/g' <<<"$prefix")"
  while IFS= read -r file; do
    if [ -f "$prefix/$file" ] && [ ! -L "$prefix/$file" ] && grep -qIF "$(cat "$entry/installed-at")" "$prefix/$file"; then
      sed -i "s|$installed_at|$replacement|g" "$prefix/$file"
    fi
  done <"$prefix/.kept/$name.files"
  cp "$entry/key" "$prefix/.kept/$name.key"
}
