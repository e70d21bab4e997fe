# Debian's source packages of the libraries built for other machines (scripts/cross-libraries.sh): which
# version the archive has, and its files unpacked. Sourced after scripts/lib.sh and scripts/kept-libraries.sh,
# not run. The sourcing script sets `sources` (where the packages are unpacked) and `logs`.
#
# The machine's own deb-src entries are used where it has them; otherwise a source list of our own for the
# same archive, whose package lists are kept in the library cache beside the libraries, so that a fresh
# clone asks the archive only what changed.
source_lists=""
apt_options=()
prepare_source_list() {
  [ -n "$source_lists" ] && return
  source_lists=/etc/apt
  if grep -rqs '^ *\(Types:.*deb-src\|deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    say "source packages: from the machine's own deb-src entries"
    return
  fi
  local suite
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  source_lists="$(library_cache)/debian-sources/$suite"
  mkdir -p "$source_lists/lists/partial" "$source_lists/cache/archives/partial"
  cat >"$source_lists/sources.list" <<EOF
deb-src http://deb.debian.org/debian $suite main
deb-src http://deb.debian.org/debian $suite-updates main
deb-src http://deb.debian.org/debian-security $suite-security main
EOF
  apt_options=(-o "Dir::Etc::SourceList=$source_lists/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
    -o "Dir::State::Lists=$source_lists/lists" -o "Dir::Cache=$source_lists/cache" -o "APT::Sandbox::User=root")
  say "source packages: the machine has no deb-src entry; a source list of our own, $source_lists/sources.list"
  # apt refuses a second update of the same lists at once rather than waiting: another run waits here.
  twice apt-source-lists update_source_lists 9>"$source_lists.lock"
}

update_source_lists() {
  flock 9 && apt-get "${apt_options[@]}" update && return
  # Lists from an earlier run still name every version: a run without the network uses them.
  if ls "$source_lists"/lists/*Sources* >/dev/null 2>&1; then
    echo "The update failed; the lists of an earlier update are used."
    return 0
  fi
  return 1
}

# The newest version of source package NAME that the archive lists. Call prepare_source_list first, outside
# the command substitution this is read in.
source_version() {
  [ -n "$source_lists" ] || fail "source_version before prepare_source_list"
  apt-cache "${apt_options[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -u -r -V | head -n 1
}

# Unpacks source package $1 into $sources/$1. Tries the newest version first; where the archive lacks a
# version's files (a 404, which a second try does not mend), an older one. Any other failed download is
# tried once more.
fetch_source() {
  local name=$1 dir="$sources/$1"
  prepare_source_list
  rm -rf "$dir" "$sources/download-$name"-*
  local version versions
  versions="$(apt-cache "${apt_options[@]}" showsrc "$name" | sed -n 's/^Version: //p' | sort -u -r -V)"
  [ -n "$versions" ] || fail "the archive lists no source package $name"
  for version in $versions; do
    local download="$sources/download-$name-$version"
    if (twice "source-$name-$version" download_source "$name=$version" "$download"); then
      logged "unpack-$name" dpkg-source -x "$download/${name}_${version#*:}.dsc" "$dir"
      say "source packages: $name $version"
      return
    fi
  done
  # The packaging part missing from the archive: the upstream tarball it shipped alone.
  local orig
  orig="$(ls "$sources/download-$name"-*/*.orig.tar.* 2>/dev/null | head -n 1)"
  [ -n "$orig" ] || fail "no version of the source package $name could be fetched; see $logs/source-$name-*.log"
  mkdir -p "$dir"
  tar -xf "$orig" -C "$dir" --strip-components=1
  say "source packages: $name: Debian's packaging part could not be fetched; building $(basename "$orig") as it is"
}

# download_source LOG NAME=VERSION FOLDER: one try of twice, the source package's download into FOLDER. A
# file the archive does not have ends the tries at once: the subshell that runs the tries exits, and the next
# version is tried.
download_source() {
  local log=$1 package=$2 download=$3
  rm -rf "$download" && mkdir -p "$download" &&
    (cd "$download" && apt-get "${apt_options[@]}" source --download-only "$package") && return
  if grep -q '404 *Not Found' "$log"; then
    echo "The archive lacks a file of $package: no second try."
    exit 1
  fi
  return 1
}
