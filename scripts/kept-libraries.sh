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
# Puts library NAME into folder PREFIX from its cache entry, building the entry first where the cache holds
# none under its key, or a damaged one.
#   NAME   the library and the machine it is for: windows-sdl2, web-zlib.
#   KEY    every input of the build besides its recipe, as text: the source package's version (see
#          source_version), the toolchain's version, the hash of a toolchain file, the key of a kept library
#          it builds against. The recipe is added to it: the text of function BUILD and of every function it
#          calls (recipe_of), so that a change to one library's recipe builds that library again, and only
#          that one, while comments and layout count for nothing.
#   BUILD  a function, called under the caller's `set -e` with one argument: an empty folder to install
#          into (CMAKE_INSTALL_PREFIX, meson's --prefix). It may build against what PREFIX holds already.
#          The install writes that folder's path into some files (pkg-config and CMake files); on the way into
#          PREFIX it is replaced by PREFIX's path in every text file.
# The cache keeps an entry a library and key, NAME.HASH (the key's hash), so that clones and branches that
# build a library differently each keep theirs; building one removes the library's entries no run has used for
# 30 days. An entry is built under a temporary name and renamed into place once complete, with the hash of
# each of its files; one whose files do not match is rebuilt, never used. A lock a library makes a second run
# at once wait for the first one's entry. PREFIX lists the files each library put there, so that another entry
# of the library replaces them whole.
kept_library() {
  local prefix=$1 name=$2 build=$4 cache lock key
  cache="$(library_cache)/libraries"
  mkdir -p "$cache" "$prefix/.kept"
  key="$(printf '%s\n' "$3" "recipe $(recipe_of "$build" | sha256sum)")"
  local entry
  entry="$cache/$name.$(sha256sum <<<"$key" | cut -c1-16)"
  exec {lock}>"$cache/$name.lock"
  flock -n "$lock" || {
    say "$name: waiting for another run that builds it"
    flock "$lock"
  }
  if ! kept_entry_sound "$entry" "$key"; then
    local building_since=$SECONDS building="$cache/.$name.building.$$"
    rm -rf "$cache/.$name.building".* "$cache/.$name.old".*
    find "$cache" -maxdepth 1 -name "$name.????????????????" -type d ! -newermt '30 days ago' \
      ! -path "$entry" -exec rm -rf {} +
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
  # The entry's time says when a run last used it.
  touch "$entry"
  if ! cmp -s "$entry/key" "$prefix/.kept/$name.key"; then
    kept_library_into "$prefix" "$name" "$entry"
  fi
  exec {lock}>&-
}

# The recipe of function $1: its text and that of every function it calls, each once, as bash lists them
# (declare -f), which leaves out comments and layout.
recipe_of() {
  local -A defined=() listed=()
  local waiting=("$1") function word
  for function in $(declare -F | cut -d' ' -f3); do defined[$function]=1; done
  while [ ${#waiting[@]} -gt 0 ]; do
    function=${waiting[0]}
    waiting=("${waiting[@]:1}")
    [ -z "${listed[$function]:-}" ] || continue
    listed[$function]=1
    declare -f "$function"
    for word in $(declare -f "$function" | grep -oE '[A-Za-z_][A-Za-z0-9_]*' | sort -u); do
      [ -z "${defined[$word]:-}" ] || waiting+=("$word")
    done
  done
}

# Whether ENTRY is complete, made under KEY and undamaged; says why not.
kept_entry_sound() {
  local entry=$1 key=$2 name
  name="$(basename "$entry")"
  if [ ! -f "$entry/key" ] || [ ! -f "$entry/files.sha256" ] || [ ! -f "$entry/installed-at" ]; then
    say "${name%.*}: not in the cache under this key yet"
    # What differs from the entry used last, for the reader.
    local last
    last="$(ls -td "${entry%.*}".????????????????/ 2>/dev/null | head -n 1)"
    if [ -f "$last/key" ]; then diff "$last/key" <(printf '%s\n' "$key") | sed -n 's/^> /  now: /p' || true; fi
    return 1
  fi
  if [ "$(cat "$entry/key")" != "$key" ]; then
    say "${name%.*}: the cache's entry holds another key; it is built again"
    return 1
  fi
  if ! (cd "$entry/files" && sha256sum --quiet --strict -c "$entry/files.sha256" >/dev/null 2>&1); then
    say "${name%.*}: the cache's copy is damaged; it is built again"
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
